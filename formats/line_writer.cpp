/*
 * Builds a line_form, a table of a head and its lines, and turns it into a file's text.
 * defaults_then_sixteen fills the table in the usual order, and write_lines walks it once with a
 * palette. The lines keep bare char pointers, so the strings passed in must outlive the form; the
 * head is copied.
 */
#include "formats/line_writer.h"

#include "formats/colour_text.h"

namespace formats {

line_form defaults_then_sixteen(const char *comment, const char *use, const char *const defaults[3],
                                const char *before, const char *between, colour_line cursor_text) {
  std::string head = std::string(comment) +
                     " HUEM palette. Foreground, background, cursor as the scheme gives them, "
                     "else colours 7, 0, 7.\n" +
                     comment + " " + use + "\n";
  line_form form{head,
                 {{line_colour::foreground, defaults[0]},
                  {line_colour::background, defaults[1]},
                  {line_colour::cursor, defaults[2]}}};
  // The default argument has a null `before`, which stands for no such line; pushed, it would
  // reach write_lines as a string made from null.
  if (cursor_text.before) form.lines.push_back(cursor_text);
  form.lines.push_back({line_colour::sixteen, before, between});
  return form;
}

std::string write_lines(const line_form &form, const palette16 &p) {
  std::string out = form.head;
  for (const colour_line &l : form.lines) {
    if (l.colour == line_colour::none) {
      out += std::string(l.before) + "\n";
      continue;
    }
    if (l.colour != line_colour::sixteen) {
      rgb c = l.colour == line_colour::foreground   ? foreground_of(p)
              : l.colour == line_colour::background ? background_of(p)
                                                    : cursor_of(p);
      out += l.before + hex_colour(c) + l.after + "\n";
      continue;
    }
    // With before "color" and between " ", colour 1 at 170,0,0 gives "color1 #aa0000".
    for (int n = 0; n < 16; ++n)
      out += l.before + std::to_string(n) + l.between + hex_colour(p.colour[n]) + l.after + "\n";
  }
  return out;
}

}  // namespace formats
