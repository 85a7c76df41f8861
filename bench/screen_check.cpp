#include "bench/screen_check.h"

#include "pc/emulated/cp437.h"
#include "platform/colour_levels.h"

namespace bench {

std::string screen_check::repeat_fault() const {
  if (!filter_.fault().empty()) return filter_.fault();
  if (!repeats_ && filter_.repeats() > 0) return "REP sent to a terminal without it";
  return "";
}

std::string screen_check::feed(const std::string &bytes, const frame &fr) {
  feed(bytes);
  std::string fault = repeat_fault();
  if (!fault.empty()) return fault;
  for (int row = 0; row < emu::rows; ++row) {
    for (int col = 0; col < emu::columns; ++col) {
      int k = (row * emu::columns + col) * 2;
      char32_t ch = emu::cp437_unicode[fr.cells[k]];
      int fg = vga_to_ansi(fr.cells[k + 1] & 15);
      int bg = vga_to_ansi(fr.cells[k + 1] >> 4);
      // A blank shows no foreground, so a renderer may clear it with any.
      bool blank = ch == U' ';
      if (terminal_.char_at(col, row) != ch || terminal_.bg_index(col, row) != bg ||
          (!blank && terminal_.fg_index(col, row) != fg)) {
        return std::to_string(col) + "," + std::to_string(row) + ": shows U+" +
               std::to_string((unsigned)terminal_.char_at(col, row)) + " in " +
               std::to_string(terminal_.fg_index(col, row)) + " on " +
               std::to_string(terminal_.bg_index(col, row)) + ", wanted U+" +
               std::to_string((unsigned)ch) + " in " + std::to_string(fg) + " on " +
               std::to_string(bg);
      }
    }
  }
  return "";
}

}  // namespace bench
