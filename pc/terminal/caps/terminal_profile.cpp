/*
 * Reads the console's palette with one ioctl, straight into the caller's 48 bytes.
 */
#include "pc/terminal/caps/terminal_profile.h"

#include <sys/ioctl.h>

#include <linux/kd.h>

namespace term {

bool read_console_colours(int fd, unsigned char levels[48]) {
  return ioctl(fd, GIO_CMAP, levels) == 0;
}

}  // namespace term
