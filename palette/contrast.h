// How well one colour reads on another: relative luminance and contrast
// ratio as the web's accessibility guidelines (WCAG 2.x) define them, from
// the 8-bit levels of the colours shown: a terminal's own where the machine
// knows them, else the DAC's 6-bit ones widened.
#ifndef HUEM_PALETTE_CONTRAST_H
#define HUEM_PALETTE_CONTRAST_H

#include <stdint.h>

// Relative luminance in integers: 0 for black, luminance_white for white.
// Integers give every machine the very same figures, the DOS one and
// DOSBox's emulated x87 included.
typedef uint32_t luminance;
const luminance luminance_white = 65535000;

// From 8-bit sRGB levels.
luminance relative_luminance(uint8_t red, uint8_t green, uint8_t blue);
// From a 6-bit DAC entry (red, green, blue).
luminance dac_luminance(const uint8_t *levels);

// The ratio (L1 + 0.05) / (L2 + 0.05), lighter over darker, in tenths and
// truncated: 10 (1.0:1) to 210 (21.0:1). Truncated rather than rounded, so a
// figure never claims more than the pair has: 4.5 shown is 4.5 reached.
uint16_t contrast_tenths(luminance a, luminance b);
// Of two attributes, as the working palette shows them now: in the
// machine's exact colours where it has them.
uint16_t attr_contrast_tenths(uint16_t fg, uint16_t bg);

// The guidelines' two thresholds: below 3:1 even large text is hard to
// read, below 4.5:1 ordinary text is.
const uint16_t contrast_poor_below = 30;
const uint16_t contrast_low_below = 45;

enum contrast_grade : uint16_t { contrast_poor, contrast_low, contrast_good };
contrast_grade grade_contrast(uint16_t tenths);

// "21.0", "9.0": four characters at most for any ratio of two colours.
const int contrast_text_size = 8;
void format_contrast(uint16_t tenths, char text[contrast_text_size]);

#endif
