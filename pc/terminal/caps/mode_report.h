// The terminal modes the editor changes: asked for before it changes them
// (DECRQM), so that the end puts back what the user had, not a fixed
// "off" that would take, say, Alt as ESC away from the shell for good.
#ifndef HUEM_PC_TERMINAL_MODE_REPORT_H
#define HUEM_PC_TERMINAL_MODE_REPORT_H

#include <string>

#include "pc/terminal/input/input_decoder.h"

namespace term {

// What the editor turns on at once: the alternate screen and button-event
// mouse reports in the SGR encoding; with `ask_modes`, the questions (one
// per mode the editor changes) on the way.
std::string take_sequence(bool ask_modes);

// What each mode was before we began, as far as the terminal said.
class mode_states {
 public:
  // Takes a mode report; true when it told something new about one of
  // our modes. Reports of other modes, and "not recognised", change
  // nothing.
  bool take(const input_event &e);
  // What the editor sets only once the terminal has said how it was
  // (Alt as an ESC prefix), as soon as it has; each once.
  std::string due_sets();
  // Puts every mode back as it was reported; where the terminal did not
  // say, as a terminal starts (mouse reports off, the cursor shown, the
  // main screen), but for Alt, which was left alone.
  std::string give_back() const;

 private:
  static const int count = 10;
  int state_[count] = {};  // 0 not said, 1 set, 2 reset
  bool sent_[count] = {};
};

}  // namespace term

#endif
