// The event loop: keys through the key table, clicks by screen region.
#ifndef HUEM_CONTROL_EVENT_LOOP_H
#define HUEM_CONTROL_EVENT_LOOP_H

#include <stdint.h>

#include "platform/keyboard.h"

void run_event_loop();
void dispatch_key(key_code key);
void dispatch_click(uint16_t col, uint16_t row);

#endif
