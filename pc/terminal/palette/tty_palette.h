// The sixteen colours of the terminal a command runs in, asked on the
// controlling terminal: standard output may be a pipe (`huem show | less`).
#ifndef HUEM_PC_TERMINAL_TTY_PALETTE_H
#define HUEM_PC_TERMINAL_TTY_PALETTE_H

#include "pc/terminal/palette/palette_probe.h"

namespace term {

// False when there is no terminal to ask. Otherwise `known` says which of
// the colours (in ANSI order, 8-bit) the terminal told; `told`, where
// given, gets all it told, its default colours too (none on the Linux
// console, which has none).
bool ask_tty_palette(rgb8 colour[16], bool known[16], terminal_palette *told = nullptr);

}  // namespace term

#endif
