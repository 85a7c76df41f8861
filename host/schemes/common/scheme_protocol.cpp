/*
 * Packs a choice of scheme and a palette into single words that fit on a command line, and unpacks
 * them at the other end. The functions pair up: read_choice undoes choice_word, and read_colours
 * undoes colours_word. Reading a palette checks length, digits and separators, and fails on the
 * first thing out of place.
 */
#include "host/schemes/common/scheme_protocol.h"

#include <stdio.h>

#include "platform/hex_levels.h"

namespace term::scheme_protocol {

std::string choice_word(const formats::import_options &how) {
  if (!how.scheme.empty()) return "=" + how.scheme;
  return how.first_of_several ? "*" : "";
}

formats::import_options read_choice(const std::string &word) {
  // The = is looked at first, so "=*" asks for a scheme called *, while any other word without =
  // leaves the choice at the only scheme.
  if (word.empty() || word[0] != '=') return {"", word == "*"};
  return {word.substr(1), false};
}

std::string colours_word(const formats::palette16 &p) {
  std::string out;
  char hex[8];
  for (const formats::rgb &c : p.colour) {
    snprintf(hex, sizeof hex, "%02x%02x%02x", c.r, c.g, c.b);
    out += hex;
  }
  const std::optional<formats::rgb> *defaults[3] = {&p.foreground, &p.background, &p.cursor};
  // The defaults go out all three or not at all, so their places tell them apart: a cursor alone
  // gives ",-,-,rrggbb".
  if (p.foreground || p.background || p.cursor)
    for (const std::optional<formats::rgb> *d : defaults) {
      snprintf(hex, sizeof hex, "%02x%02x%02x", d->value_or(formats::rgb{}).r,
               d->value_or(formats::rgb{}).g, d->value_or(formats::rgb{}).b);
      out += std::string(",") + (*d ? hex : "-");
    }
  return out;
}

namespace {

// "rrggbb" at `at` of `word`.
bool read_colour(const std::string &word, size_t at, formats::rgb *c) {
  uint8_t level[3];
  for (size_t k = 0; k < 3; ++k) {
    int hi = hex_digit(word[at + 2 * k]), lo = hex_digit(word[at + 2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    level[k] = (uint8_t)(16 * hi + lo);
  }
  *c = {level[0], level[1], level[2]};
  return true;
}

}  // namespace

bool read_colours(const std::string &word, formats::palette16 *p) {
  if (word.size() < 16 * 6) return false;
  for (int n = 0; n < 16; ++n)
    if (!read_colour(word, 6 * n, &p->colour[n])) return false;
  std::optional<formats::rgb> *defaults[3] = {&p->foreground, &p->background, &p->cursor};
  size_t at = 16 * 6;
  int k = 0;
  for (; k < 3 && at < word.size(); ++k) {
    if (word[at] != ',') return false;
    formats::rgb c;
    if (word.compare(at + 1, 1, "-") == 0 && (at + 2 == word.size() || word[at + 2] == ',')) {
      defaults[k]->reset();
      at += 2;
    } else if (at + 7 <= word.size() && read_colour(word, at + 1, &c)) {
      *defaults[k] = c;
      at += 7;
    } else {
      return false;
    }
  }
  // Bare digits leave k at 0; one or two defaults are refused, as is anything after the third. On
  // false, p may already be partly filled.
  return at == word.size() && (k == 0 || k == 3);
}

}  // namespace term::scheme_protocol
