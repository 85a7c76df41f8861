#include "control/command_line.h"

#include <stdio.h>

#include "control/banner.h"
#include "palette/palette_file.h"
#include "platform/machine_files.h"
#include "platform/shown_text.h"

namespace {

// Folds only A-Z and a-z, whatever the C library's locale would say.
char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? (char)(c - 'a' + 'A') : c;
}

// What went wrong, in the words around the file's name. Written piece by
// piece rather than formatted: DOS then needs no formatted stream output.
struct load_error {
  const char *before, *after;
};

load_error load_error_message(uint16_t result) {
  switch (result) {
    case load_cannot_open:
      return {"can't open file ", ""};
    case load_not_palette:
      return {"", " is not a HUEM file"};
    case load_bad_scheme:
      return {"", ": "};  // and why, from the scheme reader
    default:
      return {"error reading file ", ""};
  }
}

// Every piece of a message as shown: the name is the user's, the reader's
// reason quotes the file, and neither may reach the console raw.
void say(const char *text) {
  put_shown(text, stderr);
}

}  // namespace

bool is_load_keyword(const char *word) {
  const char *keyword = "LOAD";
  while (*keyword && ascii_upper(*word) == *keyword) ++word, ++keyword;
  return *keyword == 0 && *word == 0;
}

void tell_load_error(uint16_t result, const char *name) {
  load_error error = load_error_message(result);
  say("error:");
  say(error.before);
  say(name);
  say(error.after);
  if (result == load_bad_scheme) say(scheme_problem());
  fputs("\n", stderr);
}

uint16_t run_command_line(int argc, char **argv) {
  if (argc != 3 || !is_load_keyword(argv[1])) {
    print_banner();
    fputs("usage: huem [LOAD filespec]\n", stderr);
    return 1;
  }
  uint16_t result = load_palette_file(argv[2]);
  if (result == load_ok) return 0;
  print_banner();
  tell_load_error(result, argv[2]);
  return 1;
}
