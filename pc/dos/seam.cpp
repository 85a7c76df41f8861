// The seam of platform/pc.h on a real PC. The interrupt itself is made by
// int_call.S. The text page and low memory lie outside our one segment, so
// they are reached through FS, which gcc's code never uses: DS, ES and SS
// must stay ours.
//
// What pc_int promises the code above it, whatever the BIOS, DOS or driver
// behind the interrupt does:
// - In: AX, BX, CX and DX from the register set; ES is our segment, and DX
//   is `buf`'s offset in it when `buf` is set. Every other register is as
//   gcc left it, the upper halves of the 32-bit ones included.
// - Out: AX, BX, CX and DX, 16 bits each, back into the register set.
//   Flags, SI, DI, BP and the segment registers the service returns are
//   not passed on: no service HUEM calls answers in them.
// - Kept: DS and ES, which a service may load (INT 10h AX=1130h answers
//   in ES:BP), and EBX, ESI, EDI and EBP whole: a BIOS or driver may use
//   the upper halves of the 32-bit registers without saving them, since
//   16-bit code never needs them, while gcc's code addresses through the
//   32-bit registers in real mode. EAX, ECX and EDX are the caller's to
//   lose, as gcc's calling convention allows; the direction flag is
//   cleared again, since gcc's code assumes it clear.
// - Not kept: FS and GS (FS is loaded before every use here; GS is never
//   used), and SS:ESP, which a service must give back as it found them.
// - One call is answered otherwise: DOS's input status (INT 21h AH=0Bh),
//   which the editor asks before every BIOS key read, comes from the BIOS
//   keyboard (INT 16h AH=01h). DOS's own would answer for a redirected
//   standard input rather than the keyboard the key is then read from, and
//   on Ctrl-C or Ctrl-Break would write "^C" and a line end over the editor
//   before calling INT 23h.
#include <errno.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "pc/dos/runtime/dos_call.h"
#include "pc/dos/runtime/far_memory.h"
#include "platform/pc.h"

static_assert(offsetof(pc_regs, ax) == 0 && offsetof(pc_regs, bx) == 2 &&
                  offsetof(pc_regs, cx) == 4 && offsetof(pc_regs, dx) == 6 &&
                  offsetof(pc_regs, buf) == 8,
              "int_call.S reads the registers at these offsets");

void int_call(uint8_t number, pc_regs *r);

namespace {

// ZF clear when a key is waiting in the BIOS's buffer; AX, the key, is
// left there.
bool bios_key_waiting() {
  uint16_t ax = 0x0100;
  bool none;
  asm volatile("push %%ebp\n\tint $0x16\n\tpop %%ebp"
               : "+a"(ax), "=@ccz"(none)
               :
               : "ebx", "ecx", "edx", "esi", "edi", "memory");
  return !none;
}

}  // namespace

void pc_int(uint8_t number, pc_regs *r) {
  if (number == 0x21 && reg_hi(r->ax) == 0x0B) {
    r->ax = reg_make(0x0B, bios_key_waiting() ? 0xFF : 0x00);
    return;
  }
  int_call(number, r);
}

namespace {

const uint16_t text_page = 0xB800;

}  // namespace

uint16_t pc_read_cell(uint16_t offset) {
  return read_far_word(text_page, offset);
}

void pc_write_cell(uint16_t offset, uint16_t cell) {
  write_far_word(text_page, offset, cell);
}

uint16_t pc_read_low_word(uint16_t address) {
  return read_far_word(0, address);
}

// Terminal schemes are a host's business: here a HUEM file is all there is.
int pc_import_scheme(const char *, uint8_t *) {
  return scheme_none;
}

int pc_export_scheme(const char *, const uint8_t *, char **, uint32_t *) {
  return scheme_none;
}

const char *pc_scheme_problem() {
  return "";
}

// The DAC's six bits are what a VGA shows.
int pc_exact_colour(uint8_t, const uint8_t *, uint8_t *) {
  return 0;
}

void pc_reset_default_colours() {}

// A VGA keeps whatever colours it is given: nothing to tell.
const char *pc_machine_notice() {
  return 0;
}

bool pc_shows_code_page_437() {
  return true;
}

