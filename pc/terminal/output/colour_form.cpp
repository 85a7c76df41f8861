#include "pc/terminal/output/colour_form.h"

#include "platform/colour_levels.h"

namespace term {

namespace {

// The cube's six levels are not evenly spread: 0, then 95 up in steps of 40.
const int cube_levels[6] = {0, 95, 135, 175, 215, 255};

int nearest_cube_step(int level) {
  int best = 0;
  for (int k = 1; k < 6; ++k) {
    int d = level - cube_levels[k], bd = level - cube_levels[best];
    if (d * d < bd * bd) best = k;
  }
  return best;
}

int distance(rgb8 a, rgb8 b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

rgb8 colour_of_256(int index) {
  if (index >= 232) {
    uint8_t grey = (uint8_t)(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  int k = index - 16;
  return {(uint8_t)cube_levels[k / 36], (uint8_t)cube_levels[k / 6 % 6],
          (uint8_t)cube_levels[k % 6]};
}

int nearest_256(rgb8 c) {
  int best = 16 + 36 * nearest_cube_step(c.r) + 6 * nearest_cube_step(c.g) + nearest_cube_step(c.b);
  // A grey between two of the cube's is often nearer on the ramp.
  for (int index = 232; index < 256; ++index)
    if (distance(colour_of_256(index), c) < distance(colour_of_256(best), c)) best = index;
  return best;
}

std::string colour_sgr(colour_mode mode, int colour, rgb8 c, bool background) {
  const char *lead = background ? "48;" : "38;";
  if (mode == colour_mode::direct)
    return std::string(lead) + "2;" + std::to_string(c.r) + ";" + std::to_string(c.g) + ";" +
           std::to_string(c.b);
  if (mode == colour_mode::cube) return std::string(lead) + "5;" + std::to_string(nearest_256(c));
  // The bright half has codes of its own, so a bright background never
  // needs blink and a bright foreground never needs bold.
  int ansi = vga_to_ansi(colour);
  int base = background ? (ansi < 8 ? 40 : 100 - 8) : (ansi < 8 ? 30 : 90 - 8);
  return std::to_string(base + ansi);
}

}  // namespace term
