// The commands the event loop dispatches to.
#ifndef HUEM_EDITOR_COMMANDS_H
#define HUEM_EDITOR_COMMANDS_H

#include <stdint.h>

void table_click(uint16_t col, uint16_t row);  // the attribute table
void wheel_click(uint16_t col, uint16_t row);  // the thumbwheel rows
void help_command();
void contrast_command();
void load_command();
void save_command();

#endif
