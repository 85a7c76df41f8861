/*
 * Expands one row's packed bytes, found between two neighbouring offsets, into at most 80
 * characters and a closing 0.
 */
#include "editor/packed_screen.h"

void unpack_row(const packed_screen_view &screen, int row, char out[packed_row_cells + 1]) {
  int n = 0;
  for (int k = screen.start[row]; k < screen.start[row + 1] && n < packed_row_cells;) {
    uint8_t b = screen.bytes[k++];
    if (b == 0) {
      for (int j = 0; j < screen.bytes[k] && n < packed_row_cells; ++j)
        out[n++] = (char)screen.bytes[k + 1];
      // k already stands past the 0, so this skips the length and the character.
      k += 2;
    } else if (b <= packed_piece_count) {
      for (const char *p = packed_pieces[b - 1]; *p != 0 && n < packed_row_cells;) out[n++] = *p++;
    } else {
      out[n++] = (char)b;
    }
  }
  out[n] = 0;
}
