// One colour-scheme format: how to tell it, read it and write it.
#ifndef HUEM_FORMATS_SCHEME_FORMAT_H
#define HUEM_FORMATS_SCHEME_FORMAT_H

#include <stddef.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "formats/palette16.h"

namespace formats {

struct import_options {
  // A file that holds several schemes (a terminal's whole settings):
  // the one to take; empty takes the only one, or fails naming them.
  std::string scheme;
  // None named where none can be (the editor's Load): the first of
  // several is taken, and the result says which, rather than failing.
  bool first_of_several = false;
};

struct import_result {
  palette16 palette{};
  // Settings the file has beside the sixteen (foreground, cursor ...),
  // which a palette of sixteen cannot keep.
  std::vector<std::string> left_out;
  // Anything else the user should know about what was taken.
  std::string note;
  // The first of several taken (see first_of_several): its name, and how
  // many there were; schemes is 0 otherwise.
  std::string first_scheme;
  size_t schemes = 0;
  // The scheme's own name where the file gives one, as it gives it.
  std::string name;
};

struct scheme_format {
  const char *name;   // as typed after `huem export`
  const char *title;  // what `huem formats` calls it
  // Endings of a file name (".toml") or whole names ("kitty.conf") that
  // stand for this format, the first one the usual; the unused ones empty.
  // Fixed in size, so that the formats' table is built by the compiler
  // and costs the program no work at its start.
  std::array<std::string_view, 5> names;
  // How surely the text is this format: 0 not at all, higher surer.
  int (*sniff)(std::string_view text);
  // Both throw format_error for a text that is not a palette of this
  // format. `read` is null for a format that is only written, `write`
  // for one only read. `name` is what a format that names its schemes
  // calls this one (see scheme_name).
  import_result (*read)(std::string_view text, const import_options &options);
  std::string (*write)(const palette16 &palette, const std::string &name);
  const char *example;  // one line of it, for the documentation
};

}  // namespace formats

#endif
