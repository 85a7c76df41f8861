// The seam of pc/pc.h on a real PC. pc_int itself is in int_call.S. The
// text page and low memory lie outside our one segment, so they are reached
// through FS, which gcc's code never uses: DS, ES and SS must stay ours.
#include <stddef.h>
#include <stdlib.h>
#include <string.h>

#include "pc/dos/runtime/dos_call.h"
#include "pc/pc.h"

static_assert(offsetof(pc_regs, ax) == 0 && offsetof(pc_regs, bx) == 2 &&
                  offsetof(pc_regs, cx) == 4 && offsetof(pc_regs, dx) == 6 &&
                  offsetof(pc_regs, buf) == 8,
              "int_call.S reads the registers at these offsets");

namespace {

const uint16_t text_page = 0xB800;

uint16_t read_far_word(uint16_t segment, uint16_t offset) {
  uint16_t word;
  asm volatile("mov %1, %%fs\n\tmovw %%fs:(%2), %0"
               : "=r"(word)
               : "r"(segment), "r"((uint32_t)offset)
               : "memory");
  return word;
}

}  // namespace

uint16_t pc_read_cell(uint16_t offset) {
  return read_far_word(text_page, offset);
}

void pc_write_cell(uint16_t offset, uint16_t cell) {
  asm volatile("mov %0, %%fs\n\tmovw %1, %%fs:(%2)"
               :
               : "r"(text_page), "r"(cell), "r"((uint32_t)offset)
               : "memory");
}

uint16_t pc_read_low_word(uint16_t address) {
  return read_far_word(0, address);
}

// Terminal schemes are a host's business: here a HUEM file is all there is.
int pc_import_scheme(const char *, uint8_t *) {
  return pc_scheme_none;
}

int pc_export_scheme(const char *, const uint8_t *, char **, uint32_t *) {
  return pc_scheme_none;
}

const char *pc_scheme_problem() {
  return "";
}

// A VGA keeps whatever colours it is given: nothing to tell.
const char *pc_machine_notice() {
  return 0;
}

namespace {

const uint16_t attr_directory = 0x10;
const uint16_t device_bit = 0x80;

bool get_attributes(const char *name, uint16_t *attr) {
  dos_regs r = {0x4300, 0, 0, near_offset(name), 0};
  if (dos_call(&r)) return false;
  *attr = r.cx;
  return true;
}

// 1 a device (CON, NUL, PRN...), 0 a file, -1 nothing that opens.
int opens_as_device(const char *name) {
  dos_regs open = {0x3D00, 0, 0, near_offset(name), 0};
  if (dos_call(&open)) return -1;
  uint16_t handle = open.ax;
  dos_regs info = {0x4400, handle, 0, 0, 0};
  bool device = !dos_call(&info) && (info.dx & device_bit) != 0;
  dos_regs close = {0x3E00, handle, 0, 0, 0};
  dos_call(&close);
  return device ? 1 : 0;
}

pc_file_kind kind_of(const char *name) {
  uint16_t attr = 0;
  bool found = get_attributes(name, &attr);
  if (found && (attr & attr_directory)) return pc_file_other;
  // A device name is taken in every folder and need not show in the
  // directory, so it is asked for by opening it.
  int device = opens_as_device(name);
  if (device == 1) return pc_file_other;
  return found || device == 0 ? pc_file_regular : pc_file_none;
}

}  // namespace

// DOS has no links: a save replaces the name itself.
char *pc_file_target(const char *name, pc_file_kind *kind) {
  size_t size = strlen(name) + 1;
  char *copy = (char *)malloc(size);
  if (!copy) return 0;
  memcpy(copy, name, size);
  *kind = kind_of(name);
  return copy;
}
