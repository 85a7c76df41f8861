// The commands the event loop dispatches to.
#ifndef HUEM_EDITOR_COMMANDS_H
#define HUEM_EDITOR_COMMANDS_H

#include <stdint.h>

void table_click(uint16_t col, uint16_t row);    // the attribute table
void wheel_click(uint16_t col, uint16_t row);    // the thumbwheel rows
void command_click(uint16_t col, uint16_t row);  // the command buttons
void switch_wheel_mode();                        // the mode box: HSI to RGB and back
void help_button();  // Help by its button, which waits for the press to end
void help_command();
void contrast_command();
void load_command();
void save_command();
void quit_command();
void undo_command();  // Ctrl-Z: the last change of a colour taken back
void redo_command();  // Ctrl-Y: the last change undone made again

#endif
