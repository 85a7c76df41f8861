#include "editor/commands.h"

// The thumbwheels come next.
void wheel_click(uint16_t, uint16_t) {}
