#include "editor/packed_screen.h"

void unpack_row(const packed_screen_view &screen, int row, char out[packed_row_cells + 1]) {
  int n = 0;
  for (int k = screen.start[row]; k < screen.start[row + 1] && n < packed_row_cells;) {
    uint8_t b = screen.bytes[k];
    if (b != 0) {
      out[n++] = (char)b;
      ++k;
      continue;
    }
    for (int j = 0; j < screen.bytes[k + 1] && n < packed_row_cells; ++j)
      out[n++] = (char)screen.bytes[k + 2];
    k += 3;
  }
  out[n] = 0;
}
