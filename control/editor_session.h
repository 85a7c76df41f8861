// The editor's start-up and shutdown: the checks, and the user's screen and
// text cursor saved and given back.
#ifndef HUEM_CONTROL_EDITOR_SESSION_H
#define HUEM_CONTROL_EDITOR_SESSION_H

#include <stdint.h>

#include "platform/text_screen.h"

const uint16_t startup_ready = 0;
const uint16_t startup_failed = 1;  // the screen and cursor must be put back, then it is told why
const uint16_t startup_no_vga = 2;  // nothing was changed, and it is told why

extern saved_region *saved_screen;

uint16_t editor_startup();
void editor_shutdown(uint16_t mouse_found);

// Power-on state of this layer.
void editor_session_reset();

#endif
