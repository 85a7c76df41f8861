// Taking the terminal over for the editor and giving it back, on every way
// out: a normal end, a signal, a crash or a terminal that stopped working.
#ifndef HUEM_PC_TERMINAL_TERMINAL_MODES_H
#define HUEM_PC_TERMINAL_TERMINAL_MODES_H

#include <string>

namespace term {

// Raw input on `in_fd`, the alternate screen and mouse reporting on
// `out_fd`, and handlers that undo it all. False (and nothing changed)
// when `in_fd`'s settings cannot be read. With `ask_modes` the modes are
// asked for first, so that the end can put them back as they were.
bool take_terminal(int in_fd, int out_fd, bool ask_modes = true);

// Modes off, the alternate screen left, the cursor shown, the settings of
// before: the end of the session. Safe in a signal handler; does nothing
// the second time.
void give_back_terminal();

// The same, for a while (the process stops): the session goes on. Safe
// in a signal handler.
void lend_terminal();

// Takes the terminal again as take_terminal() did, the settings to give
// back read anew where they were given back; nothing once the session has
// ended. Safe in a signal handler.
void take_terminal_again();

// Whether the process is in the terminal's foreground, or the terminal
// has none to tell. Safe in a signal handler.
bool terminal_in_front();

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