namespace {

const uint16_t attr_directory = 0x10;

// 1 a device (CON, NUL, PRN...), 0 a file, -1 nothing that opens.
int opens_as_device(const char *name) {
  uint16_t handle = 0x3D00, dx = near_offset(name);
  if (dos_call(&handle, 0, 0, &dx)) return -1;
  bool device = dos_is_device(handle);
  dos_close(handle);
  return device;
}

file_kind kind_of(const char *name) {
  uint16_t attr = 0;
  bool found = dos_attributes(name, &attr);
  if (found && (attr & attr_directory)) return file_other;
  // A device name is taken in every folder and need not show in the
  // directory, so it is asked for by opening it.
  int device = opens_as_device(name);
  if (device == 1) return file_device;
  return found || device == 0 ? file_regular : file_none;
}

}  // namespace

// DOS has no links: a save replaces the name itself.
char *pc_file_target(const char *name, file_kind *kind) {
  size_t size = strlen(name) + 1;
  char *copy = (char *)malloc(size);
  if (!copy) return 0;
  memcpy(copy, name, size);
  *kind = kind_of(name);
  return copy;
}

// Saves, through the C runtime's files. Of what DOS tells of a failure
// only a disk that took fewer bytes than written is passed on (the
// runtime's close checks the file's length): the rest fails to open or to
// write.
namespace {

bool write_bytes(FILE *f, const file_bytes &b) {
  if (fwrite(b.head, 1, b.head_size, f) != b.head_size) return false;
  if (fwrite(b.body, 1, b.body_size, f) != b.body_size) return false;
  return fflush(f) == 0;
}

// Devices are written as they are: there is nothing to replace.
int save_in_place(const char *target, const file_bytes &b) {
  FILE *f = fopen(target, "wb");
  if (!f) return save_cannot_open;
  bool written = write_bytes(f, b);
  if (fclose(f) != 0) written = false;
  return written ? save_ok : save_write_error;
}

bool file_writable(const char *path) {
  FILE *f = fopen(path, "r+b");
  if (!f) return false;
  fclose(f);
  return true;
}

// A new file beside the target, so the rename that replaces the target
// stays within one folder. The "x" mode never opens an existing file.
const char *file_part(const char *path) {
  const char *base = path;
  for (const char *p = path; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') base = p + 1;
  return base;
}

FILE *create_temp_beside(const char *target, char **temp_name) {
  size_t dir_len = (size_t)(file_part(target) - target);
  const size_t name_len = sizeof "huem00.tmp";
  char *temp = (char *)malloc(dir_len + name_len);
  if (!temp) return 0;
  memcpy(temp, target, dir_len);
  for (int k = 0; k < 100; ++k) {
    snprintf(temp + dir_len, name_len, "huem%02d.tmp", k);
    FILE *f = fopen(temp, "wbx");
    if (f) {
      *temp_name = temp;
      return f;
    }
    // Only a name already taken is worth another try; anything else (no
    // such folder, no permission) fails the same way for every name.
    FILE *taken = fopen(temp, "rb");
    if (!taken) break;
    fclose(taken);
  }
  free(temp);
  return 0;
}

int replace_file(const char *target, file_kind kind, const file_bytes &b) {
  if (*file_part(target) == 0) return save_cannot_open;
  if (kind == file_regular && !file_writable(target)) return save_cannot_open;
  char *temp = 0;
  FILE *f = create_temp_beside(target, &temp);
  if (!f) return save_cannot_open;
  errno = 0;
  bool written = write_bytes(f, b);
  if (fclose(f) != 0) written = false;
  if (written && rename(temp, target) != 0) written = false;
  bool full = errno == ENOSPC;
  if (!written) remove(temp);
  free(temp);
  return written ? save_ok : full ? save_no_space : save_write_error;
}

}  // namespace

int pc_save_file(const char *target, file_kind kind, const file_bytes *b) {
  return kind == file_pipe     ? save_cannot_open
         : kind == file_device ? save_is_device
         : kind == file_other  ? save_in_place(target, *b)
                               : replace_file(target, kind, *b);
}

// DOS runs one program at a time: no other editor changes a file behind
// this one's back.
void pc_note_loaded_file(const char *) {}

int pc_file_changed(const char *) {
  return file_as_known;
}
