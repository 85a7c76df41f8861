// The 8-bit colours beside the 6-bit DAC: what came in exactly goes out
// exactly, not through the 6-bit round-off.
#include <string.h>

#include "pc/emulated/emulated_pc.h"
#include "platform/colour_levels.h"

namespace emu {

void machine::keep_exact(int index, const uint8_t level8[3]) {
  const uint8_t level6[3] = {level_8_to_6(level8[0]), level_8_to_6(level8[1]),
                             level_8_to_6(level8[2])};
  keep_exact(index, level8, level6);
}

// The DAC itself is not touched. The 6-bit levels are stored as the condition under which each
// exact level counts, so set_dac() may come before or after.
void machine::keep_exact(int index, const uint8_t level8[3], const uint8_t level6[3]) {
  if (index < 0 || index > 255) return;
  memcpy(exact_ + 3 * index, level8, 3);
  memcpy(exact_dac_ + 3 * index, level6, 3);
  exact_kept_[index] = true;
  entry_changed(index);
}

// An entry kept at 10, 20, 30 whose DAC now reads 10, 21, 30 gives 5, red and blue; setting green
// back to 20 makes it 7 again.
unsigned machine::exact_levels(int index) const {
  if (index < 0 || index > 255 || !exact_kept_[index]) return 0;
  unsigned mask = 0;
  for (int k = 0; k < 3; ++k)
    if (exact_dac_[3 * index + k] == dac_[3 * index + k]) mask |= 1u << k;
  return mask;
}

void machine::colour_8bit(int index, uint8_t out[3]) const {
  if (index < 0 || index > 255) return;
  unsigned exact = exact_levels(index);
  for (int k = 0; k < 3; ++k)
    out[k] = exact & (1u << k) ? exact_[3 * index + k] : level_6_to_8(dac_[3 * index + k]);
}

// Compares with the caller's levels, not the DAC. One match is enough for true, and the other
// levels are widened from six bits; `out` counts only on true, since the early return leaves it
// unset.
bool machine::exact_colour(int index, const uint8_t levels[3], uint8_t out[3]) const {
  if (index < 0 || index > 255 || !exact_kept_[index]) return false;
  bool any = false;
  for (int k = 0; k < 3; ++k) {
    uint8_t exact = exact_[3 * index + k];
    bool kept = exact_dac_[3 * index + k] == levels[k];
    out[k] = kept ? exact : level_6_to_8(levels[k]);
    any = any || kept;
  }
  return any;
}

void machine::attribute_colour(int attr, uint8_t out[3], const uint8_t *dac,
                               const uint8_t *known) const {
  int entry = pal_regs_[attr & 15];
  unsigned exact = exact_levels(entry);
  for (int k = 0; k < 3; ++k) {
    uint8_t six = dac_[3 * entry + k];
    // Asked first, because the exact levels belong to the machine's own DAC and say nothing of a
    // level the other table has changed.
    if (dac && dac[3 * entry + k] != six)
      out[k] = level_6_to_8(dac[3 * entry + k]);
    else if (exact & (1u << k))
      out[k] = exact_[3 * entry + k];
    else if (known && level_8_to_6(known[k]) == six)
      out[k] = known[k];
    else
      out[k] = level_6_to_8(six);
  }
}

// No `known` colours are passed on, so a level that is not exact is widened from its six bits.
void machine::terminal_colours(uint8_t out[16][3], const uint8_t *dac) const {
  for (int a = 0; a < 16; ++a) attribute_colour(a, out[vga_to_ansi(a)], dac);
}

// Null clears only the flag, and default_colour() then falls back to the terminal's colour. The
// colour generation does not move for these defaults, so a cache of them cannot go by it.
void machine::keep_scheme_default(int which, const uint8_t *rgb) {
  if (which < 0 || which > 2) return;
  scheme_default_kept_[which] = rgb != nullptr;
  if (rgb) memcpy(scheme_default_[which], rgb, 3);
}

void machine::forget_scheme_defaults() {
  memset(scheme_default_kept_, 0, sizeof scheme_default_kept_);
}

void machine::keep_terminal_default(int which, const uint8_t rgb[3]) {
  if (which < 0 || which > 2) return;
  terminal_default_known_[which] = true;
  memcpy(terminal_default_[which], rgb, 3);
}

// On false `out` keeps what it held, so a caller can put its own fallback there beforehand.
bool machine::default_colour(int which, uint8_t out[3], bool scheme_only) const {
  if (which < 0 || which > 2) return false;
  const uint8_t *from = scheme_default_kept_[which]                      ? scheme_default_[which]
                        : !scheme_only && terminal_default_known_[which] ? terminal_default_[which]
                                                                         : nullptr;
  if (from) memcpy(out, from, 3);
  return from != nullptr;
}

}  // namespace emu
