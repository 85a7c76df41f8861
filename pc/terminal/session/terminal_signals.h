// What the signals do to a session that holds the terminal: each way the
// process can end or stop gives the terminal back first.
#ifndef HUEM_PC_TERMINAL_TERMINAL_SIGNALS_H
#define HUEM_PC_TERMINAL_TERMINAL_SIGNALS_H

#include <signal.h>

namespace term {

// Set by SIGWINCH; whoever redraws clears it.
extern volatile sig_atomic_t terminal_resized;
// Set when the terminal was taken again after a stop: whatever was on it
// meanwhile may have changed the screen and the palette. Whoever redraws
// clears it.
extern volatile sig_atomic_t terminal_continued;

// Every signal whose default ends the process either gives the terminal
// back and then ends it as it would have, or is ignored where a failed
// write ends or reports better; a resize is noted.
void catch_ending_signals();

// A stop signal gives the terminal back, stops, and takes the terminal
// again once the process is continued in the foreground.
void catch_stop_signals();

// The signals the session ignores of its own accord, added to `set`: a
// program it starts is to have them at their defaults.
void add_ignored_signals(sigset_t *set);

// `handler` for every signal whose default ends the process, but those
// ignored already (nohup's SIGHUP): for a short hold on the terminal
// that has only its settings to put back.
void on_each_ending_signal(void (*handler)(int));

}  // namespace term

#endif
