// What can be known of the terminal, and the one place that decides from
// it. Each fact is learned before anything is sent to the terminal (from
// its device, the environment, its terminfo entry and tmux); what the
// terminal answers later (palette_probe.h) is decided on here too. The
// decisions are the profile (terminal_profile.h), the drawing
// capabilities (drawing_caps.h) and how computed colour is sent.
#ifndef HUEM_PC_TERMINAL_CAPS_TERMINAL_CAPS_H
#define HUEM_PC_TERMINAL_CAPS_TERMINAL_CAPS_H

#include "pc/terminal/caps/drawing_caps.h"
#include "pc/terminal/caps/terminal_profile.h"

namespace term {

// What there is to know before asking the terminal, and where from.
struct terminal_facts {
  bool console_device = false;    // the descriptor answers KDGKBTYPE: a virtual console
  bool term_names_linux = false;  // TERM=linux
  bool in_tmux = false;           // TMUX is set
  bool utf8 = false;              // the locale's character set
  bool colorterm_direct = false;  // COLORTERM says truecolor or 24bit
  bool terminfo_direct = false;   // TERM's terminfo entry: RGB, or the older Tc
  bool tmux_passthrough = false;  // tmux's allow-passthrough, asked of it in tmux only
};

terminal_facts learn_terminal(int fd);

// The profile decided from the facts of `fd`'s terminal.
terminal_profile detect_terminal(int fd);
terminal_profile decide_profile(const terminal_facts &facts);
// Only whether `fd` is the Linux console: cheaper than all of the above.
bool on_linux_console(int fd);

// COLORTERM naming 24-bit colour, or the terminfo entry of `term_name`
// saying so.
bool direct_colour_named(const char *colorterm, const char *term_name);

// From the terminfo entry for `term` (read through libtinfo); nothing for
// a terminal it does not know. A capability counts only where its string
// is the sequence the encoder sends.
drawing_caps caps_from_terminfo(const char *term);

// For the terminal `profile` describes, `TERM` naming its entry: the
// Linux console and tmux by what they do whatever TERM says, the others
// by their terminfo entry.
drawing_caps detect_drawing_caps(const terminal_profile &profile, const char *term);

// Computed colour in 24 bits, or as the nearest of the 256 colours: as
// the user chose with --colour, else as the environment or terminfo said
// (the profile) or the terminal answered (`answered_direct`).
bool draws_direct_colour(const terminal_profile &profile, bool answered_direct);

}  // namespace term

#endif
