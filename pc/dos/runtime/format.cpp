// Formatted output for the conversions HUEM uses: %d %u %s %c and %%, with
// the flags - and 0 and a width given as digits or *. Both snprintf and
// fprintf run through one formatter; fprintf hands its text to the stream
// a chunk at a time, so no line is too long for it.
#include <stdio.h>

#include "pc/dos/runtime/stream_write.h"

namespace {

struct sink {
  char *buf;
  size_t room;
  size_t used;
  size_t total;
  dos_file *file;
  bool failed;
};

void drain(sink &s) {
  if (!stream_write(s.file, s.buf, s.used)) s.failed = true;
  s.used = 0;
}

void put(sink &s, char c) {
  ++s.total;
  if (s.used == s.room) {
    if (!s.file) return;
    drain(s);
  }
  s.buf[s.used++] = c;
}

void put_padded(sink &s, const char *text, size_t len, int width, bool left, char pad) {
  size_t fill = width > 0 && (size_t)width > len ? (size_t)width - len : 0;
  // A zero pad goes between the sign and the digits.
  if (!left && pad == '0' && len > 0 && *text == '-') {
    put(s, *text++);
    --len;
  }
  if (!left)
    for (; fill; --fill) put(s, pad);
  for (size_t k = 0; k < len; ++k) put(s, text[k]);
  for (; fill; --fill) put(s, ' ');
}

size_t unsigned_text(unsigned value, char *end) {
  char *p = end;
  do *--p = (char)('0' + value % 10);
  while (value /= 10);
  return (size_t)(end - p);
}

void put_number(sink &s, unsigned magnitude, bool negative, int width, bool left, char pad) {
  char digits[12];
  char *end = digits + sizeof digits;
  size_t len = unsigned_text(magnitude, end);
  if (negative) end[-(int)++len] = '-';
  put_padded(s, end - len, len, width, left, left ? ' ' : pad);
}

size_t text_length(const char *text) {
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

void format(sink &s, const char *f, va_list args) {
  for (; *f; ++f) {
    if (*f != '%') {
      put(s, *f);
      continue;
    }
    bool left = false;
    char pad = ' ';
    for (++f; *f == '-' || *f == '0'; ++f) *f == '-' ? (void)(left = true) : (void)(pad = '0');
    int width = 0;
    if (*f == '*') {
      width = va_arg(args, int);
      if (width < 0) left = true, width = -width;
      ++f;
    }
    for (; *f >= '0' && *f <= '9'; ++f) width = width * 10 + (*f - '0');
    switch (*f) {
      case 'd':
      case 'i': {
        int v = va_arg(args, int);
        put_number(s, v < 0 ? 0u - (unsigned)v : (unsigned)v, v < 0, width, left, pad);
        break;
      }
      case 'u':
        put_number(s, va_arg(args, unsigned), false, width, left, pad);
        break;
      case 's': {
        const char *text = va_arg(args, const char *);
        put_padded(s, text, text_length(text), width, left, ' ');
        break;
      }
      case 'c': {
        char c = (char)va_arg(args, int);
        put_padded(s, &c, 1, width, left, ' ');
        break;
      }
      case 0:
        return;
      default:
        put(s, *f);
    }
  }
}

}  // namespace

extern "C" {

int vsnprintf(char *to, size_t size, const char *f, va_list args) {
  sink s = {to, size ? size - 1 : 0, 0, 0, 0, false};
  format(s, f, args);
  if (size) to[s.used] = 0;
  return (int)s.total;
}

int snprintf(char *to, size_t size, const char *f, ...) {
  va_list args;
  va_start(args, f);
  int n = vsnprintf(to, size, f, args);
  va_end(args);
  return n;
}

int vfprintf(FILE *file, const char *f, va_list args) {
  char chunk[96];
  sink s = {chunk, sizeof chunk, 0, 0, file, false};
  format(s, f, args);
  drain(s);
  return s.failed ? -1 : (int)s.total;
}

int fprintf(FILE *file, const char *f, ...) {
  va_list args;
  va_start(args, f);
  int n = vfprintf(file, f, args);
  va_end(args);
  return n;
}

}  // extern "C"
