// Code page 437, the character set of the VGA's text font, as Unicode
// look-alikes: for showing the text page on a terminal and in tests.
#ifndef HUEM_PC_EMULATED_CP437_H
#define HUEM_PC_EMULATED_CP437_H

#include <string>

namespace emu {

extern const char32_t cp437_unicode[256];

void append_utf8(std::string &out, char32_t c);

// The code whose glyph is `c`, or -1 when the font has none.
int unicode_to_cp437(char32_t c);

// Text written with the look-alikes, as the codes that show it; a
// character the font lacks (or broken UTF-8) becomes '?'.
std::string utf8_to_cp437(const std::string &utf8);
std::string cp437_to_utf8(const std::string &codes);

}  // namespace emu

#endif
