// Taking the terminal over for the editor and giving it back, on every way
// out: a normal end, a signal, a crash or a terminal that stopped working.
#ifndef HUEM_PC_TERMINAL_TERMINAL_MODES_H
#define HUEM_PC_TERMINAL_TERMINAL_MODES_H

#include <signal.h>

#include <string>

namespace term {

// Set by SIGWINCH; whoever redraws clears it.
extern volatile sig_atomic_t terminal_resized;

// Raw input on `in_fd`, the alternate screen and mouse reporting on
// `out_fd`, and handlers that undo it all. False (and nothing changed)
// when `in_fd`'s settings cannot be read. With `ask_modes` the modes are
// asked for first, so that the end can put them back as they were.
bool take_terminal(int in_fd, int out_fd, bool ask_modes = true);

// Modes off, the alternate screen left, the cursor shown, the settings of
// before. Safe in a signal handler; does nothing the second time.
void give_back_terminal();

// What give_back_terminal() sends to put the modes back, once the
// terminal has told what they were.
void set_give_back_sequence(const std::string &bytes);

// Run by give_back_terminal() after the modes, for a terminal that needs
// more to be given back (a screen without an alternate one). It must be
// safe in a signal handler.
void set_give_back_extra(void (*extra)());

// Every byte or, when the terminal cannot take them, lose_terminal().
void write_terminal(int fd, const std::string &bytes);

// The terminal failed under us: give back what can be given, and end.
[[noreturn]] void lose_terminal();

}  // namespace term

#endif
