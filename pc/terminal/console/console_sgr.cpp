/*
 * Builds SGR parameters from a VGA colour's ANSI number.
 */
#include "pc/terminal/console/console_sgr.h"

#include "platform/colour_levels.h"

namespace term {

std::string console_colour_code(int colour, bool background) {
  int ansi = vga_to_ansi(colour);
  bool bright = ansi >= 8;
  std::string code = background ? (bright ? "5;4" : "25;4") : (bright ? "1;3" : "22;3");
  // ANSI 12 gives "1;34" as a foreground and "5;44" as a background.
  return code + std::to_string(ansi & 7);
}

}  // namespace term
