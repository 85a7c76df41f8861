// Levels written in hex, as terminals answer them and scheme files keep
// them: the digits, and X's rgb: channels of one to four digits.
#ifndef HUEM_PLATFORM_HEX_LEVELS_H
#define HUEM_PLATFORM_HEX_LEVELS_H

#include <stdint.h>

// 0-15, or -1 for a character that is no hex digit (in either case).
constexpr int hex_digit(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}

// X scales a channel of n digits (1 to 4) to its whole range: "f", "ff"
// and "ffff" are all full, "8" is just above half.
constexpr uint8_t x_channel_level(unsigned value, unsigned digits) {
  unsigned full = (1u << (4 * digits)) - 1;
  return (uint8_t)((value * 255 + full / 2) / full);
}

#endif
