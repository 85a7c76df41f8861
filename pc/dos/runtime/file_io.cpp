// Files through the DOS handle calls. Nothing is buffered, so fflush has
// nothing to push and a short write shows at once in fwrite's count.
#include <errno.h>
#include <stdio.h>

#include "pc/dos/runtime/dos_call.h"
#include "pc/dos/runtime/dos_file.h"

namespace {

// A save holds one file open at a time: the target's check is closed
// before the new file is made.
dos_file files[2];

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
  uint16_t ax, dx = near_offset(name);
  if (mode[0] == 'r')
    ax = has(mode, '+') ? 0x3D02 : 0x3D00;
  else if (mode[0] == 'w')
    ax = has(mode, 'x') ? 0x5B00 : 0x3C00;
  else
    return false;
  if (dos_call(&ax, 0, 0, &dx)) return false;
  *handle = ax;
  return true;
}

bool is_plain_file(const char *name) {
  uint16_t attr;
  return dos_attributes(name, &attr) && (attr & 0x10) == 0;
}

// AH=56h, DS:DX to ES:DI.
bool dos_rename(const char *from, const char *to, uint16_t *error) {
  uint16_t ax = 0x5600, dx = near_offset(from), di = near_offset(to);
  bool failed;
  asm volatile("push %%ebp\n\tint $0x21\n\tpop %%ebp"
               : "+a"(ax), "+d"(dx), "+D"(di), "=@ccc"(failed)
               :
               : "memory", "ebx", "ecx", "esi");
  *error = ax;
  return !failed;
}

}  // namespace

extern "C" {

int errno;

FILE *fopen(const char *name, const char *mode) {
  dos_file *f = free_slot();
  if (!f || !open_handle(name, mode, &f->handle)) return 0;
  // A device read waits for its input: CON for a typed line, echoed over
  // whatever is on the screen, AUX and PRN for ever. Nothing HUEM reads is
  // on a device, so reading ones are not opened.
  if (mode[0] == 'r' && dos_is_device(f->handle)) {
    dos_close(f->handle);
    return 0;
  }
  f->open = 1;
  f->failed = 0;
  f->console_text = 0;
  f->created = mode[0] == 'w';
  f->written = 0;
  return f;
}

// A drive may say it took every byte and lose them later when the disk
// behind it is full: a folder of the host that DOSBox mounts keeps them in
// the host's buffer and drops them there. Seeking to the end makes it
// push them out, and the end it gives is what the disk holds.
int fclose(FILE *f) {
  uint16_t end = 0x4202, high = 0;
  bool failed = f->created && !dos_call(&end, f->handle, 0, &high) && end != f->written;
  if (failed) errno = ENOSPC;
  failed = !dos_close(f->handle) || failed;
  f->open = 0;
  return failed ? EOF : 0;
}

size_t fread(void *to, size_t size, size_t count, FILE *f) {
  size_t total = size * count;
  if (total == 0 || total > 0xFFFF) return 0;
  uint16_t ax = 0x3F00, dx = near_offset(to);
  if (dos_call(&ax, f->handle, (uint16_t)total, &dx)) {
    f->failed = 1;
    return 0;
  }
  return ax / size;
}

size_t fwrite(const void *from, size_t size, size_t count, FILE *f) {
  size_t total = size * count;
  if (total == 0 || total > 0xFFFF) return 0;
  uint16_t done = dos_write(f->handle, from, (uint16_t)total);
  if (done != total) f->failed = 1;
  f->written += done;
  return done / size;
}

int fflush(FILE *f) {
  return f->failed ? EOF : 0;
}

int ferror(FILE *f) {
  return f->failed;
}

int remove(const char *name) {
  uint16_t ax = 0x4100, dx = near_offset(name);
  return dos_call(&ax, 0, 0, &dx) ? -1 : 0;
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
