// The memory and string functions: the compiler calls the mem* ones for
// block copies and clears of its own, so they must exist whatever the code
// says. Byte loops: none of HUEM's blocks is large.
#include <string.h>

extern "C" {

void *memcpy(void *to, const void *from, size_t n) {
  char *d = (char *)to;
  const char *s = (const char *)from;
  while (n--) *d++ = *s++;
  return to;
}

void *memmove(void *to, const void *from, size_t n) {
  char *d = (char *)to;
  const char *s = (const char *)from;
  if (d <= s || d >= s + n) return memcpy(to, from, n);
  while (n--) d[n] = s[n];
  return to;
}

void *memset(void *to, int byte, size_t n) {
  char *d = (char *)to;
  while (n--) *d++ = (char)byte;
  return to;
}

int memcmp(const void *a, const void *b, size_t n) {
  const unsigned char *p = (const unsigned char *)a, *q = (const unsigned char *)b;
  for (; n--; ++p, ++q)
    if (*p != *q) return *p - *q;
  return 0;
}

size_t strlen(const char *s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

}  // extern "C"
