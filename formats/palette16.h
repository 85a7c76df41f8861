// The sixteen colours of a terminal, the way every scheme format speaks of
// them: ANSI order (black, red, green, yellow, blue, magenta, cyan, white,
// then the bright eight), 8-bit levels.
#ifndef HUEM_FORMATS_PALETTE16_H
#define HUEM_FORMATS_PALETTE16_H

#include <stdint.h>

#include <optional>

namespace formats {

struct rgb {
  uint8_t r, g, b;
  bool operator==(const rgb &) const = default;
};

struct palette16 {
  rgb colour[16];
  // The terminal's default foreground and background and its cursor
  // colour, where a file gives them.
  std::optional<rgb> foreground, background, cursor;
  bool operator==(const palette16 &) const = default;
};

// What a format that carries these writes: the file's own, else taken
// from the sixteen (the editor's text is attribute 7 on attribute 0, and
// both are the same colours in ANSI order).
inline rgb foreground_of(const palette16 &p) {
  return p.foreground.value_or(p.colour[7]);
}
inline rgb background_of(const palette16 &p) {
  return p.background.value_or(p.colour[0]);
}
inline rgb cursor_of(const palette16 &p) {
  return p.cursor.value_or(p.colour[7]);
}

}  // namespace formats

#endif
