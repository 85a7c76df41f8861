#ifndef HUEM_EDITOR_PANIC_RESET_H
#define HUEM_EDITOR_PANIC_RESET_H

#include "platform/keyboard.h"

// F10: the built-in palette and readable frame colours, whatever the user
// has done to the screen.
void panic_reset();
// The same colours without the editor drawn again, for a screen of its
// own (Help) that stays in front.
void reset_colours();

// F10, and Alt-P for terminals that keep F10 for their menu: the screens
// and boxes with input loops of their own answer them too.
bool is_panic_key(key_code key);

#endif
