#include "pc/terminal/session/tty_questions.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include "pc/terminal/caps/terminal_caps.h"
#include "pc/terminal/session/terminal_signals.h"

namespace term {

namespace {

int tty_fd = -1;
struct termios tty_before;

// TCSAFLUSH also drops a late reply, which must not be typed at the shell.
void restore_tty() {
  if (tty_fd >= 0) tcsetattr(tty_fd, TCSAFLUSH, &tty_before);
}

// Killed while the answers are awaited, the terminal must get its echo back.
void restore_and_die(int sig) {
  restore_tty();
  signal(sig, SIG_DFL);
  raise(sig);
}

}  // namespace

bool with_tty(const std::function<void(int fd, const terminal_profile &profile)> &ask) {
  tty_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_fd < 0 || tcgetattr(tty_fd, &tty_before) != 0) {
    if (tty_fd >= 0) close(tty_fd);
    tty_fd = -1;
    return false;
  }
  terminal_profile profile = detect_terminal(tty_fd);
  if (profile.linux_console) {
    ask(tty_fd, profile);
  } else {
    struct termios raw = tty_before;
    raw.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    on_each_ending_signal(restore_and_die);
    tcsetattr(tty_fd, TCSAFLUSH, &raw);
    ask(tty_fd, profile);
    restore_tty();
  }
  close(tty_fd);
  tty_fd = -1;
  return true;
}

}  // namespace term
