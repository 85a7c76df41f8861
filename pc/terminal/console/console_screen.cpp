#include "pc/terminal/console/console_screen.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

#include "pc/emulated/write_all.h"
#include "pc/terminal/session/terminal_modes.h"

namespace term {

namespace {

const unsigned tty_major = 4;
const unsigned last_console = 63;
const unsigned tty_aux_major = 5;  // /dev/tty, /dev/console, /dev/ptmx
const char clear_sequence[] = "\x1b[0m\x1b[H\x1b[2J";

// Written back from a signal handler too: only what is ready here.
int screen_fd = -1;
int out_fd = -1;
std::vector<char> saved;

void give_back_screen() {
  // The first four bytes are the size, which is not ours to set, and the
  // cursor's place, which comes back with the text.
  if (screen_fd >= 0 && lseek(screen_fd, 0, SEEK_SET) == 0)
    emu::write_all(screen_fd, saved.data(), saved.size());
  else
    emu::write_all(out_fd, clear_sequence, sizeof clear_sequence - 1);
}

// The screen device of the console `fd` is: its own number, or the one
// in front for /dev/tty0 and /dev/console.
bool screen_device(int fd, char *path, size_t size) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  unsigned maj = major(st.st_rdev), min = minor(st.st_rdev);
  if (maj == tty_major && min >= 1 && min <= last_console)
    snprintf(path, size, "/dev/vcsa%u", min);
  else if ((maj == tty_major && min == 0) || (maj == tty_aux_major && min == 1))
    snprintf(path, size, "/dev/vcsa");
  else
    return false;
  return true;
}

bool read_screen(int fd) {
  std::vector<char> text(4 + 2 * 256 * 256);
  size_t got = 0;
  for (;;) {
    ssize_t n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;  // a resize
    if (n < 0) return false;
    if (n == 0 || (got += (size_t)n) == text.size()) break;
  }
  if (got < 4) return false;
  text.resize(got);
  // A signal's give-back finds the old screen or the new one, whole.
  sigset_t all, before;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &before);
  saved.swap(text);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return true;
}

}  // namespace

bool keep_console_screen(int fd) {
  out_fd = fd;
  if (screen_fd >= 0) return lseek(screen_fd, 0, SEEK_SET) == 0 && read_screen(screen_fd);
  char path[32];
  if (screen_device(fd, path, sizeof path)) {
    int device = open(path, O_RDWR | O_CLOEXEC);
    if (device >= 0 && read_screen(device))
      screen_fd = device;
    else if (device >= 0)
      close(device);
  }
  set_give_back_extra(give_back_screen);
  return screen_fd >= 0;
}

}  // namespace term
