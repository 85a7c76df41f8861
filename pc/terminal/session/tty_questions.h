// Questions put to the terminal a command runs in, on its controlling
// terminal: standard input and output may be a file or a pipe (`huem show
// | less`, `huem export kitty > x`), the terminal is still there to ask.
#ifndef HUEM_PC_TERMINAL_SESSION_TTY_QUESTIONS_H
#define HUEM_PC_TERMINAL_SESSION_TTY_QUESTIONS_H

#include <functional>

#include "pc/terminal/caps/terminal_profile.h"

namespace term {

// Runs `ask` with the terminal open as `fd`: without echo and line editing
// (answers are read as they come, never shown), except on the Linux
// console, which answers through ioctls and is left as it is. The
// terminal's modes come back however `ask` ends, a signal included.
// False when there is no terminal to ask.
bool with_tty(const std::function<void(int fd, const terminal_profile &profile)> &ask);

}  // namespace term

#endif
