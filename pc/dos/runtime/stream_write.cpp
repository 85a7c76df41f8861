#include "pc/dos/runtime/stream_write.h"

#include <stdio.h>
#include <string.h>

#include "pc/dos/runtime/dos_call.h"

namespace {

// Handle 2 is open from the start. Its messages end in "\n" as on every
// machine, but a DOS console moves down a line without going back to the
// left edge, so each line end goes out as CR LF.
dos_file error_stream = {2, 1, 0, 1, 0, 0};

bool write_all(dos_file *f, const char *from, size_t n) {
  if (n == 0) return true;
  bool whole = n <= 0xFFFF && dos_write(f->handle, from, (uint16_t)n) == n;
  if (!whole) f->failed = 1;
  return whole;
}

}  // namespace

FILE *const stderr = &error_stream;

bool stream_write(dos_file *f, const char *from, size_t n) {
  if (!f->console_text) return write_all(f, from, n);
  bool whole = true;
  while (n > 0) {
    size_t line = 0;
    while (line < n && from[line] != '\n') ++line;
    whole = write_all(f, from, line) && whole;
    if (line == n) break;
    whole = write_all(f, "\r\n", 2) && whole;
    from += line + 1;
    n -= line + 1;
  }
  return whole;
}

extern "C" int fputs(const char *text, FILE *f) {
  return stream_write(f, text, strlen(text)) ? 0 : EOF;
}
