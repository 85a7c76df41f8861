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

inline uint16_t near_offset(const void *p) {
  return (uint16_t)(uintptr_t)p;
}

// AH=40h to one handle, no translation; the number of bytes DOS took.
uint16_t dos_write(uint16_t handle, const void *from, uint16_t n);

// AX=4300h: a name's attributes (10h a folder); false when nothing is there.
// Inline: a call costs more bytes than the two callers' own copies.
inline bool dos_attributes(const char *name, uint16_t *attr) {
  dos_regs r = {0x4300, 0, 0, near_offset(name), 0};
  if (dos_call(&r)) return false;
  *attr = r.cx;
  return true;
}

#endif
