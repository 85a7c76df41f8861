#include "tests/dos/testbed/scripted_mouse.h"

#include "pc/dos/runtime/far_memory.h"
#include "platform/pc.h"
#include "tests/dos/testbed/text_page.h"

namespace {

struct mouse_call {
  uint16_t ax, bx, cx, dx;
};

const run_control *script;
run_report *record;
uint16_t next_step;
uint16_t x, y, buttons;
// What AX=5 (0) and AX=6 (1) tell of each button: how many since the
// last call, and where the last one was.
struct button_count {
  uint16_t count, x, y;
};
button_count counts[2][2];

// The buttons as they now are, each press and release counted.
void set_buttons(uint16_t now) {
  for (int b = 0; b < 2; ++b)
    for (int released = 0; released < 2; ++released) {
      uint16_t bit = (uint16_t)(1u << b);
      bool goes = released ? (buttons & bit) && !(now & bit) : !(buttons & bit) && (now & bit);
      if (goes) counts[released][b] = {(uint16_t)(counts[released][b].count + 1), x, y};
    }
  buttons = now;
}
uint16_t polls, resets;
int16_t wheel;  // notches not yet reported
// As a real driver counts it: hidden below 0, shown at 0.
int16_t level = -1;

const uint16_t vector_address = 0x33 * 4;

void type_key(uint16_t key) {
  pc_regs r = {0x0500, 0, key, 0, 0};
  pc_int(0x16, &r);
}

// As DOS raises them: on its way through a call the program made, with
// the program's own handlers, or DOS's defaults, behind the vectors. DOS's
// own break handler would end the program from inside this call, which
// the runner does not come back from under DOSBox: a break is raised only
// where the program has put a handler of its own.
void raise_break() {
  record->break_handler = pc_read_low_word(0x23 * 4 + 2);
  if (record->break_handler != record->program_psp) return;
  asm volatile("push %%ebp\n\tint $0x23\n\tpop %%ebp"
               :
               :
               : "eax", "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
  ++record->breaks_survived;
}

// A write-protected disk in drive A: Retry, Ignore and Fail allowed, the
// error found writing; BP:SI names the failing device's header.
struct device_header {
  uint16_t next_offset, next_segment, attributes, strategy, interrupt;
  char units[8];
};
const device_header disk_header = {0xFFFF, 0xFFFF, 0, 0, 0, {1}};

void raise_critical_error() {
  uint16_t ax = 0x3900, di = 0x0000;
  record->critical_handler = pc_read_low_word(0x24 * 4 + 2);
  asm volatile("push %%ebp\n\tmov %%cs, %%bp\n\tint $0x24\n\tpop %%ebp"
               : "+a"(ax), "+D"(di)
               : "S"((uint32_t)(uintptr_t)&disk_header)
               : "ebx", "ecx", "edx", "memory", "cc");
  record->critical_answer = ax & 0xFF;
}

uint16_t current_psp() {
  uint16_t segment;
  asm volatile("push %%ebp\n\tint $0x21\n\tpop %%ebp"
               : "=b"(segment)
               : "a"((uint16_t)0x6200)
               : "ecx", "edx", "esi", "edi", "memory", "cc");
  return segment;
}

void play_steps_due() {
  for (; next_step < script->step_count && script->steps[next_step].at_poll <= polls; ++next_step) {
    const run_step &s = script->steps[next_step];
    if (s.kind == run_step_key) {
      type_key(s.key);
    } else if (s.kind == run_step_snapshot) {
      copy_text_page(record->during);
      record->during_blink = attribute_blink();
    } else if (s.kind == run_step_break) {
      raise_break();
    } else if (s.kind == run_step_critical) {
      raise_critical_error();
    } else {
      // A wheel's step is a mouse step with notches.
      x = (uint16_t)(s.col * 8);
      y = (uint16_t)(s.row * 8);
      if (s.kind == run_step_wheel) wheel = (int16_t)(wheel + (int16_t)s.key);
      uint16_t before = buttons;
      set_buttons(s.buttons);
      if (s.kind == run_step_click) set_buttons(before);
    }
  }
}

}  // namespace

extern "C" void mouse_entry();

// Limits (AX=7, 8) are taken and not applied: the script's positions are
// the ones a test means.
extern "C" void serve_mouse(mouse_call *c) {
  switch (c->ax) {
    case 0:
      ++resets;
      level = -1;
      c->ax = 0xFFFF;
      c->bx = 2;
      break;
    case 1:
      if (level < 0) ++level;
      break;
    case 2:
      --level;
      break;
    case 3:
      if (polls == 0) record->program_psp = current_psp();
      ++polls;
      play_steps_due();
      c->bx = (uint16_t)(buttons | wheel << 8);
      wheel = 0;
      c->cx = x;
      c->dx = y;
      break;
    case 4:
      x = c->cx;
      y = c->dx;
      break;
    case 5:
    case 6: {
      button_count &n = counts[c->ax - 5][c->bx & 1];
      c->ax = buttons;
      c->bx = n.count;
      c->cx = n.x;
      c->dx = n.y;
      n.count = 0;
      break;
    }
  }
}

far_vector read_mouse_vector() {
  return {pc_read_low_word(vector_address), pc_read_low_word(vector_address + 2)};
}

// No interrupt may come through the vector while it is half written.
void write_mouse_vector(far_vector v) {
  asm volatile("cli");
  write_far_word(0, vector_address, v.offset);
  write_far_word(0, vector_address + 2, v.segment);
  asm volatile("sti");
}

void install_scripted_mouse(const run_control *control, run_report *report) {
  script = control;
  record = report;
  record->critical_answer = 0xFF;
  uint16_t segment;
  asm("mov %%cs, %0" : "=r"(segment));
  write_mouse_vector({(uint16_t)(uintptr_t)mouse_entry, segment});
}

void report_scripted_mouse(run_report *report) {
  report->polls = polls;
  report->resets = resets;
  report->cursor_level = level;
}
