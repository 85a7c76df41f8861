#include "pc/terminal/session/terminal_modes.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "pc/emulated/write_all.h"
#include "pc/terminal/caps/mode_report.h"
#include "pc/terminal/session/terminal_input.h"
#include "pc/terminal/session/terminal_signals.h"

namespace term {

namespace {

// Prebuilt, so that a signal handler only has to write it. A new one is
// written into the buffer not in use and then made current, so a signal
// between the two still finds a whole sequence.
const size_t give_back_room = 256;
char give_back_buffers[2][give_back_room];
size_t give_back_lengths[2];
volatile sig_atomic_t give_back_current = 0;
// What takes the terminal again after a stop, prebuilt likewise.
std::string take_bytes;

struct termios saved_settings;
struct termios raw_now;
int saved_in_fd = -1;
int saved_out_fd = -1;
volatile sig_atomic_t taken = 0;
// From take_terminal() to give_back_terminal(); a stop gives the
// terminal back but not the session up.
volatile sig_atomic_t in_session = 0;
void (*give_back_extra)() = nullptr;

// A terminal that takes nothing for this long is given up on: the end of
// the program must not hang on it.
const int give_back_wait_ms = 1000;

// Left non-blocking by someone: the terminal is waited for, a while.
void write_raw(int fd, const char *bytes, size_t n) {
  emu::write_all(fd, bytes, n, {give_back_wait_ms});
}

struct termios raw_settings(const struct termios &cooked) {
  struct termios raw = cooked;
  raw.c_iflag &= ~(tcflag_t)(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~(tcflag_t)OPOST;
  // ISIG stays: Ctrl-C and Ctrl-\ remain a way out of a terminal that
  // delivers neither Alt nor the mouse. The suspend key does not: the
  // keys it would take are the editor's (a SIGTSTP sent by other means
  // still suspends it, the terminal given back meanwhile).
  raw.c_lflag &= ~(tcflag_t)(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cc[VSUSP] = _POSIX_VDISABLE;
  // Ctrl-Z and Ctrl-Y are the editor's undo and redo. Where there is a
  // delayed suspend, it is Ctrl-Y.
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
  raw.c_cflag &= ~(tcflag_t)(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // A read waits for a byte, or for a fifth of a second: the editor's
  // wait for input is its read, and at other times it reads only what
  // poll() found there.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = read_wait_ms / 100;
  return raw;
}

}  // namespace

bool take_terminal(int in_fd, int out_fd, bool ask_modes) {
  if (tcgetattr(in_fd, &saved_settings) != 0) return false;
  saved_in_fd = in_fd;
  saved_out_fd = out_fd;
  catch_ending_signals();
  atexit(give_back_terminal);
  set_give_back_sequence(mode_states().give_back());
  // Shown first: a terminal may keep the cursor's state with its place
  // when the alternate screen is entered again, and bring it back hidden
  // at the end.
  take_bytes = "\x1b[?25h" + take_sequence(false);
  raw_now = raw_settings(saved_settings);
  in_session = 1;
  taken = 1;
  if (tcsetattr(in_fd, TCSAFLUSH, &raw_now) != 0) lose_terminal();
  write_terminal(out_fd, take_sequence(ask_modes));
  // Only now: a job started behind the shell stops in the settings above
  // before anything is changed, and goes on there when brought forward.
  catch_stop_signals();
  return true;
}

void set_give_back_sequence(const std::string &bytes) {
  if (bytes.size() > give_back_room) return;
  int next = 1 - give_back_current;
  memcpy(give_back_buffers[next], bytes.data(), bytes.size());
  give_back_lengths[next] = bytes.size();
  give_back_current = next;
}

void give_back_terminal() {
  in_session = 0;
  lend_terminal();
}

void lend_terminal() {
  if (!taken) return;
  taken = 0;
  int current = give_back_current;
  write_raw(saved_out_fd, give_back_buffers[current], give_back_lengths[current]);
  if (give_back_extra) give_back_extra();
  tcsetattr(saved_in_fd, TCSANOW, &saved_settings);
  // A reply still on its way must not end up typed at the shell.
  tcflush(saved_in_fd, TCIFLUSH);
}

void take_terminal_again() {
  if (!in_session) return;
  // What the shell has set since is what the end is to put back.
  if (!taken && tcgetattr(saved_in_fd, &saved_settings) == 0)
    raw_now = raw_settings(saved_settings);
  taken = 1;
  tcsetattr(saved_in_fd, TCSANOW, &raw_now);
  write_raw(saved_out_fd, take_bytes.data(), take_bytes.size());
}

bool terminal_in_front() {
  pid_t front = tcgetpgrp(saved_in_fd);
  return front < 0 || front == getpgrp();
}

void set_give_back_extra(void (*extra)()) {
  give_back_extra = extra;
}

void write_terminal(int fd, const std::string &bytes) {
  // Someone made the terminal non-blocking: wait until it takes more.
  if (!emu::write_all(fd, bytes.data(), bytes.size(), {-1})) lose_terminal();
}

void lose_terminal() {
  give_back_terminal();
  static const char message[] = "huem: the terminal stopped working\n";
  write_raw(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

}  // namespace term
