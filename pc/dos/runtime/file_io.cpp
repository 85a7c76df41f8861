// Files through the DOS handle calls. Nothing is buffered, so fflush has
// nothing to push and a short write shows at once in fwrite's count.
#include <stdio.h>

#include "pc/dos/runtime/dos_call.h"
#include "pc/dos/runtime/dos_file.h"

namespace {

// A save holds two files open at most: the target's check and the new one.
dos_file files[4];

const uint16_t dos_access_denied = 5;

dos_file *free_slot() {
  for (dos_file &f : files)
    if (!f.open) return &f;
  return 0;
}

bool has(const char *mode, char c) {
  for (; *mode; ++mode)
    if (*mode == c) return true;
  return false;
}

// Read-only or read-write opening of a file that exists; creation that
// empties one (AH=3Ch) or, with "x", refuses one (AH=5Bh).
bool open_handle(const char *name, const char *mode, uint16_t *handle) {
  dos_regs r = {0, 0, 0, near_offset(name), 0};
  if (mode[0] == 'r')
    r.ax = has(mode, '+') ? 0x3D02 : 0x3D00;
  else if (mode[0] == 'w')
    r.ax = has(mode, 'x') ? 0x5B00 : 0x3C00;
  else
    return false;
  if (dos_call(&r)) return false;
  *handle = r.ax;
  return true;
}

// A device read waits for its input: CON for a typed line, echoed over
// whatever is on the screen, AUX and PRN for ever. Nothing HUEM reads is
// on a device, so reading ones are not opened; writing ones are, as files.
bool is_character_device(uint16_t handle) {
  dos_regs r = {0x4400, handle, 0, 0, 0};
  return !dos_call(&r) && (r.dx & 0x80) != 0;
}

void close_handle(uint16_t handle) {
  dos_regs r = {0x3E00, handle, 0, 0, 0};
  dos_call(&r);
}

bool is_plain_file(const char *name) {
  uint16_t attr;
  return dos_attributes(name, &attr) && (attr & 0x10) == 0;
}

bool dos_rename(const char *from, const char *to, uint16_t *error) {
  dos_regs r = {0x5600, 0, 0, near_offset(from), near_offset(to)};
  bool failed = dos_call(&r);
  *error = r.ax;
  return !failed;
}

}  // namespace

extern "C" {

FILE *fopen(const char *name, const char *mode) {
  dos_file *f = free_slot();
  if (!f || !open_handle(name, mode, &f->handle)) return 0;
  if (mode[0] == 'r' && is_character_device(f->handle)) {
    close_handle(f->handle);
    return 0;
  }
  f->open = 1;
  f->failed = 0;
  f->console_text = 0;
  return f;
}

int fclose(FILE *f) {
  dos_regs r = {0x3E00, f->handle, 0, 0, 0};
  bool failed = dos_call(&r);
  f->open = 0;
  return failed ? EOF : 0;
}

size_t fread(void *to, size_t size, size_t count, FILE *f) {
  size_t total = size * count;
  dos_regs r = {0x3F00, f->handle, (uint16_t)total, near_offset(to), 0};
  if (total == 0 || total > 0xFFFF) return 0;
  if (dos_call(&r)) {
    f->failed = 1;
    return 0;
  }
  return r.ax / size;
}

size_t fwrite(const void *from, size_t size, size_t count, FILE *f) {
  size_t total = size * count;
  if (total == 0 || total > 0xFFFF) return 0;
  uint16_t done = dos_write(f->handle, from, (uint16_t)total);
  if (done != total) f->failed = 1;
  return done / size;
}

int fflush(FILE *f) {
  return f->failed ? EOF : 0;
}

int ferror(FILE *f) {
  return f->failed;
}

int remove(const char *name) {
  dos_regs r = {0x4100, 0, 0, near_offset(name), 0};
  return dos_call(&r) ? -1 : 0;
}

// DOS will not rename onto a name that is taken, which the C function
// does. Only a plain file there is removed, and only when the file being
// renamed is a plain file too, so a rename that cannot work loses nothing.
int rename(const char *from, const char *to) {
  uint16_t error;
  if (dos_rename(from, to, &error)) return 0;
  if (error != dos_access_denied || !is_plain_file(from) || !is_plain_file(to)) return -1;
  if (remove(to) != 0) return -1;
  return dos_rename(from, to, &error) ? 0 : -1;
}

}  // extern "C"
