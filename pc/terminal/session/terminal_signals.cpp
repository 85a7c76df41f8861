#include "pc/terminal/session/terminal_signals.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "pc/terminal/session/terminal_modes.h"

namespace term {

volatile sig_atomic_t terminal_resized = 0;
volatile sig_atomic_t terminal_continued = 0;

namespace {

// Whose default ends the process (besides SIGKILL, which nothing can
// catch), with the real-time signals SIGRTMIN..SIGRTMAX after them.
const int ending_signals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

// These would end the process too, but each stands for a write that
// failed, which the write's own error handles better: ignored, a write
// to a terminal gone (SIGPIPE) fails with EPIPE, and the session ends
// through lose_terminal(), the terminal given back and the reason said;
// a save past the file size limit (SIGXFSZ) fails with EFBIG, and the
// editor says the file was not written, the edits kept.
const int ignored_signals[] = {SIGPIPE, SIGXFSZ};

// What each ending signal did before we caught it: the default, or a
// sanitizer's handler.
struct sigaction previous_actions[NSIG];

// How many times the process was continued; a stop that comes back with
// no continue was no stop at all.
volatile sig_atomic_t continues = 0;
// A stop signal's handler is at work: a continue meanwhile is its own.
volatile sig_atomic_t stopping = 0;

template <typename F>
void for_each_ending(F f) {
  for (int sig : ending_signals) f(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

struct sigaction action_of(void (*handler)(int), int flags, const int *blocked = nullptr,
                           int blocked_count = 0) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  for (int k = 0; k < blocked_count; ++k) sigaddset(&action.sa_mask, blocked[k]);
  action.sa_handler = handler;
  action.sa_flags = flags;
  return action;
}

// Sets `action` for `sig` but where the shell told us to ignore it
// (nohup's SIGHUP, a background job's SIGINT), which stays ignored.
void set_unless_ignored(int sig, const struct sigaction &action, struct sigaction *previous) {
  struct sigaction before;
  sigaction(sig, &action, &before);
  if (before.sa_handler == SIG_IGN) sigaction(sig, &before, nullptr);
  if (previous) *previous = before;
}

void on_ending_signal(int sig) {
  give_back_terminal();
  // Whoever handled it before us (the default, or a sanitizer) has it
  // again; it is blocked until we return, and then comes straight back.
  sigaction(sig, &previous_actions[sig], nullptr);
  raise(sig);
}

void on_resize(int) {
  terminal_resized = 1;
}

// Stops the process by `sig` as if nobody caught it, and catches it
// again once continued.
void stop_by(int sig) {
  struct sigaction ours, stop = action_of(SIG_DFL, 0);
  sigaction(sig, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  sigprocmask(SIG_BLOCK, &only, nullptr);
  sigaction(sig, &ours, nullptr);
}

void taken_again() {
  take_terminal_again();
  // The screen and the palette are drawn anew, at the size it has now.
  terminal_continued = 1;
  terminal_resized = 1;
}

// The terminal goes back as at the end, the palette left as edited, so
// that a shell finds it usable; the process stops as `sig` would stop it.
void stop_and_come_back(int sig) {
  int saved_errno = errno;
  stopping = 1;
  lend_terminal();
  for (;;) {
    sig_atomic_t before = continues;
    stop_by(sig);
    // The kernel does not stop a job no shell could continue (its group
    // orphaned): then it goes on at once.
    if (continues == before || terminal_in_front()) break;
    // Continued behind the shell (bg): it waits, as a job that wants the
    // terminal does, until it is brought to the front.
    sig = SIGTTOU;
  }
  stopping = 0;
  taken_again();
  errno = saved_errno;
}

void on_stop_signal(int sig) {
  stop_and_come_back(sig);
}

void on_continue(int) {
  continues = continues + 1;
  if (stopping) return;
  // Stopped by SIGSTOP, which nothing can catch: the terminal was never
  // given back, but whatever ran meanwhile may have changed it.
  int saved_errno = errno;
  if (terminal_in_front())
    taken_again();
  else
    stop_and_come_back(SIGTTOU);
  errno = saved_errno;
}

}  // namespace

void catch_ending_signals() {
  struct sigaction ending = action_of(on_ending_signal, 0);
  for_each_ending([&](int sig) { set_unless_ignored(sig, ending, &previous_actions[sig]); });
  struct sigaction ignore = action_of(SIG_IGN, 0);
  for (int sig : ignored_signals) sigaction(sig, &ignore, nullptr);
  // Not restarted: a resize ends the read the editor waits in, to be
  // drawn at once.
  struct sigaction resize = action_of(on_resize, 0);
  sigaction(SIGWINCH, &resize, nullptr);
}

void catch_stop_signals() {
  // With the others blocked, the terminal can be given back from behind
  // the shell too (bg, then a read): neither the settings nor the writes
  // stop the process halfway.
  static const int stops[] = {SIGTSTP, SIGTTIN, SIGTTOU};
  const int count = sizeof stops / sizeof stops[0];
  // Not restarted: the read the editor waits in ends, so that the
  // screen comes back at once.
  struct sigaction stop = action_of(on_stop_signal, 0, stops, count);
  for (int sig : stops) set_unless_ignored(sig, stop, nullptr);
  // A continue that comes while its own handler stops the process again
  // is let through, to count.
  struct sigaction resume = action_of(on_continue, SA_NODEFER, stops, count);
  sigaction(SIGCONT, &resume, nullptr);
}

void add_ignored_signals(sigset_t *set) {
  for (int sig : ignored_signals) sigaddset(set, sig);
}

void on_each_ending_signal(void (*handler)(int)) {
  struct sigaction action = action_of(handler, 0);
  for_each_ending([&](int sig) { set_unless_ignored(sig, action, nullptr); });
  for (int sig : ignored_signals) set_unless_ignored(sig, action, nullptr);
}

}  // namespace term
