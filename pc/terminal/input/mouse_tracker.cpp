#include "pc/terminal/input/mouse_tracker.h"

namespace term {

namespace {

bool on_page(int col, int row) {
  return col >= 0 && col < emu::columns && row >= 0 && row < emu::rows;
}

// Up, away from the user, is the driver's negative count.
int notches_of(const input_event &e) {
  return e.action == mouse_action::wheel_up ? -1 : e.action == mouse_action::wheel_down ? 1 : 0;
}

}  // namespace

void mouse_tracker::apply(const input_event &e, emu::machine &pc, bool page_shown) {
  if (e.kind != event_kind::mouse) return;
  int dx = e.col - last_col_, dy = e.row - last_row_;
  last_col_ = e.col;
  last_row_ = e.row;
  if (held_ != 0) {
    if (dx != 0 || dy != 0) pc.move_mouse(pc.mouse_col() + dx, pc.mouse_row() + dy);
  } else if (page_shown && on_page(e.col, e.row)) {
    pc.move_mouse(e.col, e.row);
  } else if (e.action == mouse_action::press || notches_of(e) != 0) {
    // Beside the page (or with no page shown) a press or a notch would
    // act on a cell the pointer is not over.
    return;
  }
  if (notches_of(e) != 0) pc.turn_wheel(notches_of(e));
  if (e.action == mouse_action::press) held_ |= e.button;
  if (e.action == mouse_action::release) held_ = e.button ? (uint16_t)(held_ & ~e.button) : 0;
  pc.set_buttons(held_);
}

}  // namespace term
