// The keyboard BIOS's key words (scan code high, character low) for what a
// terminal reports: a PC program tells keys apart by these alone.
#ifndef HUEM_PC_TERMINAL_KEY_WORDS_H
#define HUEM_PC_TERMINAL_KEY_WORDS_H

#include <stdint.h>

#include "platform/keyboard.h"

namespace term {

uint16_t function_key(int n);  // F1-F12; 0 for any other n
// Alt with the key that types `c`; 0 where a PC keyboard has no such key.
uint16_t alt_key(char c);
// A control character (0x00-0x1F or 0x7F) as the Ctrl combination or the
// named key that types it.
uint16_t control_key(uint8_t c);
// A printable code page 437 character.
uint16_t character_key(uint8_t code);

}  // namespace term

#endif
