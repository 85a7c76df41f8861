#include "bench/minimal_diff.h"

#include <string.h>

#include <string>

#include "pc/terminal/colour_conventions.h"

namespace bench {

namespace {

size_t digits(int n) {
  return std::to_string(n).size();
}

int sgr_code(int vga_colour, bool background) {
  int ansi = term::vga_to_ansi(vga_colour);
  int base = background ? (ansi < 8 ? 40 : 100 - 8) : (ansi < 8 ? 30 : 90 - 8);
  return base + ansi;
}

}  // namespace

size_t minimal_diff::bytes(const frame &now) {
  size_t total = 0;
  for (int row = 0; row < emu::rows; ++row) {
    bool in_run = false;
    for (int col = 0; col < emu::columns; ++col) {
      int k = (row * emu::columns + col) * 2;
      uint8_t ch = now.cells[k], attr = now.cells[k + 1];
      bool changed = !shown_known_ || ch != shown_[k] || attr != shown_[k + 1];
      if (!changed) {
        in_run = false;
        continue;
      }
      if (!in_run) total += 4 + digits(row + 1) + digits(col + 1);  // ESC [ r ; c H
      in_run = true;
      bool fg = !pen_known_ || (attr & 15) != (pen_ & 15);
      bool bg = !pen_known_ || (attr >> 4) != (pen_ >> 4);
      if (fg || bg) {
        total += 3;  // ESC [ ... m
        if (fg) total += digits(sgr_code(attr & 15, false));
        if (bg) total += digits(sgr_code(attr >> 4, true));
        if (fg && bg) total += 1;  // ;
      }
      pen_known_ = true;
      pen_ = attr;
      total += glyphs_[ch].size();
    }
  }
  memcpy(shown_, now.cells, sizeof shown_);
  shown_known_ = true;
  return total;
}

}  // namespace bench
