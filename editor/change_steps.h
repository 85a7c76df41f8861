// The editor's commands that change colours mark where each begins and
// ends, so that undo takes back one command (a whole drag, the All row, a
// load) at a time and can say which.
#ifndef HUEM_EDITOR_CHANGE_STEPS_H
#define HUEM_EDITOR_CHANGE_STEPS_H

#include <stdint.h>

enum change_kind : uint8_t { change_step, change_reset, change_wheel, change_load, change_panic };

// attr is the attribute changed, or 16 for the All row.
void begin_change(change_kind kind, uint16_t attr);
void end_change();

#endif
