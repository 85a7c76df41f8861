#ifndef HUEM_EDITOR_PANIC_RESET_H
#define HUEM_EDITOR_PANIC_RESET_H

// F10: the built-in palette and readable frame colours, whatever the user
// has done to the screen.
void panic_reset();

#endif
