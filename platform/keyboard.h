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
const key_code key_backspace = 8;
const key_code key_enter = 13;
const key_code key_esc = 27;
const key_code key_alt_c = 302;
const key_code key_up = 328;
const key_code key_left = 331;
const key_code key_right = 333;
const key_code key_down = 336;
// The keys that move the keyboard focus and press what it is on.
const key_code key_tab = 9;
const key_code key_shift_tab = 271;
const key_code key_space = 32;
const key_code key_plus = 43;   // the = key with Shift, and the keypad's
const key_code key_minus = 45;  // the - key, and the keypad's
const key_code key_home = 327;
const key_code key_end = 335;
const key_code key_page_up = 329;
const key_code key_page_down = 337;
const key_code key_f1 = 315;  // help, as in most programs

key_code read_key();

#endif
