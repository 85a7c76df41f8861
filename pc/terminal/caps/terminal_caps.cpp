#include "pc/terminal/caps/drawing_caps.h"

#include "pc/terminal/caps/terminfo_entry.h"

namespace term {

drawing_caps caps_from_terminfo(const char *name) {
  drawing_caps caps;
  if (!name || !*name) return caps;
  terminfo::entry e = terminfo::read_entry(name);
  caps.erase_with_background = e.bce;
  caps.erase_characters = e.ech == "\x1b[%p1%dX";
  caps.repeat = caps.repeat_multibyte = e.rep == "%p1%c\x1b[%p2%{1}%-%db";
  caps.cursor_style = e.ss == "\x1b[%p1%d q";
  return caps;
}

drawing_caps detect_drawing_caps(const terminal_profile &profile, const char *term) {
  drawing_caps caps;
  if (profile.in_tmux) {
    // tmux's own entries say none of these, but it erases with the
    // background and repeats single-byte characters (not others).
    caps.erase_with_background = caps.erase_characters = caps.repeat = true;
    // It keeps a style for each pane and passes it on to the terminal.
    caps.cursor_style = true;
    return caps;
  }
  if (profile.linux_console) {
    // The console erases with the current colours and knows ECH, but has
    // no REP, whatever TERM was set to.
    caps.erase_with_background = caps.erase_characters = true;
    return caps;
  }
  return caps_from_terminfo(term);
}

}  // namespace term
