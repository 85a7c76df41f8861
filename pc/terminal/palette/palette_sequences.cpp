/*
 * Builds the escape sequences that ask for, set and reset colours, and reads the colour replies.
 * The builders only return text; sending it is the caller's part. The reply parsers work on the
 * body of a reply, without its introducer and terminator, moving one position through
 * parse_number, skip and parse_channel. They fill the caller's results only when the whole text
 * has matched.
 */
#include "pc/terminal/palette/palette_sequences.h"

#include <stdio.h>

#include "platform/hex_levels.h"

namespace term {

namespace {

const char *const st = "\x1b\\";

// "ff", "f", "fff" and "ffff" all mean full: each width has its own scale.
bool parse_channel(const std::string &text, size_t *at, uint8_t *level) {
  unsigned value = 0;
  int digits = 0;
  for (; *at < text.size() && hex_digit(text[*at]) >= 0; ++*at, ++digits) {
    // A fifth hex digit refuses the channel, as there is no scale for that width.
    if (digits == 4) return false;
    value = value * 16 + (unsigned)hex_digit(text[*at]);
  }
  if (digits == 0) return false;
  *level = x_channel_level(value, (unsigned)digits);
  return true;
}

bool parse_number(const std::string &text, size_t *at, int *value) {
  size_t start = *at;
  *value = 0;
  // Four digits at most, so the value cannot overflow; a fifth stays unread and makes the caller's
  // skip of the semicolon fail.
  for (; *at < text.size() && text[*at] >= '0' && text[*at] <= '9' && *at - start < 4; ++*at)
    *value = *value * 10 + (text[*at] - '0');
  return *at > start;
}

// Moves *at only on a match, so another word can be tried from the same place. *at must not be
// beyond the end of text, where compare would throw; at the end itself it just fails to match.
bool skip(const std::string &text, size_t *at, const char *word) {
  size_t n = std::char_traits<char>::length(word);
  if (text.compare(*at, n, word) != 0) return false;
  *at += n;
  return true;
}

}  // namespace

std::string colour_query(int ansi) {
  return "\x1b]4;" + std::to_string(ansi) + ";?" + st;
}

namespace {

// By hand: the editor sends these at every change, and printf's format
// reading cost more than the rest of a palette pass.
char *put_hex(char *at, uint8_t level) {
  const char digits[] = "0123456789abcdef";
  at[0] = digits[level >> 4];
  at[1] = digits[level & 15];
  return at + 2;
}

}  // namespace

std::string colour_set(int ansi, rgb8 c) {
  // Room enough: with a three-digit index the sequence takes 22 characters. No terminating zero is
  // written, so the string is made from the length.
  char text[40];
  char *at = text;
  for (const char *p = "\x1b]4;"; *p; ++p) *at++ = *p;
  // The index must lie in 0 to 999; 94 skips this digit and writes 9, then 4.
  if (ansi >= 100) *at++ = (char)('0' + ansi / 100);
  if (ansi >= 10) *at++ = (char)('0' + ansi / 10 % 10);
  *at++ = (char)('0' + ansi % 10);
  for (const char *p = ";rgb:"; *p; ++p) *at++ = *p;
  at = put_hex(at, c.r);
  *at++ = '/';
  at = put_hex(at, c.g);
  *at++ = '/';
  at = put_hex(at, c.b);
  for (const char *p = st; *p; ++p) *at++ = *p;
  return std::string(text, (size_t)(at - text));
}

std::string colour_reset(int ansi) {
  return "\x1b]104;" + std::to_string(ansi) + st;
}

std::string default_colour_query(int which) {
  return "\x1b]" + std::to_string(10 + which) + ";?" + st;
}

std::string default_colour_set(int which, rgb8 c) {
  char text[40];
  snprintf(text, sizeof text, "\x1b]%d;rgb:%02x/%02x/%02x%s", 10 + which, c.r, c.g, c.b, st);
  return text;
}

std::string default_colour_reset(int which) {
  return "\x1b]" + std::to_string(110 + which) + st;
}

std::string linux_colour_set(int ansi, rgb8 c) {
  char text[16];
  // The console reads exactly seven hex digits and no terminator, so the index must stay a single
  // digit: 16 would print as 10 and shift the levels after it.
  snprintf(text, sizeof text, "\x1b]P%X%02x%02x%02x", ansi & 15, c.r, c.g, c.b);
  return text;
}

std::string tmux_passthrough(const std::string &sequence) {
  std::string out = "\x1bPtmux;";
  for (char ch : sequence) {
    // Each ESC inside is doubled so that tmux does not take the inner terminator for the end of
    // its own wrapper; the terminator added last stays single and closes it.
    if (ch == '\x1b') out += ch;
    out += ch;
  }
  return out + st;
}

namespace {

// "rgb:r/g/b" or "rgba:r/g/b/a" from `at` to the end of `text`.
bool parse_colour_spec(const std::string &text, size_t at, rgb8 *c) {
  bool alpha = skip(text, &at, "rgba:");
  if (!alpha && !skip(text, &at, "rgb:")) return false;
  uint8_t levels[4];
  // The alpha channel must parse too, but its level is dropped.
  int channels = alpha ? 4 : 3;
  for (int k = 0; k < channels; ++k) {
    if (k > 0 && !skip(text, &at, "/")) return false;
    if (!parse_channel(text, &at, &levels[k])) return false;
  }
  if (at != text.size()) return false;
  *c = {levels[0], levels[1], levels[2]};
  return true;
}

}  // namespace

bool parse_colour_reply(const std::string &text, int *ansi, rgb8 *c) {
  size_t at = 0;
  int index = -1;
  if (!skip(text, &at, "4;")) return false;
  // Some multiplexers leave the index out of their answer.
  if (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    // 4;12;rgb:... gives index 12, while 4;rgb:... gives -1, which palette_probe places by its
    // round. The limit of 255 lets through the 90-97 asked of tmux.
    if (!parse_number(text, &at, &index) || index > 255 || !skip(text, &at, ";")) return false;
  }
  if (!parse_colour_spec(text, at, c)) return false;
  *ansi = index;
  return true;
}

bool parse_default_colour_reply(const std::string &text, int *which, rgb8 *c) {
  size_t at = 0;
  int number;
  // With three default colours, 10 to 12 pass: 11;rgb:... gives *which 1, the background.
  if (!parse_number(text, &at, &number) || number < 10 || number >= 10 + default_colour_count ||
      !skip(text, &at, ";") || !parse_colour_spec(text, at, c))
    return false;
  *which = number - 10;
  return true;
}

}  // namespace term
