// INT 33h: a mouse driver on the 640x200 virtual screen of 80x25 text mode,
// with its software text cursor drawn into the page.
#include <algorithm>
#include <tuple>
#include <utility>

#include "pc/emulated/emulated_pc.h"

namespace emu {

namespace {

const int screen_width = 640;
const int screen_height = 200;
const int cell_size = 8;
const uint16_t vector_address = 0x33 * 4;
// Any nonzero far address: the program only asks whether a driver is there.
const uint16_t driver_offset = 0x0123;
const uint16_t driver_segment = 0xC800;

// The driver takes coordinates as signed words, and keeps its limits on
// the virtual screen so the cursor's cell is always in the page.
std::pair<int, int> screen_range(uint16_t a, uint16_t b, int size) {
  int lo = std::clamp<int>((int16_t)a, 0, size - 1);
  int hi = std::clamp<int>((int16_t)b, 0, size - 1);
  if (lo > hi) std::swap(lo, hi);
  return {lo, hi};
}

}  // namespace

void machine::set_mouse_installed(bool installed) {
  if (installed == mouse_installed_) return;
  remove_mouse_cursor();
  mouse_installed_ = installed;
  // A driver loaded afresh starts as after its own reset.
  reset_driver_state();
  uint16_t offset = installed ? driver_offset : 0;
  uint16_t segment = installed ? driver_segment : 0;
  low_memory_[vector_address] = reg_lo(offset);
  low_memory_[vector_address + 1] = reg_hi(offset);
  low_memory_[vector_address + 2] = reg_lo(segment);
  low_memory_[vector_address + 3] = reg_hi(segment);
}

void machine::set_mouse_reset_buttons(uint16_t bx) {
  reset_buttons_ = bx;
}

void machine::move_mouse(int col, int row) {
  mouse_x_ = col * cell_size;
  mouse_y_ = row * cell_size;
  clamp_mouse();
  update_mouse_cursor();
}

void machine::set_buttons(uint16_t buttons) {
  for (int b = 0; b < 3; ++b) {
    uint16_t bit = (uint16_t)(1u << b);
    if ((buttons ^ buttons_) & bit) {
      button_count &c = buttons & bit ? presses_[b] : releases_[b];
      if (c.count != 0xFFFF) ++c.count;
      c.x = mouse_x_;
      c.y = mouse_y_;
    }
  }
  buttons_ = buttons;
}

void machine::turn_wheel(int notches) {
  wheel_ += notches;
}

void machine::mouse_driver(pc_regs *r) {
  if (!mouse_installed_) {
    // On a real PC the empty vector sends the call to address 0 and worse.
    ++faults_;
    return;
  }
  switch (r->ax) {
    case 0:
      reset_driver_state();
      update_mouse_cursor();
      r->ax = 0xFFFF;
      r->bx = reset_buttons_;
      return;
    case 1:
      // A counter, not a switch: every hide needs its own show.
      if (hide_count_ < 0) ++hide_count_;
      update_mouse_cursor();
      return;
    case 2:
      --hide_count_;
      update_mouse_cursor();
      return;
    case 3:
      ask_input(input_check::mouse_poll);
      {
        // A byte holds what it can; the rest waits for the next poll.
        int told = std::clamp(wheel_, -128, 127);
        wheel_ -= told;
        r->bx = reg_make((uint8_t)(int8_t)told, reg_lo(buttons_));
      }
      // In text mode the driver reports the corner of the cursor's cell.
      r->cx = (uint16_t)(mouse_x_ & ~(cell_size - 1));
      r->dx = (uint16_t)(mouse_y_ & ~(cell_size - 1));
      ++polls_;
      return;
    case 5:
    case 6: {
      // BX names the button; the answer is the buttons now, and that
      // button's count since the last call, which starts again, with
      // where its last press or release was.
      bool press = r->ax == 5;
      r->ax = buttons_;
      if (r->bx > 2) {
        r->bx = r->cx = r->dx = 0;
        return;
      }
      button_count &c = (press ? presses_ : releases_)[r->bx];
      r->bx = c.count;
      r->cx = (uint16_t)(c.x & ~(cell_size - 1));
      r->dx = (uint16_t)(c.y & ~(cell_size - 1));
      c.count = 0;
      return;
    }
    case 4:
      mouse_x_ = (int16_t)r->cx;
      mouse_y_ = (int16_t)r->dx;
      clamp_mouse();
      update_mouse_cursor();
      return;
    case 7:
      std::tie(min_x_, max_x_) = screen_range(r->cx, r->dx, screen_width);
      clamp_mouse();
      update_mouse_cursor();
      return;
    case 8:
      std::tie(min_y_, max_y_) = screen_range(r->cx, r->dx, screen_height);
      clamp_mouse();
      update_mouse_cursor();
      return;
    default:
      return;
  }
}

// Cursor hidden, at the centre, free to go anywhere: as a reset leaves it.
void machine::reset_driver_state() {
  hide_count_ = -1;
  mouse_x_ = screen_width / 2;
  mouse_y_ = screen_height / 2;
  min_x_ = 0;
  max_x_ = screen_width - 1;
  min_y_ = 0;
  max_y_ = screen_height - 1;
  for (int b = 0; b < 3; ++b) presses_[b] = releases_[b] = {0, 0, 0};
  wheel_ = 0;
}

void machine::clamp_mouse() {
  mouse_x_ = std::clamp(mouse_x_, min_x_, max_x_);
  mouse_y_ = std::clamp(mouse_y_, min_y_, max_y_);
}

void machine::update_mouse_cursor() {
  uint16_t offset = (uint16_t)(mouse_row() * columns * 2 + mouse_col() * 2);
  if (cursor_drawn_ && (!mouse_cursor_shown() || offset != cursor_offset_)) remove_mouse_cursor();
  if (mouse_cursor_shown() && cursor_wanted_ && !cursor_drawn_) draw_mouse_cursor();
}

void machine::set_mouse_cursor_drawn(bool drawn) {
  cursor_wanted_ = drawn;
  if (!drawn) remove_mouse_cursor();
  update_mouse_cursor();
}

void machine::draw_mouse_cursor() {
  cursor_offset_ = (uint16_t)(mouse_row() * columns * 2 + mouse_col() * 2);
  cursor_saved_ = read_cell(cursor_offset_);
  write_cell(cursor_offset_, (uint16_t)((cursor_saved_ & cursor_screen_mask) ^ cursor_cursor_mask));
  cursor_drawn_ = true;
}

// Puts back the word saved when the cursor was drawn, whatever the program
// has written there since: a driver does not watch the page, which is why
// drawing under a shown cursor leaves a stale cell behind.
void machine::remove_mouse_cursor() {
  if (!cursor_drawn_) return;
  write_cell(cursor_offset_, cursor_saved_);
  cursor_drawn_ = false;
}

}  // namespace emu
