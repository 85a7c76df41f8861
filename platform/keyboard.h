// The keyboard: one keystroke at a time, never waiting.
#ifndef HUEM_PLATFORM_KEYBOARD_H
#define HUEM_PLATFORM_KEYBOARD_H

#include <stdint.h>

// The character code when nonzero, else 256 + the scan code; 0 for no key.
typedef uint16_t key_code;

const key_code key_alt_q = 272;
const key_code key_alt_s = 287;
const key_code key_alt_h = 291;
const key_code key_alt_l = 294;
// A second way to the panic reset, for terminals that keep F10 for their menu.
const key_code key_alt_p = 281;
const key_code key_f10 = 324;
// Undo and redo, as the control characters they type.
const key_code key_ctrl_y = 25;
const key_code key_ctrl_z = 26;
const key_code key_backspace = 8;
const key_code key_enter = 13;
const key_code key_esc = 27;
const key_code key_alt_c = 302;
const key_code key_up = 328;
const key_code key_left = 331;
const key_code key_right = 333;
const key_code key_down = 336;

key_code read_key();

#endif
