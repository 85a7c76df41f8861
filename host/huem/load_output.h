// `huem LOAD file` on a terminal: the palette the file set is only real
// once the terminal has it.
#ifndef HUEM_PC_TERMINAL_LOAD_OUTPUT_H
#define HUEM_PC_TERMINAL_LOAD_OUTPUT_H

#include <string>

#include "pc/emulated/emulated_pc.h"

namespace term {

// The sequences that give a terminal the sixteen attribute colours of
// `pc`, the Linux console's own ones or OSC 4.
std::string palette_output(const emu::machine &pc, bool linux_console);

// Writes the palette the command-line mode loaded to standard output;
// false when it did not get there.
bool write_loaded_palette();

}  // namespace term

#endif
