#include "formats/colour_spaces.h"

#include <math.h>

namespace formats {

namespace {

// The sRGB transfer function both ways (IEC 61966-2-1), which Display P3
// uses as well.
double linear(double v) {
  return v <= 0.04045 ? v / 12.92 : pow((v + 0.055) / 1.055, 2.4);
}

double encoded(double v) {
  return v <= 0.0031308 ? 12.92 * v : 1.055 * pow(v, 1 / 2.4) - 0.055;
}

uint8_t level(double v) {
  v = v < 0 ? 0 : v > 1 ? 1 : v;
  return (uint8_t)lround(v * 255.0);
}

using matrix = double[3][3];

// Linear Display P3 to CIE XYZ, and CIE XYZ to linear sRGB: the matrices
// of the two spaces' primaries and their common D65 white, as CSS Color 4
// gives them.
const matrix p3_to_xyz = {
    {0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
    {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
    {0.0, 0.04511338185890264, 1.043944368900976},
};
const matrix xyz_to_srgb = {
    {3.2409699419045226, -1.537383177570094, -0.4986107602930034},
    {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
    {0.05563007969699366, -0.20397695888897652, 1.0569715142428786},
};

void apply(const matrix &m, const double in[3], double out[3]) {
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
}

}  // namespace

rgb srgb_levels(double r, double g, double b) {
  return {level(r), level(g), level(b)};
}

rgb display_p3_to_srgb(double r, double g, double b) {
  const double p3[3] = {linear(r), linear(g), linear(b)};
  double xyz[3], srgb[3];
  apply(p3_to_xyz, p3, xyz);
  apply(xyz_to_srgb, xyz, srgb);
  // A colour outside sRGB's gamut is clipped to its edge (relative
  // colorimetric, with no gamut mapping).
  for (double &v : srgb) v = v < 0 ? 0 : v > 1 ? 1 : v;
  return srgb_levels(encoded(srgb[0]), encoded(srgb[1]), encoded(srgb[2]));
}

}  // namespace formats
