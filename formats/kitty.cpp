// kitty's configuration: "color0 #000000", one setting a line.
#include <string>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "formats/line_writer.h"

namespace formats {

namespace {

struct setting {
  std::string_view key, value;
};

// The key ends at the first space or tab. A key standing alone still returns true, with an empty
// value.
bool parse_setting(std::string_view line, setting *out) {
  line = trim(line);
  if (line.empty() || line[0] == '#') return false;
  size_t space = 0;
  while (space < line.size() && line[space] != ' ' && line[space] != '\t') ++space;
  out->key = line.substr(0, space);
  out->value = trim(line.substr(space));
  return true;
}

int colour_number(std::string_view key) {
  // Lengths 6 to 8 allow one to three digits after "color", so the number stays at 999 or below
  // and cannot overflow. "color12" gives 1, then 12; "color" alone gives -1.
  if (key.substr(0, 5) != "color" || key.size() < 6 || key.size() > 8) return -1;
  int n = 0;
  for (char c : key.substr(5)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Counts a line only if its value parses as a colour as well; numbers above 15 count too.
int sniff(std::string_view text) {
  int found = 0;
  for (const text_line &l : split_lines(text)) {
    setting s;
    if (parse_setting(l.text, &s) && colour_number(s.key) >= 0 && parse_colour(s.value)) ++found;
  }
  return found >= 8 ? 3 : found > 0 ? 1 : 0;
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  colour_slots slots;
  for (const text_line &l : split_lines(text)) {
    setting s;
    if (!parse_setting(l.text, &s)) continue;
    int n = colour_number(s.key);
    // Numbers above 15 share this branch with the ordinary settings: noted as left out if the
    // value is a colour, otherwise skipped silently. For 0 to 15 a bad value stops the read with
    // an error.
    if (n < 0 || n > 15) {
      auto c = parse_colour(s.value);
      if (c && !slots.set_default(s.key, {"foreground", "background", "cursor"}, *c))
        result.left_out.emplace_back(s.key);
      continue;
    }
    auto c = parse_colour(s.value);
    if (!c)
      fail_at_line(l.number, std::string(s.key) + ": '" + std::string(s.value) +
                                 "' is not a colour as #rrggbb");
    slots.set(n, *c, "line " + std::to_string(l.number));
  }
  result.palette = slots.finish();
  return result;
}

// The trailing space is what parts key from value when parse_setting reads the line back.
const char *const defaults[3] = {"foreground ", "background ", "cursor "};
const line_form form = defaults_then_sixteen(
    "#", "Use with: include FILE in kitty.conf, or kitty +kitten themes", defaults, "color", " ",
    // kitty's own word for it, which a palette read
    // back has no need to keep.
    {line_colour::none, "cursor_text_color background"});

}  // namespace

// Listing the whole name beside the ending lets "kitty.conf" match with length 10, ahead of a
// format that claims ".conf" with 5.
const scheme_format kitty_format = {
    "kitty", "kitty", {".conf", "kitty.conf"}, sniff, read, write_form<form>, "color1 #aa0000",
};

}  // namespace formats
