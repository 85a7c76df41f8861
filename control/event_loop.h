// The event loop: keys through the key table, clicks by screen region.
#ifndef HUEM_CONTROL_EVENT_LOOP_H
#define HUEM_CONTROL_EVENT_LOOP_H

#include <stdint.h>

#include "platform/keyboard.h"

// Region codes of hit_region.
const uint16_t region_none = 0;
const uint16_t region_table = 1;
const uint16_t region_commands = 2;
const uint16_t region_wheels = 3;
const uint16_t region_mode_box = 4;

void run_event_loop();
void dispatch_key(key_code key);
void dispatch_click(uint16_t col, uint16_t row);
uint16_t hit_region(uint16_t col, uint16_t row);
void command_click(uint16_t col, uint16_t row);
void switch_wheel_mode();

#endif
