// What huem and huem-schemes, the program that holds the scheme formats'
// readers and writers, say to each other. huem starts it for a scheme file
// with the words below as its arguments; it answers on standard output:
//
//   huem-schemes 1           the greeting, always first
//   none                     not a format's file (name): a HUEM file's business
//   broken                   a format's, but unusable; then why (for the
//                            error stream) and the Message line's notice,
//                            a line each
//   done                     import: then the sixteen colours (as below)
//                            and the Message line's notice, a line each;
//                            export: then the file's bytes up to the end;
//                            install: then the Message line's notice
//
// Anything else, or no answer in time, is the helper failing.
#ifndef HUEM_PC_TERMINAL_SCHEME_PROTOCOL_H
#define HUEM_PC_TERMINAL_SCHEME_PROTOCOL_H

#include <string>

#include "formats/palette16.h"
#include "formats/scheme_format.h"

namespace term::scheme_protocol {

inline constexpr char program_name[] = "huem-schemes";
// argv[1] of a request; argv[2] is one of the two below.
inline constexpr char request_word[] = "--seam";
// import CHOICE NAME, the file itself on standard input: CHOICE which
// scheme to take of a file with several (as below), NAME the file's name,
// which only breaks ties between formats.
inline constexpr char import_word[] = "import";
// export NAME COLOURS: the format NAME's ending asks for, COLOURS the
// sixteen (as below).
inline constexpr char export_word[] = "export";
// install NAME COLOURS: NAME a terminal's and a colon ("kitty:"), the
// editor's Save there; the helper writes the theme files `huem install
// --terminal kitty` writes, and huem writes nothing.
inline constexpr char install_word[] = "install";

inline constexpr char greeting[] = "huem-schemes 1\n";
inline constexpr char none_word[] = "none";
inline constexpr char broken_word[] = "broken";
inline constexpr char done_word[] = "done";

// The verbs of the huem command that are the helper's whole business:
// huem hands their command lines over as they are.
inline constexpr const char *verbs[] = {"export", "import", "formats", "install"};

// Which scheme, as one word: "=NAME" the one named, "*" the first of
// several, "" the only one.
std::string choice_word(const formats::import_options &how);
formats::import_options read_choice(const std::string &word);

// Sixteen colours, ANSI order, as one word of 96 lower-case hex digits;
// where the palette has default colours, ",rrggbb" or ",-" after them for
// each of the foreground, background and cursor.
std::string colours_word(const formats::palette16 &p);
bool read_colours(const std::string &word, formats::palette16 *p);

}  // namespace term::scheme_protocol

#endif
