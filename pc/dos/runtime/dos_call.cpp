#include "pc/dos/runtime/dos_call.h"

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

uint16_t dos_write(uint16_t handle, const void *from, uint16_t n) {
  if (n == 0) return 0;  // a write of no bytes would cut the file short here
  dos_regs r = {0x4000, handle, n, near_offset(from), 0};
  return dos_call(&r) ? 0 : r.ax;
}
