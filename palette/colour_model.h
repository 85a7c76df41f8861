// Each attribute's colour as hue, saturation and intensity (the hexcone
// model), the conversions to and from DAC levels, and the HSI wheel scales.
#ifndef HUEM_PALETTE_COLOUR_MODEL_H
#define HUEM_PALETTE_COLOUR_MODEL_H

#include <stdint.h>

// The field order is not the wheels' order on the screen (Hue, Sat, Int).
struct hsi_entry {
  uint16_t hue;         // degrees 0-359
  uint16_t intensity;   // percent 0-100
  uint16_t saturation;  // percent 0-100
  uint16_t valid;       // 1 once computed
};

extern hsi_entry hsi_table[16];

// A level 0-63 as a whole percentage, truncated.
uint16_t level_percent(uint8_t level);

void rgb_to_hsi(uint16_t attr);
void hsi_to_rgb(uint16_t attr);

uint16_t hue_to_pos(uint16_t hue);
uint16_t pos_to_hue(uint16_t pos);
uint16_t pct_to_pos(uint16_t pct);
uint16_t pos_to_pct(uint16_t pos);

// Power-on state: every record zero.
void colour_model_reset();

#endif
