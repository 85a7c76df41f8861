// What a terminal can do that saves bytes when drawing, as far as the
// frame encoder goes: each is used only where the terminal is known to
// have it.
#ifndef HUEM_PC_TERMINAL_DRAWING_CAPS_H
#define HUEM_PC_TERMINAL_DRAWING_CAPS_H

#include "pc/terminal/caps/terminal_profile.h"

namespace term {

struct drawing_caps {
  // Erased cells take the current background, so clearing (ED, EL, ECH)
  // can stand in for drawing blanks.
  bool erase_with_background = false;
  bool erase_characters = false;  // ECH, CSI n X
  // REP, CSI n b: the preceding character again, n times.
  bool repeat = false;
  // ...for characters of more than one byte as well, as the standard and
  // xterm have it; some repeat single-byte characters only.
  bool repeat_multibyte = false;
  // DECSCUSR, CSI n SP q: the cursor drawn as a block or an underline.
  bool cursor_style = false;
};

// From the terminfo entry for `term` (read through libtinfo); nothing for
// a terminal it does not know. A capability counts only where its string
// is the sequence the encoder sends.
drawing_caps caps_from_terminfo(const char *term);

// For the terminal `profile` describes, `TERM` naming its entry: the
// Linux console and tmux by what they do whatever TERM says, the others
// by their terminfo entry.
drawing_caps detect_drawing_caps(const terminal_profile &profile, const char *term);

}  // namespace term

#endif
