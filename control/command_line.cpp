#include "control/command_line.h"

#include <stdio.h>

#include "control/banner.h"
#include "palette/palette_file.h"
#include "platform/machine_files.h"

namespace {

// Folds only A-Z and a-z, whatever the C library's locale would say.
char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

bool is_load_keyword(const char *word) {
  const char *keyword = "LOAD";
  while (*keyword && ascii_upper(*word) == *keyword) ++word, ++keyword;
  return *keyword == 0 && *word == 0;
}

const char *load_error_message(uint16_t result) {
  switch (result) {
    case load_cannot_open:
      return "can't open file %s\n";
    case load_not_palette:
      return "%s is not a HUEM file\n";
    default:
      return "error reading file %s\n";
  }
}

}  // namespace

uint16_t run_command_line(int argc, char **argv) {
  if (argc != 3 || !is_load_keyword(argv[1])) {
    print_banner();
    fputs("usage: huem [LOAD filespec]\n", stderr);
    return 1;
  }
  uint16_t result = load_palette_file(argv[2]);
  if (result == load_ok) return 0;
  print_banner();
  fputs("error:", stderr);
  if (result == load_bad_scheme)
    fprintf(stderr, "%s: %s\n", argv[2], scheme_problem());
  else
    fprintf(stderr, load_error_message(result), argv[2]);
  return 1;
}
