#include "platform/mouse.h"

#include "platform/pc.h"

uint16_t mouse_visible = 0;

namespace {

// Set by a reset that found a driver. Until then show and hide only flip
// the switch: start-up draws its first box before it knows there is a
// driver, and a driver that is not there must never be called.
bool driver_found = false;

const uint8_t mouse_int = 0x33;
const uint16_t vector_offset = 0x33 * 4;

// What the last poll said the buttons were.
uint16_t buttons_shown = 0;

pc_regs call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0, uint16_t bx = 0) {
  pc_regs r = {};
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  // A driver that is not there is never called: a poll then reads no
  // button, and the editor goes on by keyboard.
  if (driver_found || ax == 0) pc_int(mouse_int, &r);
  return r;
}

}  // namespace

uint16_t mouse_reset() {
  if (pc_read_low_word(vector_offset) == 0 && pc_read_low_word(vector_offset + 2) == 0) {
    driver_found = false;
    return 0;
  }
  pc_regs r = call(0);
  mouse_visible = 0;
  buttons_shown = 0;
  // A driver answers AX=FFFFh with its buttons in BX: FFFFh or 2 for two,
  // 3 for three, and 0 for "other than two", which is still a mouse.
  uint16_t found = r.ax == 0 ? 0 : r.bx != 0 ? r.bx : 1;
  driver_found = found != 0;
  return found;
}

void mouse_show() {
  if (mouse_visible != 0) return;
  mouse_visible = 1;
  if (driver_found) call(1);
}

void mouse_hide() {
  if (mouse_visible != 1) return;
  mouse_visible = 0;
  if (driver_found) call(2);
}

void mouse_poll(mouse_state *state) {
  pc_regs r = call(3);
  // A driver with a wheel counts its notches in BH; one without leaves
  // it 0.
  state->wheel = (int8_t)reg_hi(r.bx);
  r.bx = reg_lo(r.bx);
  // The driver counts what each button did since it was last asked (AX=5
  // presses, AX=6 releases), so what the state alone misses is shown a poll
  // late: a click pressed and released between two polls is down for this
  // one, at its press, and up at the next; a release and a press again,
  // up for this one, at the release, and down at the next. Both counts are
  // taken at every poll, so none is left over to tell a later one of what
  // the state has shown since.
  for (uint16_t b = 0; b < 2; ++b) {
    uint16_t bit = (uint16_t)(1u << b);
    pc_regs presses = call(5, 0, 0, b), releases = call(6, 0, 0, b);
    const pc_regs &since = buttons_shown & bit ? releases : presses;
    if (since.bx != 0 && ((buttons_shown ^ r.bx) & bit) == 0) {
      r.bx ^= bit;
      r.cx = since.cx;
      r.dx = since.dx;
    }
  }
  buttons_shown = r.bx;
  state->buttons = r.bx;
  state->col = (uint16_t)(r.cx / 8);
  state->row = (uint16_t)(r.dx / 8);
}

void mouse_set_pos(uint16_t col, uint16_t row) {
  call(4, (uint16_t)(col * 8), (uint16_t)(row * 8));
}

void mouse_confine(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  call(7, (uint16_t)(left * 8), (uint16_t)(right * 8));
  call(8, (uint16_t)(top * 8), (uint16_t)(bottom * 8));
}

void mouse_release() {
  call(7, 0, 639);
  call(8, 0, 199);
}

void mouse_services_reset() {
  mouse_visible = 0;
  buttons_shown = 0;
  driver_found = false;
}
