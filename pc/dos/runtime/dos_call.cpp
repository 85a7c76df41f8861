#include "pc/dos/runtime/dos_call.h"

#include <errno.h>

bool dos_call(dos_regs *r) {
  bool failed;
  // Some BIOSes and TSRs behind DOS do not keep BP; the compiler may hold
  // a frame in it.
  asm volatile("push %%ebp\n\tint $0x21\n\tpop %%ebp"
               : "+a"(r->ax), "+b"(r->bx), "+c"(r->cx), "+d"(r->dx), "+D"(r->di), "=@ccc"(failed)
               :
               : "memory", "esi");
  return failed;
}

bool dos_is_device(uint16_t handle) {
  uint16_t ax = 0x4400, dx = 0;
  return !dos_call(&ax, handle, 0, &dx) && (dx & 0x80) != 0;
}

bool dos_close(uint16_t handle) {
  uint16_t ax = 0x3E00, dx = 0;
  return !dos_call(&ax, handle, 0, &dx);
}

uint16_t dos_write(uint16_t handle, const void *from, uint16_t n) {
  if (n == 0) return 0;  // a write of no bytes would cut the file short here
  uint16_t ax = 0x4000, dx = near_offset(from);
  if (dos_call(&ax, handle, n, &dx)) return 0;
  // A full disk takes what fits and says how much, with no error.
  if (ax != n) errno = ENOSPC;
  return ax;
}
