// The sRGB curve needs pow(), which the DOS build has no library for; the
// 256 values are written out instead (the tests recompute each one).
#include "palette/contrast.h"

#include "palette/palette_store.h"
#include "platform/colour_levels.h"
#include "platform/exact_colour.h"

namespace {

// Level w of 255, linearised, in 65535ths: w/255/12.92 up to 0.04045, else
// ((w/255 + 0.055) / 1.055) ^ 2.4. Finer steps would change no figure
// shown: an error of 1/131070 moves a ratio by 0.02% at most.
// clang-format off
constexpr uint16_t linear_level[256] = {
    0, 20, 40, 60, 80, 99, 119, 139, 159, 179, 199, 219,
    241, 264, 288, 313, 340, 367, 396, 427, 458, 491, 526, 562,
    599, 637, 677, 718, 761, 805, 851, 898, 947, 997, 1048, 1101,
    1156, 1212, 1270, 1330, 1391, 1453, 1517, 1583, 1651, 1720, 1790, 1863,
    1937, 2013, 2090, 2170, 2250, 2333, 2418, 2504, 2592, 2681, 2773, 2866,
    2961, 3058, 3157, 3258, 3360, 3464, 3570, 3678, 3788, 3900, 4014, 4129,
    4247, 4366, 4488, 4611, 4736, 4864, 4993, 5124, 5257, 5392, 5530, 5669,
    5810, 5953, 6099, 6246, 6395, 6547, 6700, 6856, 7014, 7174, 7335, 7500,
    7666, 7834, 8004, 8177, 8352, 8528, 8708, 8889, 9072, 9258, 9445, 9635,
    9828, 10022, 10219, 10417, 10619, 10822, 11028, 11235, 11446, 11658, 11873, 12090,
    12309, 12530, 12754, 12980, 13209, 13440, 13673, 13909, 14146, 14387, 14629, 14874,
    15122, 15371, 15623, 15878, 16135, 16394, 16656, 16920, 17187, 17456, 17727, 18001,
    18277, 18556, 18837, 19121, 19407, 19696, 19987, 20281, 20577, 20876, 21177, 21481,
    21787, 22096, 22407, 22721, 23038, 23357, 23678, 24002, 24329, 24658, 24990, 25325,
    25662, 26001, 26344, 26688, 27036, 27386, 27739, 28094, 28452, 28813, 29176, 29542,
    29911, 30282, 30656, 31033, 31412, 31794, 32179, 32567, 32957, 33350, 33745, 34143,
    34544, 34948, 35355, 35764, 36176, 36591, 37008, 37429, 37852, 38278, 38706, 39138,
    39572, 40009, 40449, 40891, 41337, 41785, 42236, 42690, 43147, 43606, 44069, 44534,
    45002, 45473, 45947, 46423, 46903, 47385, 47871, 48359, 48850, 49344, 49841, 50341,
    50844, 51349, 51858, 52369, 52884, 53401, 53921, 54445, 54971, 55500, 56032, 56567,
    57105, 57646, 58190, 58737, 59287, 59840, 60396, 60955, 61517, 62082, 62650, 63221,
    63795, 64372, 64952, 65535,
};
// clang-format on

// The DAC's 64 levels picked out of the table when compiling: all the DOS
// program ever asks for, so its image carries 64 values, not 256 (the whole
// table goes only where 8-bit colours are asked about).
struct dac_linear_levels {
  uint16_t of[64];
};
constexpr dac_linear_levels pick_dac_levels() {
  dac_linear_levels t{};
  for (int v = 0; v < 64; ++v) t.of[v] = linear_level[level_6_to_8((uint8_t)v)];
  return t;
}
const dac_linear_levels dac_linear = pick_dac_levels();

luminance weigh(uint32_t red, uint32_t green, uint32_t blue) {
  return (2126 * red + 7152 * green + 722 * blue) / 10;
}

}  // namespace

// The weights 0.2126, 0.7152 and 0.0722 in ten-thousandths; the tenth
// dropped at the end keeps the ratio's products within 32 bits.
luminance relative_luminance(uint8_t red, uint8_t green, uint8_t blue) {
  return weigh(linear_level[red], linear_level[green], linear_level[blue]);
}

luminance dac_luminance(const uint8_t *levels) {
  return weigh(dac_linear.of[levels[0] & 63], dac_linear.of[levels[1] & 63],
               dac_linear.of[levels[2] & 63]);
}

uint16_t contrast_tenths(luminance a, luminance b) {
  const luminance flare = luminance_white / 20;  // the 0.05 of the formula
  luminance light = a > b ? a : b, dark = a > b ? b : a;
  return (uint16_t)(10 * (light + flare) / (dark + flare));
}

namespace {

// A terminal shows its own colours, which the DAC holds only to six bits:
// figures from those would be another pair's, and some cross a threshold.
luminance attr_luminance(uint16_t attr) {
  const uint8_t *levels = dac_entry(attr, work_dac);
  uint8_t shown[3];
  if (exact_colour(dac_index(attr), levels, shown))
    return relative_luminance(shown[0], shown[1], shown[2]);
  return dac_luminance(levels);
}

}  // namespace

uint16_t attr_contrast_tenths(uint16_t fg, uint16_t bg) {
  return contrast_tenths(attr_luminance(fg), attr_luminance(bg));
}

contrast_grade grade_contrast(uint16_t tenths) {
  if (tenths < contrast_poor_below) return contrast_poor;
  if (tenths < contrast_low_below) return contrast_low;
  return contrast_good;
}

void format_contrast(uint16_t tenths, char text[contrast_text_size]) {
  // By hand, not snprintf: the figure is drawn at every step of a drag.
  char digits[5];
  int n = 0;
  for (unsigned whole = tenths / 10u; n == 0 || whole; whole /= 10u)
    digits[n++] = (char)('0' + whole % 10u);
  int k = 0;
  while (n) text[k++] = digits[--n];
  text[k++] = '.';
  text[k++] = (char)('0' + tenths % 10u);
  text[k] = 0;
}
