// The keyboard: one keystroke at a time, never waiting.
#ifndef HUEM_PLATFORM_KEYBOARD_H
#define HUEM_PLATFORM_KEYBOARD_H

#include <stdint.h>

// A key as the keyboard BIOS hands it over: the scan code in the high
// byte, the character (0 for a key without one) in the low byte. Every
// machine speaks these words, so each key is named here once.
typedef uint16_t bios_key;

namespace keys {
const bios_key esc = 0x011B;
const bios_key backspace = 0x0E08;
const bios_key tab = 0x0F09;
const bios_key shift_tab = 0x0F00;
const bios_key enter = 0x1C0D;
const bios_key space = 0x3920;
const bios_key minus = 0x0C2D;
const bios_key plus = 0x0D2B;  // Shift with the = key
const bios_key keypad_minus = 0x4A2D;
const bios_key keypad_plus = 0x4E2B;

const bios_key up = 0x4800;
const bios_key down = 0x5000;
const bios_key left = 0x4B00;
const bios_key right = 0x4D00;
const bios_key home = 0x4700;
const bios_key end = 0x4F00;
const bios_key page_up = 0x4900;
const bios_key page_down = 0x5100;
const bios_key insert = 0x5200;
const bios_key del = 0x5300;

const bios_key f1 = 0x3B00;
const bios_key f2 = 0x3C00;
const bios_key f3 = 0x3D00;
const bios_key f4 = 0x3E00;
const bios_key f5 = 0x3F00;
const bios_key f6 = 0x4000;
const bios_key f7 = 0x4100;
const bios_key f8 = 0x4200;
const bios_key f9 = 0x4300;
const bios_key f10 = 0x4400;
const bios_key f11 = 0x8500;
const bios_key f12 = 0x8600;

const bios_key alt_c = 0x2E00;
const bios_key alt_h = 0x2300;
const bios_key alt_l = 0x2600;
const bios_key alt_p = 0x1900;
const bios_key alt_q = 0x1000;
const bios_key alt_s = 0x1F00;

// A character typed that code page 437 has not got, from a machine whose
// keyboard has more than the PC's: no scan code of a PC's keyboard is
// 0xFF, so no key is taken for it.
const bios_key unshowable = 0xFF00;

const bios_key ctrl_2 = 0x0300;  // the key with @ on it: character 0
const bios_key ctrl_c = 0x2E03;
const bios_key ctrl_y = 0x1519;
const bios_key ctrl_z = 0x2C1A;
const bios_key ctrl_l = 0x260C;
const bios_key ctrl_q = 0x1011;
const bios_key ctrl_s = 0x1F13;
const bios_key ctrl_t = 0x1414;
}  // namespace keys

// What the editor reads: the character code when nonzero, else 256 + the
// scan code; 0 for no key.
typedef uint16_t key_code;

constexpr key_code key_code_of(bios_key k) {
  return (k & 0xFF) != 0 ? (key_code)(k & 0xFF) : (key_code)(256 + (k >> 8));
}

const key_code key_alt_q = key_code_of(keys::alt_q);
const key_code key_alt_s = key_code_of(keys::alt_s);
const key_code key_alt_h = key_code_of(keys::alt_h);
const key_code key_alt_l = key_code_of(keys::alt_l);
// A second way to the panic reset, for terminals that keep F10 for their menu.
const key_code key_alt_p = key_code_of(keys::alt_p);
const key_code key_f10 = key_code_of(keys::f10);
const key_code key_backspace = key_code_of(keys::backspace);
const key_code key_enter = key_code_of(keys::enter);
const key_code key_esc = key_code_of(keys::esc);
const key_code key_alt_c = key_code_of(keys::alt_c);
const key_code key_up = key_code_of(keys::up);
const key_code key_left = key_code_of(keys::left);
const key_code key_right = key_code_of(keys::right);
const key_code key_down = key_code_of(keys::down);
const key_code key_home = key_code_of(keys::home);
const key_code key_end = key_code_of(keys::end);
const key_code key_delete = key_code_of(keys::del);
const key_code key_unshowable = key_code_of(keys::unshowable);
// The keys that move the keyboard focus and press what it is on.
const key_code key_tab = key_code_of(keys::tab);
const key_code key_shift_tab = key_code_of(keys::shift_tab);
const key_code key_space = key_code_of(keys::space);
const key_code key_plus = key_code_of(keys::plus);    // the = key with Shift, and the keypad's
const key_code key_minus = key_code_of(keys::minus);  // the - key, and the keypad's
const key_code key_page_up = key_code_of(keys::page_up);
const key_code key_page_down = key_code_of(keys::page_down);
const key_code key_f1 = key_code_of(keys::f1);  // help, as in most programs
// Undo and redo, as the control characters they type.
const key_code key_ctrl_y = key_code_of(keys::ctrl_y);
const key_code key_ctrl_z = key_code_of(keys::ctrl_z);
// The Alt commands again, for where Alt reaches the program only as an
// accented letter (tmux in an xterm that sends Alt as the eighth bit):
// Ctrl-Q quit, Ctrl-S save, Ctrl-L load, Ctrl-T the contrast screen.
const key_code key_ctrl_l = key_code_of(keys::ctrl_l);
const key_code key_ctrl_q = key_code_of(keys::ctrl_q);
const key_code key_ctrl_s = key_code_of(keys::ctrl_s);
const key_code key_ctrl_t = key_code_of(keys::ctrl_t);

key_code read_key();

#endif
