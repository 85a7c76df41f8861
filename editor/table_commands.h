// The attribute table's buttons. Row r is attribute r for 0-15 and the
// All row for 16; each button reads its sense (left or right) from the
// mouse record the event loop has just filled.
#ifndef HUEM_EDITOR_TABLE_COMMANDS_H
#define HUEM_EDITOR_TABLE_COMMANDS_H

#include <stdint.h>

const uint16_t all_row = 16;

// The components of a DAC entry, in its order.
enum component_id : uint16_t { component_red, component_green, component_blue, component_count };
// Whether a click on a component selects its row: not when Int moves the
// components one by one.
enum row_selection : uint16_t { keeps_selection = 0, selects_row = 1 };

void step_click();
void component_click(uint16_t r, uint16_t component, row_selection selection);
// Only the sign of direction counts; first..last are attributes, walked upward.
void adjust_component(uint16_t component, int16_t direction, uint16_t first, uint16_t last);
void intensity_click(uint16_t r);
void reset_click(uint16_t r);
void fg_click(uint16_t r);
void bg_click(uint16_t r);
void attr_number_click(uint16_t r);

#endif
