#include "pc/terminal/caps/mode_report.h"

namespace term {

namespace {

struct taken_mode {
  int mode;
  bool taken_on;  // what the editor sets it to
  bool usual_on;  // what it goes back to where the terminal did not say
  // Changed only once the terminal has said it is off, and then given
  // back; where it does not say it is left alone. A terminal that does
  // not report Alt as ESC may still know the mode, and a reset at the end
  // would change its Alt for the rest of its life.
  bool only_if_reported = false;
  // Asked for only after the alternate screen is on (see take_sequence),
  // so its own state of before cannot be asked: it is taken to be off, as
  // it is at a shell's prompt.
  bool asked = true;
};

// In the order the end gives them back: input modes first, the screen
// last, so that nothing typed meanwhile reaches the shell as a report.
// A terminal keeps one mouse mode and one encoding of reports: setting
// 1002 and 1006 puts out whichever the user had, so those are asked for
// and given back too.
const taken_mode modes[] = {
    {9, false, false},                  // X10 mouse reports
    {1000, false, false},               // press and release reports
    {1002, true, false},                // button-event mouse reports
    {1003, false, false},               // any-event mouse reports
    {1005, false, false},               // in UTF-8
    {1015, false, false},               // in decimal
    {1006, true, false},                // in the SGR encoding
    {1036, true, false, true},          // Alt as an ESC prefix
    {25, false, true},                  // the cursor, hidden while frames are drawn
    {1049, true, false, false, false},  // the alternate screen
};

std::string set_mode(int mode, bool on) {
  return "\x1b[?" + std::to_string(mode) + (on ? "h" : "l");
}

}  // namespace

std::string take_sequence(bool ask_modes) {
  // The alternate screen first, so that nothing else lands on the user's:
  // a terminal that does not parse the questions prints their last
  // letters, and they land on a screen the first frame clears. The other
  // modes are the same on either screen, and are asked for before they
  // are set: the terminal answers in order, so it tells the modes of
  // before.
  std::string out = set_mode(1049, true);
  for (const taken_mode &m : modes)
    if (ask_modes && m.asked) out += "\x1b[?" + std::to_string(m.mode) + "$p";
  for (const taken_mode &m : modes)
    if (m.taken_on && !m.only_if_reported && m.mode != 1049) out += set_mode(m.mode, true);
  return out;
}

std::string mode_states::due_sets() {
  std::string out;
  for (int k = 0; k < count; ++k)
    if (modes[k].only_if_reported && !sent_[k] && state_[k] == (modes[k].taken_on ? 2 : 1)) {
      sent_[k] = true;
      out += set_mode(modes[k].mode, modes[k].taken_on);
    }
  return out;
}

bool mode_states::take(const input_event &e) {
  static_assert(sizeof modes / sizeof modes[0] == count);
  if (e.kind != event_kind::mode_report) return false;
  // 3 and 4 are "permanently" set and reset: as good as set and reset.
  int said = e.mode_state == 1 || e.mode_state == 3   ? 1
             : e.mode_state == 2 || e.mode_state == 4 ? 2
                                                      : 0;
  if (said == 0) return false;
  for (int k = 0; k < count; ++k)
    if (modes[k].mode == e.mode && modes[k].asked && state_[k] != said) {
      state_[k] = said;
      return true;
    }
  return false;
}

std::string mode_states::give_back() const {
  // The colours go back to the default before the cursor comes back.
  std::string out = "\x1b[0m";
  // Every mode is put out before any is put back on: putting out a mouse
  // mode puts out the one that is on, whichever that is.
  for (bool on : {false, true})
    for (int k = 0; k < count; ++k) {
      const taken_mode &m = modes[k];
      if (m.only_if_reported && state_[k] == 0) continue;
      if ((state_[k] == 0 ? m.usual_on : state_[k] == 1) == on) out += set_mode(m.mode, on);
    }
  return out;
}

}  // namespace term
