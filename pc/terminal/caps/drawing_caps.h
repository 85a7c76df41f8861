// What a terminal can do that saves bytes when drawing, as far as the
// frame encoder goes: each is used only where the terminal is known to
// have it. terminal_caps.h decides them.
#ifndef HUEM_PC_TERMINAL_DRAWING_CAPS_H
#define HUEM_PC_TERMINAL_DRAWING_CAPS_H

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

}  // namespace term

#endif
