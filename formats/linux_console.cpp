// The Linux console's palette, in the two forms it takes one: the file of
// setvtrgb (a line of sixteen reds, one of greens, one of blues) and the
// vt.default_red= ... kernel arguments that set it from boot.
#include <string>
#include <vector>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "platform/hex_levels.h"

namespace formats {

namespace {

// "0,170,0,...": sixteen levels, in decimal or, as the kernel also takes
// them, 0x hex.
std::vector<std::string_view> split_commas(std::string_view s) {
  // Empty parts are kept: "1,,2" gives three and "" gives one, so a missing level still holds its
  // place. The parts are views into the caller's text.
  std::vector<std::string_view> parts;
  for (;;) {
    size_t comma = s.find(',');
    parts.push_back(trim(s.substr(0, comma)));
    if (comma == std::string_view::npos) return parts;
    s.remove_prefix(comma + 1);
  }
}

// Takes 0x and one or two hex digits itself and leaves the rest, a bare "0x" included, to
// parse_level. "0xaa" is 10 * 16 + 10 = 170.
std::optional<uint8_t> parse_any_level(std::string_view s) {
  if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return parse_level(s);
  s.remove_prefix(2);
  // Two digits reach 255 at most, so the cast at the end loses nothing; "0x0ff" is refused for its
  // length.
  if (s.size() > 2) return std::nullopt;
  unsigned v = 0;
  for (char c : s) {
    int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + (unsigned)d;
  }
  return (uint8_t)v;
}

// Fills one channel (0 red, 1 green, 2 blue) of the sixteen colours and leaves the other two
// alone, so a whole palette takes three calls. The count is checked first, since the loop indexes
// parts up to 15.
void take_levels(std::string_view list, int channel, int line, const char *what, palette16 *p) {
  std::vector<std::string_view> parts = split_commas(list);
  if (parts.size() != 16)
    fail_at_line(line,
                 std::string(what) + " has " + std::to_string(parts.size()) + " levels, not 16");
  for (int n = 0; n < 16; ++n) {
    auto v = parse_any_level(parts[n]);
    if (!v)
      fail_at_line(line, std::string(what) + " level " + std::to_string(n) + ": '" +
                             std::string(parts[n]) + "' is not 0-255");
    uint8_t *levels[3] = {&p->colour[n].r, &p->colour[n].g, &p->colour[n].b};
    *levels[channel] = *v;
  }
}

// The reverse of take_levels, in decimal. It puts no blanks between levels, because read_kernel
// ends a word at the first one.
std::string level_list(const palette16 &p, int channel) {
  std::string out;
  for (int n = 0; n < 16; ++n) {
    const uint8_t levels[3] = {p.colour[n].r, p.colour[n].g, p.colour[n].b};
    out += (n ? "," : "") + std::to_string(levels[channel]);
  }
  return out;
}

// The first three lines that are neither blank nor comments, and how many
// there are in all: a file of levels has three, and one of a million
// lines costs no list of them.
struct content_lines {
  text_line first[3] = {};
  size_t count = 0;
};

content_lines content_of(std::string_view text) {
  content_lines c;
  for (const text_line &l : split_lines(text)) {
    std::string_view t = trim(l.text);
    if (t.empty() || t[0] == '#') continue;
    // Counting goes on past the third line, so that read_vtrgb can refuse a longer file and state
    // its real length.
    if (c.count < 3) c.first[c.count] = {l.number, t};
    ++c.count;
  }
  return c;
}

// Looks only at the number of parts and the first character of each line. A bad level further
// along still scores 3, and read_vtrgb then names it in its error.
int sniff_vtrgb(std::string_view text) {
  content_lines c = content_of(text);
  // Lines past the three are the reader's to refuse, saying so.
  if (c.count < 3) return 0;
  for (const text_line &l : c.first) {
    std::vector<std::string_view> parts = split_commas(l.text);
    if (parts.size() != 16 || parts[0].empty() || parts[0][0] < '0' || parts[0][0] > '9') return 0;
  }
  return 3;
}

// Needs exactly three lines, which also means every entry of `first` is filled. The index k is
// both the line's place and the channel it sets.
import_result read_vtrgb(std::string_view text, const import_options &) {
  content_lines c = content_of(text);
  if (c.count != 3)
    fail("has " + std::to_string(c.count) + " lines of levels, not 3 (red, green, blue)");
  import_result result;
  const char *names[3] = {"red", "green", "blue"};
  for (int k = 0; k < 3; ++k)
    take_levels(c.first[k].text, k, c.first[k].number, names[k], &result.palette);
  return result;
}

std::string write_vtrgb(const palette16 &p, const std::string &) {
  return level_list(p, 0) + "\n" + level_list(p, 1) + "\n" + level_list(p, 2) + "\n";
}

// A key's place here is its channel number, and the "=" belongs to the key, so what follows it in
// a word is the bare list.
const char *const kernel_keys[3] = {"vt.default_red=", "vt.default_grn=", "vt.default_blu="};

// One or two of the keys score 1, low enough for import_text to call a long text no palette at all
// instead of a broken one.
int sniff_kernel(std::string_view text) {
  int found = 0;
  for (const char *key : kernel_keys) found += text.find(key) != std::string_view::npos;
  return found == 3 ? 4 : found ? 1 : 0;
}

import_result read_kernel(std::string_view text, const import_options &) {
  import_result result;
  bool given[3] = {};
  for (const text_line &l : split_lines(text)) {
    std::string_view rest = l.text;
    // Trimming first puts a word at the front, so each round removes at least one character and
    // the loop ends.
    while (!(rest = trim(rest)).empty()) {
      size_t space = rest.find_first_of(" \t");
      std::string_view word = rest.substr(0, space);
      // The last word has no blank after it, and substr at npos would throw.
      rest = space == std::string_view::npos ? std::string_view() : rest.substr(space);
      bool ours = false;
      for (int k = 0; k < 3; ++k) {
        std::string_view key = kernel_keys[k];
        if (word.substr(0, key.size()) != key) continue;
        ours = true;
        // A repeated key is an error, even with the same levels; otherwise the later list would
        // silently replace the earlier.
        if (given[k]) fail_at_line(l.number, std::string(key) + " is given twice");
        given[k] = true;
        take_levels(word.substr(key.size()), k, l.number, kernel_keys[k], &result.palette);
      }
      // Other vt. settings are reported to the user, while words such as "quiet" are passed over
      // without a note.
      if (!ours && word.substr(0, 3) == "vt.") result.left_out.emplace_back(word);
    }
  }
  // Checked only after the whole text, as the three may come in any order and on different lines.
  for (int k = 0; k < 3; ++k)
    if (!given[k]) fail(std::string(kernel_keys[k]) + " is missing");
  return result;
}

// Writes the three arguments on one line, a single space apart, as read_kernel splits them. The
// palette's own foreground, background and cursor are not written.
std::string write_kernel(const palette16 &p, const std::string &) {
  return std::string(kernel_keys[0]) + level_list(p, 0) + " " + kernel_keys[1] + level_list(p, 1) +
         " " + kernel_keys[2] + level_list(p, 2) + "\n";
}

}  // namespace

const scheme_format vtrgb_format = {
    "vtrgb",
    "Linux console (setvtrgb file)",
    {".vtrgb", "vtrgb"},
    sniff_vtrgb,
    read_vtrgb,
    write_vtrgb,
    "0,170,0,170,0,170,0,170,85,255,85,255,85,255,85,255 (reds; then greens, blues)",
};

const scheme_format vt_kernel_format = {
    "vt-kernel",
    "Linux console (kernel arguments)",
    {".cmdline"},
    sniff_kernel,
    read_kernel,
    write_kernel,
    "vt.default_red=0,170,... vt.default_grn=0,0,... vt.default_blu=0,0,...",
};

}  // namespace formats
