// How the editor shows contrast: a figure and, below the guidelines'
// thresholds, a mark that reads at a glance even where the pair does not.
#ifndef HUEM_EDITOR_CONTRAST_FIGURES_H
#define HUEM_EDITOR_CONTRAST_FIGURES_H

#include <stdint.h>

const uint8_t glyph_poor_contrast = 0xB2;  // below 3:1, the denser shade
const uint8_t glyph_low_contrast = 0xB0;   // below 4.5:1

// One of the two marks, or 0 for a pair that reads well.
uint8_t contrast_mark(uint16_t tenths);

// The sample's figure on the main screen. Every change of a colour or of
// the selection calls it, whatever attribute changed: another attribute
// may show the same DAC entry as the sample's.
void draw_contrast_figure();

#endif
