// What the scheme tests compare: a whole palette written as sixteen hex
// colours, printed the same way when it differs.
#ifndef HUEM_TESTS_FORMATS_PALETTE_CASES_H
#define HUEM_TESTS_FORMATS_PALETTE_CASES_H

#include <stdio.h>

#include <array>
#include <ostream>
#include <string>

#include "formats/colour_text.h"
#include "formats/palette16.h"
#include "formats/scheme_format.h"

using formats::palette16;

namespace formats {

inline void PrintTo(const palette16 &p, std::ostream *os) {
  for (int n = 0; n < 16; ++n) *os << (n ? " " : "") << bare_hex_colour(p.colour[n]);
  const char *names[3] = {"foreground", "background", "cursor"};
  const std::optional<rgb> *extras[3] = {&p.foreground, &p.background, &p.cursor};
  for (int k = 0; k < 3; ++k)
    if (*extras[k]) *os << " " << names[k] << " " << bare_hex_colour(**extras[k]);
}

}  // namespace formats

// "rrggbb" sixteen times, in ANSI order.
using hex16 = std::array<const char *, 16>;

inline formats::palette16 palette_of(const hex16 &hex) {
  formats::palette16 p{};
  for (int n = 0; n < 16; ++n) p.colour[n] = *formats::parse_colour(hex[n], true);
  return p;
}

// `p` as format `f` keeps it: Konsole has no cursor colour, and the
// Linux console's formats and the plain list no default colours at all.
inline formats::palette16 as_kept_by(const formats::scheme_format &f, formats::palette16 p) {
  const std::string name = f.name;
  if (name == "konsole") p.cursor.reset();
  if (name == "vtrgb" || name == "vt-kernel" || name == "hex-list")
    p.foreground.reset(), p.background.reset(), p.cursor.reset();
  return p;
}

// A file name that stands for format `f`: its usual one.
inline std::string usual_name(const formats::scheme_format &f) {
  const std::string n(f.names[0]);
  return n.empty() ? "theme" : n[0] == '.' ? "theme" + n : n;
}

inline std::string fixture_path(const std::string &name) {
  std::string here = __FILE__;
  return here.substr(0, here.rfind('/')) + "/fixtures/" + name;
}

#endif
