#include "pc/web/web_pc.h"

#include <emscripten.h>

#include <algorithm>

#include "pc/web/page_calls.h"

namespace web {

namespace {

// Checks that found nothing to do before the program counts as idle: the
// editor asks the keyboard and then the mouse in each pass of its loop.
const unsigned idle_after_checks = 2;
// How long a busy program keeps the browser waiting at most, in ms: a
// frame, so what it draws is shown and what the user does reaches it.
const double busy_turn_ms = 12;
// Idle, the program waits for the user; it looks again after this long
// (ms) all the same, as the terminal machine does.
const int idle_wait_ms = 1000;

}  // namespace

web_pc &the_web_pc() {
  static web_pc pc;
  return pc;
}

void web_pc::take_key(uint16_t bios_key) {
  keys_.push_back(bios_key);
}

void web_pc::take_pointer(int col, int row, uint16_t buttons) {
  // Moves with no change of the buttons between them are the last one's:
  // the driver shows only where the pointer is at each poll.
  // The first one queued may be a press or release itself: kept.
  size_t n = pointer_.size();
  if (n >= 2 && pointer_[n - 1].buttons == buttons && pointer_[n - 2].buttons == buttons &&
      pointer_[n - 1].wheel == 0) {
    pointer_.back().col = col;
    pointer_.back().row = row;
    return;
  }
  pointer_.push_back({col, row, buttons, 0});
}

void web_pc::take_wheel(int col, int row, int notches) {
  uint16_t buttons = pointer_.empty() ? held_ : pointer_.back().buttons;
  pointer_.push_back({col, row, buttons, notches});
}

void web_pc::draw(emu::machine &pc) {
  int cursor[4] = {pc.cursor_col(), pc.cursor_row(), pc.cursor_start(), pc.cursor_end()};
  bool same = drawn_ && pc.page_generation() == page_generation_ &&
              pc.colour_generation() == colour_generation_ && pc.background_blink() == blink_ &&
              std::equal(cursor, cursor + 4, cursor_);
  if (same) return;
  uint32_t rows = 0;
  for (int row = 0; row < emu::rows; ++row)
    if (!drawn_ || pc.row_generation(row) > page_generation_) rows |= 1u << row;
  drawn_ = true;
  page_generation_ = pc.page_generation();
  colour_generation_ = pc.colour_generation();
  blink_ = pc.background_blink();
  std::copy(cursor, cursor + 4, cursor_);
  huem_page_draw(pc.page(), pc.dac(), pc.palette_registers(), blink_ ? 1 : 0, cursor[0], cursor[1],
                 cursor[2], cursor[3], rows);
  // A save the program made shows on its screen: that is when to look.
  saved_.offer_changed();
}

// Keys go to the BIOS as they came. The pointer reaches the driver at the
// polls, one change of the buttons a poll, so a press, a drag and a
// release come to the program in their order and each where it was.
bool web_pc::hand_over(emu::machine &pc, emu::input_check kind) {
  bool any = !keys_.empty();
  for (uint16_t k : keys_) pc.push_key(k);
  keys_.clear();
  if (kind != emu::input_check::mouse_poll || pointer_.empty()) return any;
  pointer_state p = pointer_.front();
  pointer_.pop_front();
  pc.move_mouse(p.col, p.row);
  pc.set_buttons(p.buttons);
  held_ = p.buttons;
  if (p.wheel != 0) pc.turn_wheel(p.wheel);
  return true;
}

// The browser's turn: the frame drawn is shown, and what the user did
// since is queued.
void web_pc::take_turn(emu::machine &pc) {
  bool work_waiting =
      !keys_.empty() || !pointer_.empty() || pc.keys_waiting() != 0 || pc.notice_waiting();
  double now = emscripten_get_now();
  if (empty_checks_ >= idle_after_checks && !work_waiting) {
    huem_page_wait(idle_wait_ms);
  } else if (now - last_turn_ >= busy_turn_ms) {
    huem_page_wait(0);
  } else {
    return;
  }
  last_turn_ = emscripten_get_now();
}

void web_pc::on_input_check(emu::machine &pc, emu::input_check kind) {
  draw(pc);
  take_turn(pc);
  empty_checks_ = hand_over(pc, kind) ? 0 : empty_checks_ + 1;
  // The BIOS read waits for a key; so does this, idling the same way.
  while (kind == emu::input_check::key_read && pc.keys_waiting() == 0) {
    draw(pc);
    huem_page_wait(idle_wait_ms);
    hand_over(pc, kind);
  }
}

}  // namespace web
