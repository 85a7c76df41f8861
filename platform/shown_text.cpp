#include "platform/shown_text.h"

#include <string.h>

#include "platform/pc.h"

namespace {

const char hex_digits[] = "0123456789abcdef";

size_t escape_byte(uint8_t byte, char *out) {
  out[0] = '\\';
  out[1] = 'x';
  out[2] = hex_digits[byte >> 4];
  out[3] = hex_digits[byte & 15];
  return 4;
}

bool in_range(uint8_t byte, uint8_t low, uint8_t high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character at the start of `text`,
// as Unicode bounds it (no overlong forms, no surrogates, nothing past
// U+10FFFF); 0 when there is none.
size_t utf8_length(const uint8_t *text, size_t size) {
  uint8_t lead = text[0];
  size_t length;
  uint8_t low = 0x80, high = 0xBF;  // what the second byte may be
  if (in_range(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (in_range(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (in_range(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (size < length || !in_range(text[1], low, high)) return 0;
  for (size_t k = 2; k < length; ++k)
    if (!in_range(text[k], 0x80, 0xBF)) return 0;
  return length;
}

// A byte of 0x80 and up in UTF-8: the character it starts, as it is, or
// the byte escaped.
size_t show_utf8_piece(const uint8_t *bytes, size_t size, char *out, size_t *out_size) {
  size_t length = utf8_length(bytes, size);
  // U+0080-U+009F, C1 written as UTF-8, which some terminals act on too.
  if (length == 2 && bytes[0] == 0xC2 && bytes[1] < 0xA0) length = 0;
  if (length == 0) {
    *out_size = escape_byte(bytes[0], out);
    return 1;
  }
  for (size_t k = 0; k < length; ++k) out[k] = (char)bytes[k];
  *out_size = length;
  return length;
}

// Inlined where it is used, so that where the character set is fixed (on
// DOS) the reading of the other folds away.
inline __attribute__((always_inline)) size_t piece(const char *text, size_t size, shown_charset set,
                                                   char *out, size_t *out_size) {
  *out_size = 0;
  if (size == 0) return 0;
  uint8_t first = (uint8_t)text[0];
  if (first < 0x20 || first == 0x7F) {
    *out_size = escape_byte(first, out);
    return 1;
  }
  if (first < 0x80 || set == shown_cp437) {
    out[0] = text[0];
    *out_size = 1;
    return 1;
  }
  return show_utf8_piece((const uint8_t *)text, size, out, out_size);
}

}  // namespace

size_t show_piece(const char *text, size_t size, shown_charset set, char out[shown_piece_max],
                  size_t *out_size) {
  return piece(text, size, set, out, out_size);
}

void put_shown(const char *text, FILE *stream) {
  shown_charset set = pc_shows_code_page_437() ? shown_cp437 : shown_utf8;
  for (size_t size = strlen(text); size > 0;) {
    char shown[shown_piece_max];
    size_t n;
    size_t took = piece(text, size, set, shown, &n);
    fwrite(shown, 1, n, stream);
    text += took;
    size -= took;
  }
}

size_t shown_into(const char *text, shown_charset set, char *out, size_t room) {
  size_t size = strlen(text), at = 0;
  if (room == 0) return 0;
  while (size > 0) {
    char shown[shown_piece_max];
    size_t n;
    size_t took = piece(text, size, set, shown, &n);
    if (at + n >= room) break;
    for (size_t k = 0; k < n; ++k) out[at + k] = shown[k];
    at += n;
    text += took;
    size -= took;
  }
  out[at] = 0;
  return at;
}
