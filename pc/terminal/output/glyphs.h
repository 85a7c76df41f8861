// What the terminal is sent for each code page 437 character: its Unicode
// look-alike, or where the locale is not UTF-8 an ASCII one.
#ifndef HUEM_PC_TERMINAL_GLYPHS_H
#define HUEM_PC_TERMINAL_GLYPHS_H

#include <stdint.h>

#include <string>

namespace term {

// The closest printable ASCII character; '?' where there is none.
char ascii_look_alike(uint8_t code);

class glyph_table {
 public:
  explicit glyph_table(bool utf8);
  const std::string &operator[](uint8_t code) const { return text_[code]; }

 private:
  std::string text_[256];
};

}  // namespace term

#endif
