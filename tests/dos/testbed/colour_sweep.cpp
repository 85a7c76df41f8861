// COLOURS.COM: every triple of levels through the colour model on the DOS
// build's x87, red slowest and blue fastest, one record each into
// COLOURS.OUT for the host to compare with its own.
#include <stdio.h>

#include "tests/dos/testbed/colour_sweep.h"

int main(int, char **) {
  FILE *f = fopen(COLOUR_SWEEP_FILE, "wb");
  if (!f) return 1;
  static uint8_t row[64 * colour_sweep_record];
  bool written = true;
  for (int red = 0; red < 64; ++red)
    for (int green = 0; green < 64; ++green) {
      for (int blue = 0; blue < 64; ++blue)
        sweep_colour((uint8_t)red, (uint8_t)green, (uint8_t)blue, &row[blue * colour_sweep_record]);
      written = fwrite(row, sizeof row, 1, f) == 1 && written;
    }
  return fclose(f) == 0 && written ? 0 : 1;
}
