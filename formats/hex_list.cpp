// A plain list: sixteen "#rrggbb" lines in terminal order, nothing else.
#include <string>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"

namespace formats {

namespace {

// A single line that is no colour rules the format out, so a settings file scores 0. Blank lines
// are skipped; exactly sixteen colours score 2, any other count above none scores 1.
int sniff(std::string_view text) {
  int colours = 0;
  for (const text_line &l : split_lines(text)) {
    std::string_view t = trim(l.text);
    if (t.empty()) continue;
    if (!parse_colour(t, true)) return 0;
    ++colours;
  }
  return colours == 16 ? 2 : colours > 0 ? 1 : 0;
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  int n = 0;
  for (const text_line &l : split_lines(text)) {
    std::string_view t = trim(l.text);
    if (t.empty()) continue;
    auto c = parse_colour(t, true);
    if (!c) fail_at_line(l.number, "'" + std::string(t) + "' is not a colour as #rrggbb");
    // Comes before the store, which keeps the index within 0-15; a seventeenth colour fails at its
    // own line.
    if (n == 16) fail_at_line(l.number, "more than 16 colours");
    result.palette.colour[n++] = *c;
  }
  if (n < 16) fail(std::to_string(n) + " colours, not 16");
  return result;
}

// Writes just the sixteen, so a scheme's own foreground, background and cursor do not survive a
// round trip.
std::string write(const palette16 &p, const std::string &) {
  std::string out;
  for (const rgb &c : p.colour) out += hex_colour(c) + "\n";
  return out;
}

}  // namespace

const scheme_format hex_list_format = {
    "hex-list", "plain list of 16 #rrggbb lines", {".hex", ".txt"}, sniff, read, write, "#aa0000",
};

}  // namespace formats
