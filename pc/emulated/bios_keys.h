// Keys as the keyboard BIOS hands them over: the scan code in the high
// byte, the character (0 for a key without one) in the low byte.
#ifndef HUEM_PC_EMULATED_BIOS_KEYS_H
#define HUEM_PC_EMULATED_BIOS_KEYS_H

#include <stdint.h>

namespace emu {

namespace keys {
constexpr uint16_t alt_q = 0x1000;
constexpr uint16_t alt_s = 0x1F00;
constexpr uint16_t alt_h = 0x2300;
constexpr uint16_t alt_l = 0x2600;
constexpr uint16_t alt_p = 0x1900;
constexpr uint16_t f10 = 0x4400;
constexpr uint16_t esc = 0x011B;
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t backspace = 0x0E08;
constexpr uint16_t tab = 0x0F09;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t right = 0x4D00;
constexpr uint16_t up = 0x4800;
constexpr uint16_t down = 0x5000;
constexpr uint16_t home = 0x4700;
constexpr uint16_t end = 0x4F00;
constexpr uint16_t del = 0x5300;
constexpr uint16_t alt_c = 0x2E00;
// Undo and redo.
constexpr uint16_t ctrl_z = 0x2C1A;
constexpr uint16_t ctrl_y = 0x1519;
}  // namespace keys

// The key word a US keyboard gives for `c`: letters, digits, punctuation,
// space, and Enter, Tab, Backspace and Esc for their control characters.
// A character no key types comes with scan code 0.
uint16_t ascii_key(char c);

}  // namespace emu

#endif
