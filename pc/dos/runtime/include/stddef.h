// The DOS runtime's own <stddef.h>: the types gcc itself defines for -m16.
#ifndef HUEM_DOS_STDDEF_H
#define HUEM_DOS_STDDEF_H

typedef __SIZE_TYPE__ size_t;
typedef __PTRDIFF_TYPE__ ptrdiff_t;

#ifndef NULL
#define NULL 0
#endif

#define offsetof(type, member) __builtin_offsetof(type, member)

#endif
