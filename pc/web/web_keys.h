// The keyboard BIOS's key words for a browser's key events: what a PC's
// keyboard would give for the same key.
#ifndef HUEM_PC_WEB_WEB_KEYS_H
#define HUEM_PC_WEB_WEB_KEYS_H

#include <stdint.h>

namespace web {

enum key_modifiers : unsigned {
  key_shift = 1,
  key_ctrl = 2,
  key_alt = 4,
};

// `key` and `code` as a KeyboardEvent has them ("a" / "KeyA", "F10" /
// "F10"); 0 for a key the PC has no word for, which the browser keeps.
uint16_t bios_key_for(const char *key, const char *code, unsigned modifiers);

}  // namespace web

#endif
