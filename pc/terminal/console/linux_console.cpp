#include "pc/terminal/console/linux_console.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <linux/kd.h>

#include "pc/emulated/write_all.h"
#include "platform/colour_levels.h"

namespace term {

namespace {

// Redrawing the whole screen twice in reverse video makes a framebuffer
// console draw every cell anew, in the colours it has now; the cells
// themselves stay as they were.
const char repaint_sequence[] = "\x1b[?5h\x1b[?5l";
const unsigned tty_major = 4;
const unsigned last_console = 63;

bool read_text(const char *path, char *text, size_t size) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t n = read(fd, text, size - 1);
  close(fd);
  if (n < 0) return false;
  text[n] = 0;
  return true;
}

// The kernel lists its console drivers and which of them draws: a VGA in
// text mode changes every cell with its palette, a framebuffer does not.
// Where the list cannot be read, repainting costs little and is right.
bool drawn_by_framebuffer() {
  bool listed = false;
  for (int n = 0; n < 16; ++n) {
    char path[64], name[128], bound[8];
    snprintf(path, sizeof path, "/sys/class/vtconsole/vtcon%d/name", n);
    if (!read_text(path, name, sizeof name)) continue;
    listed = true;
    snprintf(path, sizeof path, "/sys/class/vtconsole/vtcon%d/bind", n);
    if (!read_text(path, bound, sizeof bound) || bound[0] != '1') continue;
    if (strstr(name, "frame buffer")) return true;
  }
  return !listed;
}

}  // namespace

bool on_virtual_console(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) == tty_major &&
         minor(st.st_rdev) >= 1 && minor(st.st_rdev) <= last_console;
}

bool console_takes_utf8(int fd, bool otherwise) {
  int mode = 0;
  if (ioctl(fd, KDGKBMODE, &mode) != 0) return otherwise;
  if (mode == K_UNICODE) return true;
  if (mode == K_XLATE) return false;
  return otherwise;
}

bool set_console_palette(int fd, const rgb8 colour[16]) {
  unsigned char levels[48];
  for (int n = 0; n < 16; ++n) {
    levels[3 * n] = colour[n].r;
    levels[3 * n + 1] = colour[n].g;
    levels[3 * n + 2] = colour[n].b;
  }
  return ioctl(fd, PIO_CMAP, levels) == 0;
}

void repaint_console(int fd) {
  if (!on_virtual_console(fd) || !drawn_by_framebuffer()) return;
  emu::write_all(fd, repaint_sequence, sizeof repaint_sequence - 1);
}

linux_console::linux_console(int fd) : fd_(fd), framebuffer_(drawn_by_framebuffer()) {}

bool linux_console::take_palette(rgb8 colour[16]) {
  unsigned char levels[48];
  if (ioctl(fd_, GIO_CMAP, levels) != 0) return false;
  for (int n = 0; n < 16; ++n) colour[n] = {levels[3 * n], levels[3 * n + 1], levels[3 * n + 2]};
  // The kernel hands out its map to anyone, but only a process that may
  // set it can trust it: colours set with ESC ] P never reach it. Setting
  // it to itself also brings a console that had such colours back to
  // the map, so the screen shows what was read.
  by_ioctl_ = set_console_palette(fd_, colour);
  return by_ioctl_;
}

void linux_console::show_colours(const rgb8 now[16], std::string &out) {
  if (by_ioctl_) {
    rgb8 ansi[16];
    for (int a = 0; a < 16; ++a) ansi[vga_to_ansi(a)] = now[a];
    set_console_palette(fd_, ansi);
  }
  if (framebuffer_) out += repaint_sequence;
}

}  // namespace term
