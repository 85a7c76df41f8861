// xfce4-terminal's colour themes (and its terminalrc): "ColorPalette=" with
// sixteen colours between semicolons. Read line by line rather than with
// the INI library: a palette of #rrrrggggbbbb colours is a line longer than
// that library takes.
#include <string>
#include <vector>

#include "formats/colour_text.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"

namespace formats {

namespace {

const std::string_view palette_key = "ColorPalette";

// Both views point into the text given to entries, so an entry must not outlive that text.
struct entry {
  int line;
  std::string_view key, value;
};

// Section headers are skipped like comments, so a key counts in whichever section it stands. The
// first '=' divides the line and both sides are trimmed: "ColorCursor = #ffffff" gives ColorCursor
// and #ffffff. A line without one is dropped.
std::vector<entry> entries(std::string_view text) {
  std::vector<entry> out;
  for (const text_line &l : split_lines(text)) {
    std::string_view t = trim(l.text);
    if (t.empty() || t[0] == '#' || t[0] == ';' || t[0] == '[') continue;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) continue;
    out.push_back({l.number, trim(t.substr(0, eq)), trim(t.substr(eq + 1))});
  }
  return out;
}

int sniff(std::string_view text) {
  for (const entry &e : entries(text))
    if (e.key == palette_key) return 4;
  return 0;
}

std::optional<rgb> derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "ColorCursorForeground");
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  std::vector<given_setting> given;
  bool default_cursor = false;
  const entry *palette = nullptr;
  // The palette pointer leads into this vector, so the vector must not grow or be replaced while
  // that pointer is in use.
  const std::vector<entry> all = entries(text);
  for (const entry &e : all) {
    // The order of these tests matters: ColorPalette and the colours' UseDefault switches begin
    // with "Color" too, and the last branch would put them in left_out if it came first.
    if (e.key == palette_key) {
      if (palette) fail_at_line(e.line, "ColorPalette is given twice");
      palette = &e;
    } else if (e.key == "Name") {
      result.name = e.value;
    } else if (e.key == "ColorCursorUseDefault") {
      // Kept until the loop is over, since the switch may stand before or after ColorCursor.
      default_cursor = e.value == "TRUE";
    } else if (e.key.size() > 10 && e.key.substr(e.key.size() - 10) == "UseDefault") {
      // The switch of a colour that is left out itself.
    } else if (e.key.substr(0, 5) == "Color") {
      auto c = parse_colour(e.value);
      if (!c || !take_default_colour(result.palette, e.key,
                                     {"ColorForeground", "ColorBackground", "ColorCursor"}, *c))
        result.left_out.emplace_back(e.key);
      // Noted whether the colour was taken or left out, as long as it parsed.
      if (c) given.push_back({std::string(e.key), *c});
    }
  }
  // xfce4-terminal draws a cursor in reverse video, not ColorCursor, while
  // ColorCursorUseDefault is TRUE.
  if (default_cursor && result.palette.cursor) {
    result.palette.cursor.reset();
    result.left_out.emplace_back("ColorCursor");
  }
  if (!palette) fail("no ColorPalette= line");
  std::string_view rest = palette->value;
  // One closing semicolon is allowed; kept, it would add an empty item after the last colour.
  if (!rest.empty() && rest.back() == ';') rest.remove_suffix(1);
  int n = 0;
  for (;;) {
    size_t semi = rest.find(';');
    // At the last item semi is npos, and substr then takes all that is left.
    std::string_view item = trim(rest.substr(0, semi));
    auto c = parse_colour(item);
    if (!c)
      fail_at_line(palette->line, "ColorPalette colour " + std::to_string(n) + ": '" +
                                      std::string(item) + "' is not a colour as #rrggbb");
    // Tested before the write: at a seventeenth colour n is 16, one past the last slot.
    if (n == 16) fail_at_line(palette->line, "ColorPalette has more than 16 colours");
    result.palette.colour[n++] = *c;
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  if (n < 16)
    fail_at_line(palette->line, "ColorPalette has " + std::to_string(n) + " colours, not 16");
  // Called once the sixteen are filled in and the cursor is settled, since derived works from the
  // palette.
  keep_derived(result, given, derived);
  return result;
}

std::string write(const palette16 &p, const std::string &name) {
  std::string out =
      "[Scheme]\n"
      "Name=" +
      scheme_name(name) + "\n";
  out += "ColorForeground=" + hex_colour(foreground_of(p)) + "\n";
  out += "ColorBackground=" + hex_colour(background_of(p)) + "\n";
  // Without ColorCursorUseDefault=FALSE xfce4-terminal draws the cursor
  // in reverse video and ignores ColorCursor.
  out += "ColorCursor=" + hex_colour(cursor_of(p)) + "\n";
  // This is the key derived answers for when the file is read back.
  out += "ColorCursorForeground=" + hex_colour(background_of(p)) + "\n";
  out += "ColorCursorUseDefault=FALSE\n";
  out += "ColorPalette=";
  // The semicolon goes before each colour but the first, so sixteen colours have fifteen and the
  // line ends without one.
  for (int n = 0; n < 16; ++n) out += (n ? ";" : "") + hex_colour(p.colour[n]);
  return out + "\n";
}

}  // namespace

const scheme_format xfce_format = {
    "xfce4-terminal",
    "xfce4-terminal theme",
    {".theme", "terminalrc"},
    sniff,
    read,
    write,
    "ColorPalette=#000000;#aa0000;#00aa00;...",
};

}  // namespace formats
