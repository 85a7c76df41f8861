// CHECKS.COM: the start-up machine check of HUEM.COM, run here on
// DOSBox's processor as it is and, single-stepped, as older or smaller
// machines would answer its probes: pushf, smsw and the x87's stores are
// touched up after each step as those machines would leave them. One
// record a machine into CHECKS.OUT.
#include <stdio.h>
#include <string.h>

#include "pc/dos/runtime/far_memory.h"
#include "tests/dos/testbed/machine_check_cases.h"

uint32_t run_machine_check(bool traced);

extern "C" void trace_entry();

namespace {

struct trace_frame {
  uint32_t edi, esi, ebp, esp, ebx, edx, ecx, eax;
  uint16_t ip, cs, flags;
  uint16_t stack[1];  // the traced code's, from its top
};

check_machine_kind kind;
const uint8_t *last_step;
uint16_t fpu_instructions;
bool compared;
// An x87 store about to be made, and what its word held before it.
uint16_t *store_target;
uint16_t store_before;

uint16_t *store_address(const uint8_t *op) {
  // fnstsw and fnstcw to a 16-bit address: DD /7 and D9 /7, mod 0, rm 6.
  if ((op[0] == 0xDD || op[0] == 0xD9) && op[1] == 0x3E)
    return (uint16_t *)(uintptr_t)(op[2] | op[3] << 8);
  return 0;
}

void after_pushf(trace_frame *f) {
  if (kind == check_8086) f->stack[0] |= 0xF000;
  if (kind == check_286) f->stack[0] &= 0x0FFF;
  // IOPL 0 and NT held clear by the memory manager's monitor.
  if (kind == check_386_v86) f->stack[0] &= 0x8FFF;
}

void after_smsw(trace_frame *f) {
  if (kind == check_386_v86) f->eax |= 1;
  if (kind == check_386_em) f->eax |= 4;
}

void after_fpu_step(const uint8_t *op) {
  ++fpu_instructions;
  if (op[0] == 0xDE && op[1] == 0xD9) compared = true;  // fcompp
  uint16_t *target = store_address(op);
  if (!target || target != store_target) return;
  if (kind == check_386_no_387) *target = store_before;
  // Equal: C3 set, C2 and C0 clear.
  if (kind == check_386_with_287 && compared && op[0] == 0xDD)
    *target = (uint16_t)((*target & ~0x4500) | 0x4000);
}

}  // namespace

extern "C" void on_trace(trace_frame *f) {
  const uint8_t *op = last_step;
  last_step = (const uint8_t *)(uintptr_t)f->ip;
  if (op) {
    if (op[0] == 0x9C)
      after_pushf(f);
    else if (op[0] == 0x0F && op[1] == 0x01 && (op[2] & 0x38) == 0x20)
      after_smsw(f);
    else if (op[0] >= 0xD8 && op[0] <= 0xDF)
      after_fpu_step(op);
  }
  store_target = store_address(last_step);
  if (store_target) store_before = *store_target;
}

namespace {

check_record check_as(check_machine_kind k) {
  kind = k;
  last_step = 0;
  fpu_instructions = 0;
  compared = false;
  store_target = 0;
  uint32_t result = run_machine_check(k != check_as_it_is);
  check_record r = {};
  uint16_t text = (uint16_t)result, length = (uint16_t)(result >> 16);
  if (text) {
    r.text_length = length < sizeof r.text ? length : sizeof r.text;
    memcpy(r.text, (const char *)(uintptr_t)text, r.text_length);
  }
  r.fpu_instructions = fpu_instructions;
  return r;
}

}  // namespace

int main(int, char **) {
  uint16_t old_offset = read_far_word(0, 4), old_segment = read_far_word(0, 6);
  uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  set_interrupt_vector(1, (uint16_t)(uintptr_t)trace_entry, segment);
  static check_record records[check_kinds];
  for (uint16_t k = 0; k < check_kinds; ++k) records[k] = check_as((check_machine_kind)k);
  set_interrupt_vector(1, old_offset, old_segment);
  FILE *f = fopen(MACHINE_CHECK_FILE, "wb");
  if (!f) return 1;
  bool written = fwrite(records, sizeof records, 1, f) == 1;
  return fclose(f) == 0 && written ? 0 : 1;
}
