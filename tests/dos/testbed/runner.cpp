// RUNNER.COM: runs one program under test on a DOS machine as a user's
// session would meet it, and writes down what the program left behind.
// It reads RUN.CTL, paints a screen, a cursor and a DAC of its own that the
// program must give back or change, types the keys ahead, puts the chosen
// mouse behind INT 33h, runs the program with its output streams sent to
// files, and writes RUN.OUT with the machine before and after.
#include <stdio.h>
#include <string.h>

#include "pc/dos/runtime/dos_call.h"
#include "pc/dos/runtime/far_memory.h"
#include "platform/pc.h"
#include "platform/video_bios.h"
#include "tests/dos/testbed/run_control.h"
#include "tests/dos/testbed/scripted_mouse.h"
#include "tests/dos/testbed/text_page.h"

uint16_t exec_program(const char *path, void *block);
extern "C" void dos_entry();
extern "C" uint16_t dos_vector[2];
extern "C" uint16_t dos_status_calls;

extern "C" char __memory_paragraphs[];

namespace {

run_control control;
run_report report;

struct exec_block {
  uint16_t environment;  // 0: a copy of ours
  uint16_t tail_offset, tail_segment;
  uint16_t fcb1_offset, fcb1_segment;
  uint16_t fcb2_offset, fcb2_segment;
};

char exec_tail[128];

uint16_t our_segment() {
  uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  return segment;
}

bool read_control() {
  FILE *f = fopen(RUN_CONTROL_FILE, "rb");
  if (!f) return false;
  bool whole = fread(&control, sizeof control, 1, f) == 1;
  fclose(f);
  return whole && control.key_count <= run_max_keys && control.step_count <= run_max_steps;
}

// EXEC needs the memory that DOS gave all to us.
void shrink_to_fit() {
  dos_regs r = {0x4A00, (uint16_t)(uintptr_t)__memory_paragraphs, 0, 0, 0};
  dos_call(&r);
}

// Levels that no video BIOS sets by itself, so that a program that resets
// the DAC or leaves it alone is told apart from one that changes it.
void paint_dac() {
  static uint8_t dac[768];
  for (int n = 0; n < 256; ++n) {
    dac[3 * n] = (uint8_t)((n * 7 + 3) & 63);
    dac[3 * n + 1] = (uint8_t)((n * 13 + 5) & 63);
    dac[3 * n + 2] = (uint8_t)((n * 29 + 11) & 63);
  }
  bios_write_dac_block(0, 256, dac);
}

void paint_screen() {
  for (uint16_t k = 0; k < 2000; ++k)
    pc_write_cell((uint16_t)(2 * k), reg_make((uint8_t)(k * 11 + 7), (uint8_t)(' ' + k % 95)));
  // Messages on the console start at the left edge, where a user's
  // prompt would leave them, with room below for a few lines.
  if (control.console_errors)
    set_cursor_pos(0, 18);
  else
    set_cursor_pos(17, 9);
  set_cursor_shape(3, 12);
}

void set_video_mode(uint16_t mode) {
  pc_regs r = {(uint16_t)(mode & 0xFF), 0, 0, 0, 0};
  pc_int(0x10, &r);
}

// The program's memory outlives it: DOS frees the block, not its bytes.
void dump_segment(uint16_t segment) {
  FILE *f = fopen(RUN_MEMORY_FILE, "wb");
  if (!f) return;
  static uint16_t chunk[2048];
  for (uint32_t base = 0; base < 0x10000; base += sizeof chunk) {
    for (uint16_t k = 0; k < 2048; ++k) chunk[k] = read_far_word(segment, (uint16_t)(base + 2 * k));
    fwrite(chunk, sizeof chunk, 1, f);
  }
  fclose(f);
}

// DOS gives a program the largest free block, so all but the wanted room
// is taken from it first; DOS frees it again when we end.
void leave_free(uint16_t paragraphs) {
  dos_regs largest = {0x4800, 0xFFFF, 0, 0, 0};
  dos_call(&largest);
  if (largest.bx <= paragraphs) return;
  dos_regs take = {0x4800, (uint16_t)(largest.bx - paragraphs), 0, 0, 0};
  dos_call(&take);
}

void snapshot(run_machine_state *s) {
  copy_text_page(s->screen);
  s->blink = attribute_blink();
  bios_read_dac_block(0, 256, s->dac);
  bios_read_pal_regs(s->pal_regs);
  get_cursor_pos(&s->cursor_col, &s->cursor_row);
  get_cursor_shape(&s->cursor_start, &s->cursor_end);
}

void redirect(const char *file, uint16_t handle) {
  dos_regs create = {0x3C00, 0, 0, near_offset(file), 0};
  if (dos_call(&create)) return;
  dos_regs dup2 = {0x4600, create.ax, handle, 0, 0};
  dos_call(&dup2);
  dos_regs close = {0x3E00, create.ax, 0, 0, 0};
  dos_call(&close);
}

// Whatever was typed before the run is not the test's.
void type_ahead() {
  for (;;) {
    dos_regs status = {0x0B00, 0, 0, 0, 0};
    dos_call(&status);
    if ((status.ax & 0xFF) == 0) break;
    pc_regs read = {0x0000, 0, 0, 0, 0};
    pc_int(0x16, &read);
  }
  for (uint16_t k = 0; k < control.key_count; ++k) {
    pc_regs r = {0x0500, 0, control.keys[k], 0, 0};
    pc_int(0x16, &r);
  }
}

uint16_t run_program() {
  size_t len = strlen(control.tail);
  if (len > 126) len = 126;
  exec_tail[0] = (char)len;
  memcpy(exec_tail + 1, control.tail, len);
  exec_tail[1 + len] = '\r';
  uint16_t cs = our_segment();
  exec_block block = {0, near_offset(exec_tail), cs, 0x5C, cs, 0x6C, cs};
  return exec_program(control.program, &block);
}

void write_report() {
  memcpy(report.magic, "HRUN", 4);
  FILE *f = fopen(RUN_REPORT_FILE, "wb");
  if (!f) return;
  fwrite(&report, sizeof report, 1, f);
  fclose(f);
}

}  // namespace

int main(int, char **) {
  if (!read_control()) return 2;
  shrink_to_fit();
  if (control.video_mode) set_video_mode(control.video_mode);
  paint_dac();
  paint_screen();
  snapshot(&report.before);
  redirect(RUN_STDOUT_FILE, 1);
  if (!control.console_errors) redirect(RUN_STDERR_FILE, 2);
  type_ahead();
  far_vector machine_mouse = read_mouse_vector();
  if (control.mouse == run_mouse_none) write_mouse_vector({0, 0});
  if (control.mouse == run_mouse_scripted) install_scripted_mouse(&control, &report);
  if (control.free_paragraphs) leave_free(control.free_paragraphs);
  dos_vector[0] = read_far_word(0, 0x84);
  dos_vector[1] = read_far_word(0, 0x86);
  set_interrupt_vector(0x21, (uint16_t)(uintptr_t)dos_entry, our_segment());
  report.exec_error = run_program();
  set_interrupt_vector(0x21, dos_vector[0], dos_vector[1]);
  report.dos_status_calls = dos_status_calls;
  write_mouse_vector(machine_mouse);
  dos_regs status = {0x4D00, 0, 0, 0, 0};
  dos_call(&status);
  report.exit_status = status.ax & 0xFF;
  report.exit_type = status.ax >> 8;
  report_scripted_mouse(&report);
  snapshot(&report.after);
  if (control.dump_memory && report.program_psp) dump_segment(report.program_psp);
  write_report();
  return 0;
}
