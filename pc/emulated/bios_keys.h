// The emulated keyboard's US layout: which key types which character. The
// key words themselves are the core's (platform/keyboard.h).
#ifndef HUEM_PC_EMULATED_BIOS_KEYS_H
#define HUEM_PC_EMULATED_BIOS_KEYS_H

#include <stdint.h>

#include "platform/keyboard.h"

namespace emu {

// The key word a US keyboard gives for `c`: letters, digits, punctuation,
// space, and Enter, Tab, Backspace and Esc for their control characters.
// A character no key types comes with scan code 0.
uint16_t ascii_key(char c);

}  // namespace emu

#endif
