/*
 * Writes an import choice and a palette as single words and reads them back; each reader undoes
 * its writer.
 */
#include "pc/terminal/scheme_protocol.h"

#include <stdio.h>

namespace term::scheme_protocol {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string choice_word(const formats::import_options &how) {
  // A named scheme wins over first_of_several, and its "=" keeps a scheme called "*" apart from
  // the bare "*".
  if (!how.scheme.empty()) return "=" + how.scheme;
  return how.first_of_several ? "*" : "";
}

formats::import_options read_choice(const std::string &word) {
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
  return out;
}

bool read_colours(const std::string &word, formats::palette16 *p) {
  // Exactly 96 digits, lower case as colours_word writes them: "c0" gives 16 * 12 + 0 = 192. On
  // failure p stays untouched.
  if (word.size() != 16 * 6) return false;
  uint8_t level[16 * 3];
  for (size_t k = 0; k < sizeof level; ++k) {
    int hi = hex_digit(word[2 * k]), lo = hex_digit(word[2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    level[k] = (uint8_t)(16 * hi + lo);
  }
  for (int n = 0; n < 16; ++n) p->colour[n] = {level[3 * n], level[3 * n + 1], level[3 * n + 2]};
  return true;
}

}  // namespace term::scheme_protocol
