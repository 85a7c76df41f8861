// The DOS runtime's own <string.h>: the memory functions the compiler may
// call on its own (block copies, clears) and the few string ones HUEM uses.
#ifndef HUEM_DOS_STRING_H
#define HUEM_DOS_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memcpy(void *to, const void *from, size_t n);
void *memmove(void *to, const void *from, size_t n);
void *memset(void *to, int byte, size_t n);
int memcmp(const void *a, const void *b, size_t n);
size_t strlen(const char *s);

#ifdef __cplusplus
}
#endif

#endif
