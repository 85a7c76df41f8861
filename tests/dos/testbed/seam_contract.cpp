// SEAM.COM: pc_int against a careless service (careless_service.S behind
// INT 7Fh): what comes back, and what the program's own state is after,
// one word a check into SEAM.OUT.
#include <stdio.h>

#include "pc/dos/runtime/far_memory.h"
#include "platform/pc.h"
#include "tests/dos/testbed/seam_contract.h"

extern "C" void careless_service();
uint32_t upper_halves_after_call();

namespace {

uint16_t segment_of(int which) {
  uint16_t s;
  if (which == 0)
    asm volatile("mov %%cs, %0" : "=r"(s));
  else if (which == 1)
    asm volatile("mov %%ds, %0" : "=r"(s));
  else
    asm volatile("mov %%es, %0" : "=r"(s));
  return s;
}

bool direction_clear() {
  uint16_t flags;
  asm volatile("pushf\n\tpop %0" : "=r"(flags));
  // Bit 10 of the flags is the direction flag; while it is set, string instructions run downwards.
  return (flags & 0x400) == 0;
}

}  // namespace

int main(int, char **) {
  // A vector takes four bytes, so that of INT 7Fh lies at 4 * 0x7F = 0x1FC, offset first, then
  // segment.
  uint16_t old_offset = read_far_word(0, 0x1FC), old_segment = read_far_word(0, 0x1FE);
  uint16_t cs = segment_of(0);
  set_interrupt_vector(0x7F, (uint16_t)(uintptr_t)careless_service, cs);
  static seam_contract_result result;
  static pc_regs r = {0x1234, 0x5678, 0x9ABC, 0xDEF0, 0};
  pc_int(0x7F, &r);
  // Each expected word is the complement of the one sent: 0x1234 comes back as 0xEDCB.
  result.answers = r.ax == 0xEDCB && r.bx == 0xA987 && r.cx == 0x6543 && r.dx == 0x210F;
  // A .COM program starts with its segment registers equal, so CS serves as the reference for DS
  // and ES.
  result.ds_kept = segment_of(1) == cs;
  result.es_kept = segment_of(2) == cs;
  result.direction_clear = direction_clear();
  result.upper_halves = upper_halves_after_call();
  // Put back before the file work, so that a failed open cannot leave the vector pointing into an
  // ended program.
  set_interrupt_vector(0x7F, old_offset, old_segment);
  FILE *f = fopen(SEAM_CONTRACT_FILE, "wb");
  if (!f) return 1;
  bool written = fwrite(&result, sizeof result, 1, f) == 1;
  // fclose comes first in the test, so the file is closed even after a failed write, and an error
  // in flushing counts too.
  return fclose(f) == 0 && written ? 0 : 1;
}
