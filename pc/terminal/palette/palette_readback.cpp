#include "pc/terminal/palette/palette_readback.h"

namespace term {

void palette_readback::after_set(int ansi, rgb8 before, rgb8 after, std::string &out) {
  if (!checking_ || ansi < 0 || ansi > 15 || asked_[ansi] || before == after) return;
  asked_[ansi] = true;
  open_.push_back({ansi, before, after});
  ++answers_due_;
  out += colour_query(ansi) + "\x1b[c";
}

readback_verdict palette_readback::settle(readback_verdict v) {
  checking_ = false;
  open_.clear();
  return v;
}

readback_verdict palette_readback::take(const input_event &e) {
  if (e.kind == event_kind::device_attributes && answers_due_ > 0) --answers_due_;
  if (!checking_ || open_.empty()) return readback_verdict::open;
  check &front = open_.front();
  if (e.kind == event_kind::colour && (e.ansi == front.ansi || e.ansi == -1)) {
    if (e.colour == front.after) return settle(readback_verdict::held);
    if (e.colour == front.before) return settle(readback_verdict::ignored);
    // A third colour: the terminal took the change, its own way. It
    // settles nothing either way.
  } else if (e.kind == event_kind::device_attributes) {
    // No answer is no refusal: tmux keeps every colour it is given but
    // tells only some of them. Only the old colour told back says a set
    // was ignored.
    open_.pop_front();
  }
  return readback_verdict::open;
}

}  // namespace term
