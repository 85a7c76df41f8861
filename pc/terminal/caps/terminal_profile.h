// What kind of terminal we are on, as far as drawing and colours go, as
// terminal_caps.h decides it.
#ifndef HUEM_PC_TERMINAL_TERMINAL_PROFILE_H
#define HUEM_PC_TERMINAL_TERMINAL_PROFILE_H

namespace term {

// How colours the palette does not hold are drawn: as the terminal tells
// (COLORTERM, terminfo or its answer), or as the user said with --colour.
enum class colour_choice { told, direct, cube };

struct terminal_profile {
  bool linux_console;  // its own palette sequence and ioctl, no OSC 4
  bool in_tmux;        // tmux answers for itself, not for the terminal outside
  bool utf8;           // the locale's character set

  // COLORTERM or terminfo says 24-bit colour is shown.
  bool direct_colour_named;
  // tmux hands sequences wrapped for it on to the terminal outside.
  bool tmux_passthrough;
  colour_choice chosen_colour;
};

// The sixteen colours of the Linux console `fd` is on, in ANSI order, as
// 8-bit levels (48 bytes). False when they cannot be read.
bool read_console_colours(int fd, unsigned char levels[48]);

}  // namespace term

#endif
