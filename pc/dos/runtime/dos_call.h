// One call of the DOS services (INT 21h) for the runtime: the registers
// they take and give, and the carry flag that says a call failed.
#ifndef HUEM_DOS_RUNTIME_DOS_CALL_H
#define HUEM_DOS_RUNTIME_DOS_CALL_H

#include <stdint.h>

struct dos_regs {
  uint16_t ax, bx, cx, dx, di;
};

// Returns the carry flag: true when DOS failed, with its error code in ax.
// DS and ES are our one segment, so pointers pass as their offsets.
bool dos_call(dos_regs *r);

// The same for a call that takes AX, BX, CX and DX and answers in AX and
// DX: written out at the caller, which costs fewer bytes there than
// filling a dos_regs.
inline bool dos_call(uint16_t *ax, uint16_t bx, uint16_t cx, uint16_t *dx) {
  bool failed;
  asm volatile("push %%ebp\n\tint $0x21\n\tpop %%ebp"
               : "+a"(*ax), "+b"(bx), "+c"(cx), "+d"(*dx), "=@ccc"(failed)
               :
               : "memory", "esi", "edi");
  return failed;
}

inline uint16_t near_offset(const void *p) {
  return (uint16_t)(uintptr_t)p;
}

// AH=40h to one handle, no translation; the number of bytes DOS took
// (errno ENOSPC when the disk took fewer without an error).
uint16_t dos_write(uint16_t handle, const void *from, uint16_t n);

// AX=4400h: whether an open handle is a character device (CON, NUL...).
bool dos_is_device(uint16_t handle);

// AH=3Eh; false when DOS failed.
bool dos_close(uint16_t handle);

// AX=4300h: a name's attributes (10h a folder); false when nothing is there.
// Inline: a call costs more bytes than the two callers' own copies.
inline bool dos_attributes(const char *name, uint16_t *attr) {
  uint16_t ax = 0x4300, cx, dx = near_offset(name);
  bool failed;
  asm volatile("push %%ebp\n\tint $0x21\n\tpop %%ebp"
               : "+a"(ax), "=c"(cx), "+d"(dx), "=@ccc"(failed)
               :
               : "memory", "ebx", "esi", "edi");
  *attr = cx;
  return !failed;
}

#endif
