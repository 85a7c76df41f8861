// The DOS runtime's own <stdio.h>: files as DOS handles, unbuffered and
// never translated; the error stream, which alone turns "\n" into the
// CR LF that the DOS console needs; formatted output.
#ifndef HUEM_DOS_STDIO_H
#define HUEM_DOS_STDIO_H

#include <stdarg.h>
#include <stddef.h>

#define EOF (-1)

#ifdef __cplusplus
extern "C" {
#endif

typedef struct dos_file FILE;

extern FILE *const stderr;

FILE *fopen(const char *name, const char *mode);
int fclose(FILE *f);
size_t fread(void *to, size_t size, size_t count, FILE *f);
size_t fwrite(const void *from, size_t size, size_t count, FILE *f);
int fflush(FILE *f);
int ferror(FILE *f);
int rename(const char *from, const char *to);
int remove(const char *name);

int fputs(const char *text, FILE *f);
int fprintf(FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
int vfprintf(FILE *f, const char *format, va_list args);
int snprintf(char *to, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
int vsnprintf(char *to, size_t size, const char *format, va_list args);

#ifdef __cplusplus
}
#endif

#endif
