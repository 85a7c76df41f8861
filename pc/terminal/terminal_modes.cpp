#include "pc/terminal/terminal_modes.h"

#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

#include "pc/terminal/mode_report.h"
#include "pc/terminal/terminal_input.h"

namespace term {

volatile sig_atomic_t terminal_resized = 0;

namespace {

// Prebuilt, so that a signal handler only has to write it. A new one is
// written into the buffer not in use and then made current, so a signal
// between the two still finds a whole sequence.
const size_t give_back_room = 256;
char give_back_buffers[2][give_back_room];
size_t give_back_lengths[2];
volatile sig_atomic_t give_back_current = 0;

// Signals that end the process: each gives the terminal back, then takes
// its course as it would have.
const int ending_signals[] = {SIGINT, SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,
                              SIGFPE, SIGILL,  SIGABRT, SIGTRAP, SIGSYS};
const int signal_count = sizeof ending_signals / sizeof ending_signals[0];

struct termios saved_settings;
int saved_in_fd = -1;
int saved_out_fd = -1;
volatile sig_atomic_t taken = 0;
struct sigaction previous_actions[signal_count];
void (*give_back_extra)() = nullptr;

// A terminal that takes nothing for this long is given up on: the end of
// the program must not hang on it.
const int give_back_wait_ms = 1000;

void write_raw(int fd, const char *bytes, size_t n) {
  while (n > 0) {
    ssize_t done = write(fd, bytes, n);
    if (done < 0 && errno == EINTR) continue;
    // Left non-blocking by someone: the terminal is waited for, a while.
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      struct pollfd p = {fd, POLLOUT, 0};
      if (poll(&p, 1, give_back_wait_ms) > 0) continue;
      return;
    }
    if (done <= 0) return;
    bytes += done;
    n -= (size_t)done;
  }
}

void on_ending_signal(int sig) {
  give_back_terminal();
  // Whoever handled it before us (the default, or a sanitizer) has it
  // again; it is blocked until we return, and then comes straight back.
  for (int k = 0; k < signal_count; ++k)
    if (ending_signals[k] == sig) sigaction(sig, &previous_actions[k], nullptr);
  raise(sig);
}

void on_resize(int) {
  terminal_resized = 1;
}

void install_handlers() {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_ending_signal;
  for (int k = 0; k < signal_count; ++k) {
    sigaction(ending_signals[k], &action, &previous_actions[k]);
    // What the shell told us to ignore (nohup's SIGHUP) stays ignored.
    if (previous_actions[k].sa_handler == SIG_IGN)
      sigaction(ending_signals[k], &previous_actions[k], nullptr);
  }
  // Not restarted: a resize ends the read the editor waits in, to be
  // drawn at once.
  action.sa_handler = on_resize;
  sigaction(SIGWINCH, &action, nullptr);
  atexit(give_back_terminal);
}

struct termios raw_settings(const struct termios &cooked) {
  struct termios raw = cooked;
  raw.c_iflag &= ~(tcflag_t)(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~(tcflag_t)OPOST;
  // ISIG stays: Ctrl-C and Ctrl-\ remain a way out of a terminal that
  // delivers neither Alt nor the mouse. Suspending is not, since the
  // editor would come back to a screen and modes the shell had changed.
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
  install_handlers();
  set_give_back_sequence(mode_states().give_back());
  struct termios raw = raw_settings(saved_settings);
  taken = 1;
  if (tcsetattr(in_fd, TCSAFLUSH, &raw) != 0) lose_terminal();
  write_terminal(out_fd, take_sequence(ask_modes));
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
  if (!taken) return;
  taken = 0;
  int current = give_back_current;
  write_raw(saved_out_fd, give_back_buffers[current], give_back_lengths[current]);
  if (give_back_extra) give_back_extra();
  tcsetattr(saved_in_fd, TCSANOW, &saved_settings);
  // A reply still on its way must not end up typed at the shell.
  tcflush(saved_in_fd, TCIFLUSH);
}

void set_give_back_extra(void (*extra)()) {
  give_back_extra = extra;
}

void write_terminal(int fd, const std::string &bytes) {
  const char *at = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t done = write(fd, at, left);
    if (done > 0) {
      at += done;
      left -= (size_t)done;
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Someone made the terminal non-blocking: wait until it takes more.
      struct pollfd p = {fd, POLLOUT, 0};
      if (poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
    }
    lose_terminal();
  }
}

void lose_terminal() {
  give_back_terminal();
  static const char message[] = "huem: the terminal stopped working\n";
  write_raw(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

}  // namespace term
