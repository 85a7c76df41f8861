/*
 * Builds plain strings from the page through the machine's const inspectors, so rendering changes
 * no state; a mouse cursor drawn into the page shows up in the attributes.
 */
#include "pc/emulated/render.h"

#include "pc/emulated/cp437.h"

namespace emu {

std::string render_row(const machine &pc, int row) {
  std::string out;
  for (int col = 0; col < columns; ++col) append_utf8(out, cp437_unicode[pc.char_at(col, row)]);
  return out;
}

std::vector<std::string> render_screen(const machine &pc) {
  std::vector<std::string> out;
  for (int row = 0; row < rows; ++row) out.push_back(render_row(pc, row));
  return out;
}

std::string render_attrs(const machine &pc, int row) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (int col = 0; col < columns; ++col) {
    uint8_t a = pc.attr_at(col, row);
    // High nibble first, so attribute 0x1F comes out as "1F".
    out += hex[a >> 4];
    out += hex[a & 15];
  }
  return out;
}

}  // namespace emu
