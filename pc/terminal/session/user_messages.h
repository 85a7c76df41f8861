// Every line huem and huem-schemes write for a person to read goes out
// here, whole, through the one escaping function (platform/shown_text.h):
// a file's name or contents, an argument, a library's message quoting
// them, can then carry nothing a terminal acts on, whatever message
// they end up in.
#ifndef HUEM_PC_TERMINAL_USER_MESSAGES_H
#define HUEM_PC_TERMINAL_USER_MESSAGES_H

#include <stdio.h>

#include <string>
#include <string_view>

namespace term {

// `text` as it may be shown on a UTF-8 terminal.
std::string shown(std::string_view text);

// One line to `stream`: every byte of `line` shown, then the line end.
// False when the stream failed.
bool tell_line(FILE *stream, std::string_view line);
bool tell_linef(FILE *stream, const char *format, ...) __attribute__((format(printf, 2, 3)));

// Text of several lines (a usage text, a parser's message), each told.
bool tell_lines(FILE *stream, std::string_view text);

// Standard output flushed after `whole` text was written to it: 0, or 1
// with "WHO: can't write to standard output" on the error stream (a full
// disk, a closed pipe must not pass for done).
int end_standard_output(bool whole, std::string_view who);

}  // namespace term

#endif
