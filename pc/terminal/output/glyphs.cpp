#include "pc/terminal/output/glyphs.h"

#include "pc/emulated/cp437.h"

namespace term {

namespace {

struct look_alike {
  uint8_t code;
  char ascii;
};

// The frame, the shades of the wheels and the markers must stay readable;
// arrows and bullets are cheap to add.
const look_alike look_alikes[] = {
    {0x00, ' '}, {0x07, 'o'}, {0x09, 'o'}, {0x10, '>'}, {0x11, '<'}, {0x18, '^'}, {0x19, 'v'},
    {0x1A, '>'}, {0x1B, '<'}, {0x1E, '^'}, {0x1F, 'v'}, {0x7F, '^'}, {0xB0, '.'}, {0xB1, ':'},
    {0xB2, '#'}, {0xB3, '|'}, {0xBA, '|'}, {0xC4, '-'}, {0xCD, '-'}, {0xDB, '#'}, {0xDC, '#'},
    {0xDD, '#'}, {0xDE, '#'}, {0xDF, '#'}, {0xF0, '='}, {0xF1, '+'}, {0xF8, 'o'}, {0xF9, '.'},
    {0xFA, '.'}, {0xFE, '*'}, {0xFF, ' '},
};

const uint8_t first_box = 0xB3;
const uint8_t last_box = 0xDA;

}  // namespace

char ascii_look_alike(uint8_t code) {
  for (const look_alike &l : look_alikes)
    if (l.code == code) return l.ascii;
  if (code >= 0x20 && code < 0x7F) return (char)code;
  // Every other line drawing character is a corner, a tee or a cross.
  if (code >= first_box && code <= last_box) return '+';
  return '?';
}

glyph_table::glyph_table(bool utf8) {
  for (int code = 0; code < 256; ++code) {
    if (utf8)
      emu::append_utf8(text_[code], emu::cp437_unicode[code]);
    else
      text_[code] = ascii_look_alike((uint8_t)code);
  }
}

}  // namespace term
