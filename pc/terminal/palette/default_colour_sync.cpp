#include "pc/terminal/palette/default_colour_sync.h"

namespace term {

void default_colour_sync::start(const terminal_palette &found, bool passthrough) {
  passthrough_ = passthrough;
  for (int k = 0; k < default_colour_count; ++k) {
    told_[k] = found.default_known[k];
    held_[k] = found.default_colour[k];
  }
}

bool default_colour_sync::settled(const emu::machine &pc) const {
  for (int k = 0; k < default_colour_count; ++k) {
    uint8_t w[3];
    if (!pc.default_colour(k, w)) continue;
    if (!told_[k] ? !untold_told_
                  : !ignored_ && (resend_[k] || !(rgb8{w[0], w[1], w[2]} == held_[k])))
      return false;
  }
  return true;
}

void default_colour_sync::update(const emu::machine &pc, std::string &out) {
  std::string sets, passed;
  for (int k = 0; k < default_colour_count; ++k) {
    uint8_t w[3];
    if (!pc.default_colour(k, w)) continue;
    if (!told_[k]) {
      untold_wanted_[k] = true;
      continue;
    }
    rgb8 c = {w[0], w[1], w[2]};
    if (ignored_ || (c == held_[k] && !resend_[k])) continue;
    resend_[k] = false;
    sets += default_colour_set(k, c);
    if (passthrough_) passed += tmux_passthrough(default_colour_set(k, c));
    if (!checked_[k]) {
      checked_[k] = due_[k] = true;
      before_[k] = held_[k];
      after_[k] = c;
      // In tmux with passthrough the terminal outside is asked: the pane
      // may tell a colour of its own, or none.
      if (passthrough_)
        passed += tmux_passthrough(default_colour_query(k));
      else
        sets += default_colour_query(k);
    }
    held_[k] = c;
  }
  // As the sixteen go: what tmux is to pass on goes before what makes it
  // redraw the pane.
  out += passed + sets;
}

void default_colour_sync::resend() {
  for (int k = 0; k < default_colour_count; ++k) resend_[k] = told_[k];
}

bool default_colour_sync::take(const input_event &e) {
  if (e.kind != event_kind::default_colour || e.ansi < 0 || e.ansi >= default_colour_count ||
      !due_[e.ansi])
    return false;
  due_[e.ansi] = false;
  // Its own colour told back, where it was set to another: the set was
  // ignored. A third colour is the set taken the terminal's way.
  if (ignored_ || !(e.colour == before_[e.ansi]) || e.colour == after_[e.ansi]) return false;
  ignored_ = true;
  return true;
}

bool default_colour_sync::awaiting() const {
  for (bool d : due_)
    if (d) return true;
  return false;
}

std::string default_colour_sync::take_untold_notice() {
  static const char *const names[default_colour_count] = {"FG", "BG", "cursor"};
  std::string notice;
  for (int k = 0; k < default_colour_count; ++k)
    if (untold_wanted_[k]) notice += (notice.empty() ? "" : "/") + std::string(names[k]);
  if (notice.empty() || untold_told_) return "";
  untold_told_ = true;
  if (notice == "cursor") notice = "Cursor";
  return notice + " untold: not set";
}

}  // namespace term
