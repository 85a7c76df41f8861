// A shell script of printf lines that set the colours with OSC 4, the way
// any terminal that takes them can be given a palette from a start-up file.
#include <string>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "formats/line_writer.h"

namespace formats {

namespace {

// Where a colour text of "4;N;COLOUR" ends: at the escape that writes the
// terminator (\033, \e, \x1b, \007, \a) or a real control character.
size_t colour_end(std::string_view s) {
  for (size_t k = 0; k < s.size(); ++k)
    if (s[k] == '\\' || s[k] == ';' || (unsigned char)s[k] < 0x20 || s[k] == '\'' || s[k] == '"')
      return k;
  return s.size();
}

// Every "]4;N;COLOUR[;N;COLOUR...]" of one line.
void take_line(std::string_view line, int number, colour_slots &slots, import_result &result) {
  for (size_t at = line.find("]4;"); at != std::string_view::npos; at = line.find("]4;")) {
    line.remove_prefix(at + 3);
    for (;;) {
      size_t semi = line.find(';');
      if (semi == std::string_view::npos || semi == 0 || semi > 3)
        fail_at_line(number, "OSC 4 without a colour number and colour");
      int n = 0;
      for (char c : line.substr(0, semi)) {
        if (c < '0' || c > '9') fail_at_line(number, "OSC 4 colour number is not a number");
        n = n * 10 + (c - '0');
      }
      line.remove_prefix(semi + 1);
      size_t end = colour_end(line);
      std::string_view text = line.substr(0, end);
      auto c = parse_colour(text);
      if (!c)
        fail_at_line(number, "OSC 4 colour '" + std::string(text) + "' is not #rrggbb or rgb:");
      if (n > 15)
        result.left_out.push_back("colour " + std::to_string(n));
      else
        slots.set(n, *c, "line " + std::to_string(number));
      line.remove_prefix(end);
      if (line.empty() || line[0] != ';') break;
      line.remove_prefix(1);
    }
  }
}

// OSC 10, 11 and 12: the default foreground, background and cursor.
void take_defaults(std::string_view line, int number, colour_slots &slots) {
  static const char *const names[3] = {"]10;", "]11;", "]12;"};
  for (const char *name : names) {
    size_t at = line.find(name);
    if (at == std::string_view::npos) continue;
    std::string_view rest = line.substr(at + 4);
    std::string_view text = rest.substr(0, colour_end(rest));
    auto c = parse_colour(text);
    if (!c)
      fail_at_line(number, std::string("OSC ") + std::string(name + 1, 2) + " colour '" +
                               std::string(text) + "' is not #rrggbb or rgb:");
    slots.set_default(name, names, *c);
  }
}

int sniff(std::string_view text) {
  size_t found = 0;
  for (size_t at = text.find("]4;"); at != std::string_view::npos; at = text.find("]4;", at + 1))
    ++found;
  return found >= 8 ? 3 : found > 0 ? 1 : 0;
}

import_result read(std::string_view text, const import_options &) {
  import_result result;
  colour_slots slots;
  for (const text_line &l : split_lines(text)) {
    // A shell comment: a colour set once and since put aside.
    if (trim(l.text).substr(0, 1) == "#") continue;
    take_line(l.text, l.number, slots, result);
    take_defaults(l.text, l.number, slots);
  }
  result.palette = slots.finish();
  return result;
}

const line_form form = {
    "#!/bin/sh\n"
    "# HUEM palette: sets the sixteen colours, the default foreground and\n"
    "# background and the cursor colour of the terminal this runs in.\n",
    {{line_colour::sixteen, "printf '\\033]4;", ";", "\\033\\\\'"},
     {line_colour::foreground, "printf '\\033]10;", "", "\\033\\\\'"},
     {line_colour::background, "printf '\\033]11;", "", "\\033\\\\'"},
     {line_colour::cursor, "printf '\\033]12;", "", "\\033\\\\'"}},
};

}  // namespace

const scheme_format osc_script_format = {
    "osc-script",     "shell script of OSC 4 printf lines",  {".sh"}, sniff, read,
    write_form<form>, "printf '\\033]4;1;#aa0000\\033\\\\'",
};

}  // namespace formats
