// One colour through the model as the editor uses it: the levels to hue,
// intensity and saturation, and those back to levels. The DOS build and the
// host run this same code over every triple of levels and compare.
#ifndef HUEM_TESTS_DOS_TESTBED_COLOUR_SWEEP_H
#define HUEM_TESTS_DOS_TESTBED_COLOUR_SWEEP_H

#include <stdint.h>

#include "palette/colour_model.h"

#define COLOUR_SWEEP_FILE "COLOURS.OUT"

const int colour_sweep_record = 8;

// The record: hue (low byte first), intensity, saturation, and the levels
// that the HSI value gives back.
inline void sweep_colour(uint8_t red, uint8_t green, uint8_t blue, uint8_t *record) {
  const uint8_t levels[3] = {red, green, blue};
  hsi_entry e;
  levels_to_hsi(levels, &e);
  record[0] = (uint8_t)(e.hue & 0xFF);
  record[1] = (uint8_t)(e.hue >> 8);
  record[2] = (uint8_t)e.intensity;
  record[3] = (uint8_t)e.saturation;
  hsi_to_levels(e, record + 4);
  record[7] = 0;
}

#endif
