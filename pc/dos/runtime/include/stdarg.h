// The DOS runtime's own <stdarg.h>: gcc's built-ins, nothing more.
#ifndef HUEM_DOS_STDARG_H
#define HUEM_DOS_STDARG_H

typedef __builtin_va_list va_list;
#define va_start(ap, last) __builtin_va_start(ap, last)
#define va_arg(ap, type) __builtin_va_arg(ap, type)
#define va_end(ap) __builtin_va_end(ap)
#define va_copy(to, from) __builtin_va_copy(to, from)

#endif
