// The DOS runtime's own <stdlib.h>: a small heap and the process exit.
#ifndef HUEM_DOS_STDLIB_H
#define HUEM_DOS_STDLIB_H

#include <stddef.h>

#define EXIT_SUCCESS 0
#define EXIT_FAILURE 1

#ifdef __cplusplus
extern "C" {
#endif

void *malloc(size_t size);
void free(void *block);
[[noreturn]] void exit(int status);

#ifdef __cplusplus
}
#endif

#endif
