// xrdb colour names: "#define Ansi_1_Color #aa0000" and the default
// colours beside them, the file X users #include into their resources
// and then name (*color1: Ansi_1_Color).
#include <string>

#include "formats/colour_text.h"
#include "formats/cpp_defines.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "formats/line_writer.h"

namespace formats {

namespace {

// 0-15 for Ansi_0_Color ... Ansi_15_Color, -1 for other names.
int ansi_number(std::string_view name) {
  // The shortest name, such as Ansi_7_Color, has 5 + 1 + 6 = 12 letters. The test also keeps the
  // subtractions below from wrapping around.
  if (name.substr(0, 5) != "Ansi_" || name.size() < 12) return -1;
  // What stands between the two ends: Ansi_12_Color has 13 letters, and 13 - 5 - 6 leaves the two
  // digits.
  std::string_view digits = name.substr(5, name.size() - 5 - 6);
  if (name.substr(name.size() - 6) != "_Color" || digits.empty() || digits.size() > 2) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  // Two digits reach up to 99, so 16 to 99 are refused here; 07 is read as 7.
  return n <= 15 ? n : -1;
}

int sniff(std::string_view text) {
  // A cheap search first, so a text without the prefix is not gone through for its defines.
  if (text.find("Ansi_") == std::string_view::npos) return 0;
  int found = 0;
  for (const cpp_define &d : defines_of(text)) found += ansi_number(d.name) >= 0;
  // Below X resources: a file that names the colours in its resources too
  // is theirs, and read as such.
  return found >= 8 ? 2 : found > 0 ? 1 : 0;
}

std::optional<rgb> derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "Cursor_Text_Color");
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  colour_slots slots;
  std::vector<given_setting> given;
  for (const cpp_define &d : defines_of(text)) {
    int n = ansi_number(d.name);
    if (n < 0) {
      // Macros with other endings are passed over in silence. Ansi_16_Color, which ansi_number
      // refuses, does end in _Color and is left out by name.
      bool colour_name = d.name.size() > 6 && d.name.compare(d.name.size() - 6, 6, "_Color") == 0;
      auto c = colour_name ? parse_colour(d.value) : std::nullopt;
      if (colour_name &&
          !(c && slots.set_default(d.name, {"Foreground_Color", "Background_Color", "Cursor_Color"},
                                   *c)))
        result.left_out.push_back(d.name);
      if (c) given.push_back({d.name, *c});
      continue;
    }
    // One of the sixteen that does not parse ends the import, where a default colour would merely
    // be left out.
    auto c = parse_colour(d.value);
    if (!c)
      fail_at_line(d.line,
                   d.name + ": '" + d.value + "' is not a colour as #rrggbb or rgb:rr/gg/bb");
    slots.set(n, *c, "line " + std::to_string(d.line));
  }
  result.palette = slots.finish();
  // Needs the finished palette, from which derived works.
  keep_derived(result, given, derived);
  return result;
}

// The first entry makes sixteen lines, with the colour's number between its two texts: "#define
// Ansi_1_Color #aa0000".
const line_form form = {
    "/* HUEM palette as xrdb colour names. Foreground, background and cursor:\n"
    "   as the scheme gives them, else colours 7, 0, 7. #include this file in ~/.Xresources\n"
    "   and name the colours there: *color0: Ansi_0_Color, ...\n"
    "   *foreground: Foreground_Color */\n",
    {{line_colour::sixteen, "#define Ansi_", "_Color "},
     {line_colour::background, "#define Background_Color "},
     {line_colour::cursor, "#define Cursor_Color "},
     {line_colour::background, "#define Cursor_Text_Color "},
     {line_colour::foreground, "#define Foreground_Color "}},
};

}  // namespace

// The form is a template argument of its writer, so it has to stay an object at namespace scope,
// not a local one.
const scheme_format xrdb_format = {
    "xrdb",
    "xrdb colour names (#define Ansi_1_Color)",
    {".xrdb"},
    sniff,
    read,
    write_form<form>,
    "#define Ansi_1_Color #aa0000",
};

}  // namespace formats
