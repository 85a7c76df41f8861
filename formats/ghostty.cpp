// Ghostty's configuration: "palette = 1=#aa0000", one setting a line.
#include <string>

#include "formats/colour_text.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "formats/line_writer.h"

namespace formats {

namespace {

struct setting {
  std::string_view key, value;
};

// Splits at the first '=', so "palette = 1=#aa0000" gives the key "palette" and the value
// "1=#aa0000", whose own '=' is left for split_entry. On false `out` is untouched.
bool parse_setting(std::string_view line, setting *out) {
  line = trim(line);
  if (line.empty() || line[0] == '#') return false;
  size_t eq = line.find('=');
  if (eq == std::string_view::npos) return false;
  out->key = trim(line.substr(0, eq));
  out->value = trim(line.substr(eq + 1));
  return true;
}

// "1=#aa0000": the colour number and its colour.
bool split_entry(std::string_view value, int *n, std::string_view *colour) {
  size_t eq = value.find('=');
  // One to three characters before the '=', which holds the number to 999 at most, so the sum
  // below cannot overflow. A space there is no digit and fails too.
  if (eq == std::string_view::npos || eq == 0 || eq > 3) return false;
  *n = 0;
  for (char c : value.substr(0, eq)) {
    if (c < '0' || c > '9') return false;
    *n = *n * 10 + (c - '0');
  }
  *colour = trim(value.substr(eq + 1));
  return true;
}

// Counts palette keys without looking at their values: eight or more score 3, one to seven score
// 1.
int sniff(std::string_view text) {
  int found = 0;
  for (const text_line &l : split_lines(text)) {
    setting s;
    if (parse_setting(l.text, &s) && s.key == "palette") ++found;
  }
  return found >= 8 ? 3 : found > 0 ? 1 : 0;
}

std::optional<rgb> derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "cursor-text");
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  colour_slots slots;
  std::vector<given_setting> given;
  for (const text_line &l : split_lines(text)) {
    setting s;
    if (!parse_setting(l.text, &s)) continue;
    if (s.key != "palette") {
      auto c = parse_colour(s.value, true);
      // Another setting with a colour value is noted as left out and also kept in `given` for
      // keep_derived below. One whose value is no colour is passed over without a note.
      if (c && !slots.set_default(s.key, {"foreground", "background", "cursor-color"}, *c)) {
        result.left_out.emplace_back(s.key);
        given.push_back({std::string(s.key), *c});
      }
      continue;
    }
    int n;
    std::string_view colour;
    if (!split_entry(s.value, &n, &colour))
      fail_at_line(l.number, "palette: '" + std::string(s.value) + "' is not N=#rrggbb");
    // Tested before the colour is parsed, so a bad colour for entry 16 or above is left out and
    // does not stop the read.
    if (n > 15) {
      result.left_out.push_back("palette " + std::to_string(n));
      continue;
    }
    auto c = parse_colour(colour, true);
    if (!c)
      fail_at_line(l.number, "palette: '" + std::string(colour) + "' is not a colour as #rrggbb");
    slots.set(n, *c, "line " + std::to_string(l.number));
  }
  result.palette = slots.finish();
  // Has to follow finish: `derived` works its answer out from a palette.
  keep_derived(result, given, derived);
  return result;
}

const char *const defaults[3] = {"foreground = ", "background = ", "cursor-color = "};
const line_form form =
    defaults_then_sixteen("#", "Use with: config-file = FILE in Ghostty's config", defaults,
                          "palette = ", "=", {line_colour::background, "cursor-text = "});

}  // namespace

const scheme_format ghostty_format = {
    "ghostty", "Ghostty", {".ghostty"}, sniff, read, write_form<form>, "palette = 1=#aa0000",
};

}  // namespace formats
