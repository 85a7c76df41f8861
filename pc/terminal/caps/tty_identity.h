// What the terminal a command runs in says it is, asked on its
// controlling terminal: its name and version (XTVERSION, which newer
// terminals answer) and its secondary device attributes (which most do).
#ifndef HUEM_PC_TERMINAL_CAPS_TTY_IDENTITY_H
#define HUEM_PC_TERMINAL_CAPS_TTY_IDENTITY_H

#include <string>

#include "pc/terminal/input/input_decoder.h"

namespace term {

struct terminal_identity {
  bool asked = false;  // there was a terminal to ask
  bool linux_console = false;
  std::string version;     // "kitty(0.26.5)", "XTerm(379)"; "" when not told
  std::string attributes;  // "41;379;0"; "" when not told
};

// The questions, closed by a device-attributes request, which every
// terminal answers, and answers last: its reply ends the wait.
std::string identity_queries();

// Takes one event of the answers; true once the closing reply has come.
bool take_identity_answer(const input_event &e, terminal_identity *out);

terminal_identity ask_tty_identity();

}  // namespace term

#endif
