// A colour as hue, saturation and intensity (the hexcone model), the
// conversions between that and DAC levels, and the HSI wheel scales. Pure:
// levels in, levels out; which attribute holds a colour, and the hardware,
// are the palette store's.
#ifndef HUEM_PALETTE_COLOUR_MODEL_H
#define HUEM_PALETTE_COLOUR_MODEL_H

#include <stdint.h>

// The field order is not the wheels' order on the screen (Hue, Sat, Int).
struct hsi_entry {
  uint16_t hue;         // degrees 0-359
  uint16_t intensity;   // percent 0-100
  uint16_t saturation;  // percent 0-100
};

// A level 0-63 as a whole percentage, truncated.
uint16_t level_percent(uint8_t level);

// levels are red, green, blue, each 0-63.
void levels_to_hsi(const uint8_t *levels, hsi_entry *hsi);
void hsi_to_levels(const hsi_entry &hsi, uint8_t *levels);

uint16_t hue_to_pos(uint16_t hue);
uint16_t pos_to_hue(uint16_t pos);
uint16_t pct_to_pos(uint16_t pct);
uint16_t pos_to_pct(uint16_t pos);

#endif
