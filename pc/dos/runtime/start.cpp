// From the start-up code to main: the static constructors, then argc and
// argv from the command tail that DOS leaves in the program segment prefix,
// then main, whose result becomes the exit status.
#include <stdint.h>
#include <stdlib.h>

int main(int argc, char **argv);

extern "C" void (*__init_array_start[])();
extern "C" void (*__init_array_end[])();

namespace {

// HUEM takes at most two words and gives its usage for more: words past
// the eighth are dropped, which leaves that answer as it was and keeps 224
// bytes of pointers out of the program's memory.
const int max_args = 8;
char *args[max_args + 2];
// DOS keeps no program name that every version gives; the C standard lets
// it be empty.
char no_name[1];

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The tail at offset 80h: a length byte, the text, then a carriage return
// at 0FFh at the latest. The words are cut out where they lie, each ended
// by a 0 over the blank or the carriage return after it: HUEM uses no
// DOS call that puts its transfer area there.
int split_command_tail() {
  char *tail = (char *)(uintptr_t)0x81;
  uint8_t len = *(const uint8_t *)(uintptr_t)0x80;
  if (len > 126) len = 126;
  int argc = 0;
  args[argc++] = no_name;
  bool in_word = false;
  uint8_t k = 0;
  for (; k < len; ++k) {
    char c = tail[k];
    if (c == '\r') break;
    if (is_blank(c)) {
      tail[k] = 0;
      in_word = false;
      continue;
    }
    if (!in_word && argc <= max_args) args[argc++] = &tail[k];
    in_word = true;
  }
  tail[k] = 0;
  args[argc] = 0;
  return argc;
}

}  // namespace

extern "C" [[noreturn]] void start_program() {
  for (void (**ctor)() = __init_array_start; ctor != __init_array_end; ++ctor) (*ctor)();
  int argc = split_command_tail();
  exit(main(argc, args));
}
