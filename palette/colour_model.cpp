// The numbers shown to the user depend on exact rounding: intermediates
// carry the x87's 64-bit significand (long double on the hosts and under
// -m16), the named values I, S, H and the components are stored as float,
// conversions truncate, and rounding is adding 0.5 then truncating. With
// double intermediates the levels (0, 1, 11) would show hue 236, not 237.
#include "palette/colour_model.h"

typedef long double extended;

namespace {

enum component { red = 0, green = 1, blue = 2 };

uint16_t trunc_to_int(extended x) {
  return (uint16_t)x;
}

uint16_t round_to_int(extended x) {
  return trunc_to_int(x + (extended)0.5);
}

}  // namespace

uint16_t level_percent(uint8_t level) {
  return (uint16_t)(level * 100 / 63);
}

void levels_to_hsi(const uint8_t *levels, hsi_entry *hsi) {
  uint16_t p[3];
  int max = red;
  for (int k = red; k <= blue; ++k) {
    p[k] = level_percent(levels[k]);
    if (p[k] > p[max]) max = k;
  }
  // Which of the other two is called the middle one matters only when they
  // differ: equal ones put the hue at the start of max's own sextant.
  int mid = (max + 1) % 3, min = (max + 2) % 3;
  if (p[min] > p[mid]) mid = min, min = (max + 1) % 3;

  float h = 0, s = 0;
  float i = (float)((extended)p[max] / 100);
  if (p[max] != p[min]) {
    // The middle and smallest components as percentages of the largest:
    // the colour brought to full intensity. The smallest is at most 99% of
    // the largest, so s is never 0.
    uint16_t mid_of_max = round_to_int((extended)p[mid] / i);
    uint16_t min_of_max = round_to_int((extended)p[min] / i);
    s = (float)((extended)(100 - min_of_max) / 100);
    // Where the middle component lies between the smallest and the largest,
    // in percent.
    int mid_between = trunc_to_int(((((extended)mid_of_max / 100) + s) - 1) / s * 100);
    // The hue lies in sextant 2 * max, from max's primary toward the next
    // (red, green, blue, red), when the middle component is that next one;
    // else in the sextant before, where the middle component fades as the
    // hue rises.
    int sextant = 2 * max;
    int into_sextant = mid_between;
    if (mid_between != 0 && mid != (max + 1) % 3) {
      sextant = (sextant + 5) % 6;
      into_sextant = 100 - mid_between;
    }
    h = (float)((extended)sextant + (extended)into_sextant / 100);
  }
  hsi->hue = round_to_int((extended)h * 60);
  hsi->intensity = round_to_int((extended)i * 100);
  hsi->saturation = round_to_int((extended)s * 100);
}

void hsi_to_levels(const hsi_entry &hsi, uint8_t *levels) {
  // Sextant k runs from 60k degrees (exclusive, but for the first) to
  // 60(k + 1): one component full, one rising (even k) or falling (odd k)
  // across it, the third zero.
  static const uint8_t full[6] = {red, green, green, blue, blue, red};
  static const uint8_t moving[6] = {green, red, blue, green, red, blue};
  uint16_t h = hsi.hue;
  uint16_t sextant = h == 0 ? 0 : (uint16_t)((h - 1) / 60);
  extended into = (extended)(h - 60 * sextant) / 60;
  float c[3] = {0, 0, 0};
  c[full[sextant]] = 1;
  c[moving[sextant]] = sextant % 2 == 0 ? (float)into : (float)(1 - into);
  float s = (float)((extended)hsi.saturation / 100);
  for (int k = red; k <= blue; ++k) {
    c[k] = (float)(1 - (1 - (extended)c[k]) * s);
    levels[k] = (uint8_t)round_to_int((extended)hsi.intensity * c[k] / 100 * 63);
  }
}

uint16_t hue_to_pos(uint16_t hue) {
  return (uint16_t)(hue * 60 / 360);
}

uint16_t pos_to_hue(uint16_t pos) {
  return (uint16_t)(pos * 6);
}

uint16_t pct_to_pos(uint16_t pct) {
  uint16_t pos = (uint16_t)((pct * 60 + 50) / 100);
  return pos > 59 ? 59 : pos;
}

uint16_t pos_to_pct(uint16_t pos) {
  return pos == 59 ? 100 : (uint16_t)(pos * 100 / 60);
}
