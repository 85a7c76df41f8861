#include "pc/terminal/palette/tty_palette.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <vector>

#include "pc/terminal/caps/terminal_profile.h"
#include "pc/terminal/palette/palette_probe.h"
#include "pc/terminal/session/terminal_signals.h"

namespace term {

namespace {

int tty_fd = -1;
struct termios tty_before;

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

bool ask_tty_palette(rgb8 colour[16], bool known[16], terminal_palette *told) {
  tty_fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (tty_fd < 0 || tcgetattr(tty_fd, &tty_before) != 0) {
    if (tty_fd >= 0) close(tty_fd);
    tty_fd = -1;
    return false;
  }
  terminal_profile profile = detect_terminal(tty_fd);
  terminal_palette found;
  if (profile.linux_console) {
    unsigned char levels[48];
    bool read = read_console_colours(tty_fd, levels);
    for (int n = 0; n < 16; ++n) {
      found.known[n] = read;
      found.colour[n] = {levels[3 * n], levels[3 * n + 1], levels[3 * n + 2]};
    }
  } else {
    struct termios raw = tty_before;
    raw.c_lflag &= (tcflag_t) ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    on_each_ending_signal(restore_and_die);
    tcsetattr(tty_fd, TCSAFLUSH, &raw);
    input_decoder decoder(profile.utf8);
    std::vector<input_event> others;
    found = ask_palette(tty_fd, tty_fd, decoder, palette_timing, others);
    // TCSAFLUSH also drops a late reply, which must not be typed at the shell.
    restore_tty();
  }
  for (int n = 0; n < 16; ++n) known[n] = found.known[n], colour[n] = found.colour[n];
  close(tty_fd);
  tty_fd = -1;
  if (told) *told = found;
  return true;
}

}  // namespace term
