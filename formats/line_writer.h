// The files of the line formats that are a colour a line: a head of
// comments, then lines of a fixed text around each colour. Each format is
// a table of its lines; one function writes them all.
#ifndef HUEM_FORMATS_LINE_WRITER_H
#define HUEM_FORMATS_LINE_WRITER_H

#include <string>
#include <vector>

#include "formats/palette16.h"

namespace formats {

// What a line holds: each of the sixteen in turn (a line each), one of
// the colours a format keeps beside them, or no colour (the line is its
// `before` alone).
enum class line_colour { sixteen, foreground, background, cursor, none };

// before, then for the sixteen the colour's number and `between`, then
// the colour as #rrggbb, then after.
struct colour_line {
  line_colour colour;
  const char *before;
  const char *between = "";
  const char *after = "";
};

struct line_form {
  std::string head;
  std::vector<colour_line> lines;
};

// The usual order: a head of two comment lines, what the file holds and
// how to use it; the three defaults, each after its word; where the
// format has one, the line that draws the text under the cursor in the
// background colour, as every export draws it; then the sixteen.
line_form defaults_then_sixteen(const char *comment, const char *use, const char *const defaults[3],
                                const char *before, const char *between,
                                colour_line cursor_text = {line_colour::none, nullptr});

std::string write_lines(const line_form &form, const palette16 &p);

// A format's writer, of the shape scheme_format asks for.
template <const line_form &form>
std::string write_form(const palette16 &p, const std::string &) {
  return write_lines(form, p);
}

}  // namespace formats

#endif
