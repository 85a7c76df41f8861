// The numbers shown to the user depend on exact rounding: intermediates
// carry the x87's 64-bit significand (long double on the hosts and under
// -m16), the named values I, S, H and the components are stored as float,
// conversions truncate, and rounding is adding 0.5 then truncating. With
// double intermediates the levels (0, 1, 11) would show hue 236, not 237.
#include "palette/colour_model.h"

#include <string.h>

#include "palette/palette_store.h"

typedef long double extended;

hsi_entry hsi_table[16];

namespace {

enum component { red = 0, green = 1, blue = 2 };

uint16_t trunc_to_int(extended x) {
  return (uint16_t)x;
}

uint16_t round_to_int(extended x) {
  return trunc_to_int(x + (extended)0.5);
}

// Which sextant a colour lies in when neither max nor mid alone decides.
int sextant_of(int max, int mid) {
  static const int8_t by_max_mid[3][3] = {
      {-1, 0, 5},  // red max: green mid 0, blue mid 5
      {1, -1, 2},  // green max: red mid 1, blue mid 2
      {4, 3, -1},  // blue max: red mid 4, green mid 3
  };
  return by_max_mid[max][mid];
}

}  // namespace

uint16_t level_percent(uint8_t level) {
  return (uint16_t)(level * 100 / 63);
}

void rgb_to_hsi(uint16_t attr) {
  const uint8_t *levels = dac_entry(attr, work_dac);
  uint16_t p[3] = {level_percent(levels[0]), level_percent(levels[1]), level_percent(levels[2])};
  float h, s, i;
  if (p[red] == p[green] && p[green] == p[blue]) {
    h = 0;
    s = 0;
    i = (float)((extended)p[red] / 100);
  } else {
    int max = red;
    if (p[green] > p[max]) max = green;
    if (p[blue] > p[max]) max = blue;
    int first = max == red ? green : red;
    int second = max == blue ? green : blue;
    int mid = p[second] > p[first] ? second : first;
    int min = 3 - max - mid;

    i = (float)((extended)p[max] / 100);
    uint16_t m = round_to_int((extended)p[mid] / i);
    uint16_t n = round_to_int((extended)p[min] / i);
    s = (float)((extended)(100 - n) / 100);
    int f = m;
    if (100 - n != 0) f = trunc_to_int(((((extended)m / 100) + s) - 1) / s * 100);

    int sextant = f == 0 ? 2 * max : sextant_of(max, mid);
    int g = sextant % 2 == 0 ? f : 100 - f;
    extended sum = (extended)sextant + (extended)g / 100;
    h = sum == 6 ? 0 : (float)sum;
  }
  hsi_entry *e = &hsi_table[attr];
  e->hue = round_to_int((extended)h * 60);
  e->intensity = round_to_int((extended)i * 100);
  e->saturation = round_to_int((extended)s * 100);
  e->valid = 1;
}

void hsi_to_rgb(uint16_t attr) {
  const hsi_entry *e = &hsi_table[attr];
  uint16_t h = e->hue;
  float c[3];
  if (h <= 60) {
    c[red] = 1, c[green] = (float)((extended)h / 60), c[blue] = 0;
  } else if (h <= 120) {
    c[red] = (float)(1 - (extended)(h - 60) / 60), c[green] = 1, c[blue] = 0;
  } else if (h <= 180) {
    c[red] = 0, c[green] = 1, c[blue] = (float)((extended)(h - 120) / 60);
  } else if (h <= 240) {
    c[red] = 0, c[green] = (float)(1 - (extended)(h - 180) / 60), c[blue] = 1;
  } else if (h <= 300) {
    c[red] = (float)((extended)(h - 240) / 60), c[green] = 0, c[blue] = 1;
  } else {
    c[red] = 1, c[green] = 0, c[blue] = (float)(1 - (extended)(h - 300) / 60);
  }
  float s = (float)((extended)e->saturation / 100);
  uint8_t *levels = dac_entry(attr, work_dac);
  for (int k = red; k <= blue; ++k) {
    c[k] = (float)(1 - (1 - (extended)c[k]) * s);
    levels[k] = (uint8_t)round_to_int((extended)e->intensity * c[k] / 100 * 63);
  }
  write_attr_dac(attr);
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

void colour_model_reset() {
  memset(hsi_table, 0, sizeof hsi_table);
}
