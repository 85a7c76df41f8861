#include "pc/terminal/input/key_words.h"

#include "pc/emulated/bios_keys.h"

namespace term {

namespace {

const uint8_t digit_row_first = 0x02;  // the 1 key
const uint8_t digit_row_last = 0x0D;   // the = key

uint8_t scan_of(char c) {
  return (uint8_t)(emu::ascii_key(c) >> 8);
}

}  // namespace

uint16_t function_key(int n) {
  static const bios_key f[12] = {keys::f1, keys::f2, keys::f3, keys::f4,  keys::f5,  keys::f6,
                                 keys::f7, keys::f8, keys::f9, keys::f10, keys::f11, keys::f12};
  return n >= 1 && n <= 12 ? f[n - 1] : 0;
}

uint16_t alt_key(char c) {
  uint8_t scan = scan_of(c);
  if (scan == 0) return 0;
  // With Alt the digit row has codes of its own, well above the others.
  if (scan >= digit_row_first && scan <= digit_row_last) return (uint16_t)((scan + 0x76) << 8);
  if (c == ' ') return keys::space;
  return (uint16_t)(scan << 8);
}

uint16_t control_key(uint8_t c) {
  switch (c) {
    case 0x00:
      return keys::ctrl_2;
    case 0x7F:
      return keys::backspace;
    case '\b':
    case '\t':
    case '\r':
    case '\n':
    case 0x1B:
      return emu::ascii_key((char)c);
    default:
      break;
  }
  if (c >= 0x20) return 0;
  // Ctrl-A is 1 with the A key's scan code, and so on up to Ctrl-_.
  return (uint16_t)((scan_of((char)(c + 0x40)) << 8) | c);
}

uint16_t character_key(uint8_t code) {
  if (code < 0x80) return emu::ascii_key((char)code);
  return code;
}

}  // namespace term
