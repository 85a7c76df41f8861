// The editor's hold on the terminal at standard input and output, from
// before the program starts to after it ends.
#ifndef HUEM_PC_TERMINAL_TERMINAL_RUN_H
#define HUEM_PC_TERMINAL_TERMINAL_RUN_H

#include "pc/terminal/caps/terminal_profile.h"

namespace term {

// Takes the terminal and puts it behind the emulated PC, palette read.
// False, with a message on the error stream, when there is no terminal.
bool begin_terminal_session(colour_choice chosen = colour_choice::told);
// Gives the terminal back.
void end_terminal_session();

}  // namespace term

#endif
