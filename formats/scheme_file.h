// A scheme file read whole and imported, or a palette written in a format:
// what the command line and the machines ask of formats/.
#ifndef HUEM_FORMATS_SCHEME_FILE_H
#define HUEM_FORMATS_SCHEME_FILE_H

#include <stdio.h>

#include <string>

#include "formats/format_table.h"
#include "formats/scheme_format.h"

namespace formats {

// Larger than any scheme; a file beyond it is refused unread.
constexpr size_t max_scheme_bytes = 1 << 20;

struct imported {
  const scheme_format *format = nullptr;
  const scheme_format *also = nullptr;  // see detected
  import_result result;
};

// Detects the text's format and reads it. Throws format_error: the text
// is no format's (not_a_scheme, naming the nearest format where a line or
// two looked like one), or is broken in the one it looks like (the
// message then begins "read as NAME: ").
imported import_text(std::string_view text, std::string_view file_name,
                     const import_options &options);

// Reads the open file to its end, then as import_text; throws
// format_error for one that cannot be read or is too large too.
imported import_stream(FILE *f, std::string_view file_name, const import_options &options);

// Reads the file whole, then as import_text. Throws format_error for a
// file that cannot be read or is too large too; no message names the
// file, the caller puts its name in front.
imported import_file(const std::string &path, const import_options &options);

// What `huem import` tells the user: "kitty (left out: foreground, ...)".
std::string describe_import(const imported &i);

}  // namespace formats

#endif
