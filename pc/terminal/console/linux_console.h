// The Linux console's own ways: a palette the kernel keeps, framebuffers
// that keep the old colours in their pixels, and a character set of its
// own choosing.
#ifndef HUEM_PC_TERMINAL_LINUX_CONSOLE_H
#define HUEM_PC_TERMINAL_LINUX_CONSOLE_H

#include <string>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// Whether `fd` is one of the virtual consoles (/dev/tty1 and on), not a
// terminal that only calls itself linux (a login from a console over the
// network, say).
bool on_virtual_console(int fd);

// Whether the console on `fd` takes UTF-8. The keyboard's mode tells, as
// the console's own tools switch both together; `otherwise` where it
// cannot tell.
bool console_takes_utf8(int fd, bool otherwise);

// Sets the sixteen colours (ANSI order) where the kernel keeps them, so
// that the next program to read them finds them. False where this process
// may not.
bool set_console_palette(int fd, const rgb8 colour[16]);

// After colours were set on the console `fd` by others' means: brings them
// onto every cell where a framebuffer draws it.
void repaint_console(int fd);

class linux_console {
 public:
  explicit linux_console(int fd);

  // Reads the sixteen colours (ANSI order) where the kernel keeps them,
  // when HUEM may set them there as well; then every change goes there.
  // False where it may not: then they are set with ESC ] P, which changes
  // only what the screen shows, and what it shows is not known.
  bool take_palette(rgb8 colour[16]);

  // The attributes' colours (`now`, by attribute) changed: sets them where
  // the kernel keeps them, if it may, and brings them onto every cell of
  // a framebuffer console, which would show them only where it draws next.
  void show_colours(const rgb8 now[16], std::string &out);

  bool framebuffer() const { return framebuffer_; }

 private:
  int fd_;
  bool by_ioctl_ = false;
  bool framebuffer_;
};

}  // namespace term

#endif
