// The mouse driver, spoken to in text cells (the driver counts 8 per cell).
#ifndef HUEM_PLATFORM_MOUSE_H
#define HUEM_PLATFORM_MOUSE_H

#include <stdint.h>

struct mouse_state {
  uint16_t buttons;  // bit 0 left, bit 1 right
  uint16_t col;
  uint16_t row;
  // Notches of the scroll wheel since the last poll, toward the user
  // positive; always 0 from a driver without a wheel.
  int16_t wheel;
};

// 1 while the program has the mouse cursor shown: a switch, not a counter.
extern uint16_t mouse_visible;

// Nonzero (the driver's BX, or 1 where that is 0) when a driver is there;
// leaves its cursor hidden.
uint16_t mouse_reset();
void mouse_show();
void mouse_hide();
void mouse_poll(mouse_state *state);
void mouse_set_pos(uint16_t col, uint16_t row);
void mouse_confine(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom);
void mouse_release();

// Power-on state of this layer: no driver found yet, cursor not shown.
void mouse_services_reset();

#endif
