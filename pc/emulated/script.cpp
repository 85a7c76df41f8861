#include "pc/emulated/script.h"

#include <utility>

namespace emu {

script &script::add(action what, uint16_t value, int col, int row) {
  events_.push_back({now_, what, value, col, row, nullptr});
  return *this;
}

script &script::key(uint16_t bios_key) {
  return add(action::key, bios_key);
}

script &script::keys(const char *ascii) {
  for (; *ascii; ++ascii) key(ascii_key(*ascii));
  return *this;
}

script &script::move(int col, int row) {
  return add(action::move, 0, col, row);
}

script &script::press(uint16_t buttons) {
  return add(action::press, buttons);
}

script &script::press_at(int col, int row, uint16_t buttons) {
  return move(col, row).press(buttons);
}

script &script::release() {
  return add(action::release, 0);
}

script &script::turn_wheel(int notches) {
  return add(action::wheel, (uint16_t)(int16_t)notches);
}

script &script::call(std::function<void()> step) {
  add(action::call, 0);
  events_.back().step = std::move(step);
  return *this;
}

script &script::wait(unsigned polls) {
  now_ += polls;
  return *this;
}

script &script::click(int col, int row, uint16_t buttons) {
  return press_at(col, row, buttons).wait(1).release().wait(1);
}

void script::on_input_check(machine &pc, input_check) {
  if (pc.polls() > poll_limit_) {
    ask_to_quit(pc);
    return;
  }
  for (; next_ < events_.size() && events_[next_].at <= pc.polls(); ++next_) {
    const event &e = events_[next_];
    switch (e.what) {
      case action::key:
        pc.push_key(e.value);
        break;
      case action::move:
        pc.move_mouse(e.col, e.row);
        break;
      case action::press:
        pc.set_buttons(pc.mouse_buttons() | e.value);
        break;
      case action::release:
        pc.set_buttons(0);
        break;
      case action::wheel:
        pc.turn_wheel((int16_t)e.value);
        break;
      case action::call: {
        // A copy, since a step that adds to the script may move the events.
        std::function<void()> step = e.step;
        step();
        break;
      }
    }
  }
}

// Esc closes whatever dialog is open, then Alt-Q leaves the editor. They
// are offered again each time the queue runs dry, so a loop that never
// reads keys does not fill it without end.
void script::ask_to_quit(machine &pc) {
  overran_ = true;
  pc.set_buttons(0);
  if (pc.keys_waiting() != 0) return;
  pc.push_key(keys::esc);
  pc.push_key(keys::alt_q);
}

}  // namespace emu
