// The sixteen colours of the terminal a command runs in, asked on the
// controlling terminal: standard output may be a pipe (`huem show | less`).
#ifndef HUEM_PC_TERMINAL_TTY_PALETTE_H
#define HUEM_PC_TERMINAL_TTY_PALETTE_H

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// False when there is no terminal to ask. Otherwise `known` says which of
// the colours (in ANSI order, 8-bit) the terminal told.
bool ask_tty_palette(rgb8 colour[16], bool known[16]);

}  // namespace term

#endif
