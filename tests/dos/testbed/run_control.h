// What the host's tests tell the DOS test runner, and what it reports back:
// two files of fixed layout that both sides read through these structures
// (little-endian, 16-bit fields and byte arrays only, so the layout is the
// same for gcc -m16 and for the host).
#ifndef HUEM_TESTS_DOS_TESTBED_RUN_CONTROL_H
#define HUEM_TESTS_DOS_TESTBED_RUN_CONTROL_H

#include <stdint.h>

#define RUN_CONTROL_FILE "RUN.CTL"
#define RUN_REPORT_FILE "RUN.OUT"
#define RUN_STDOUT_FILE "STDOUT.TXT"
#define RUN_STDERR_FILE "STDERR.TXT"
#define RUN_MEMORY_FILE "MEMORY.DMP"

// Who answers INT 33h while the program runs.
enum run_mouse : uint16_t {
  run_mouse_none = 0,      // the vector is zero: no driver at all
  run_mouse_machine = 1,   // the machine's own driver
  run_mouse_scripted = 2,  // the runner, playing `steps`
};

enum run_step_kind : uint16_t {
  run_step_mouse = 1,     // from this poll on: col, row, buttons
  run_step_key = 2,       // at this poll: a key word (scan << 8 | char) typed
  run_step_snapshot = 3,  // at this poll: the text page into `during`
  run_step_break = 4,     // at this poll: INT 23h raised, as DOS does on Ctrl-C
  run_step_critical = 5,  // at this poll: INT 24h raised, as DOS does on a disk error
  // At this poll: the mouse to col, row, and the buttons pressed and
  // released there at once, a click between two polls that the state
  // (AX=3) never shows and only the counts (AX=5, 6) tell.
  run_step_click = 6,
  // From this poll on: as run_step_mouse, and at it the wheel turned by
  // `key` notches (a signed word, toward the user positive), which the
  // next poll reports in BH.
  run_step_wheel = 7,
};

// Takes effect at the scripted driver's `at_poll`-th position-and-buttons
// call (AX=3), counted from 1, before that call is answered.
struct run_step {
  uint16_t at_poll;
  uint16_t kind;
  uint16_t col, row, buttons;
  uint16_t key;
};

const int run_max_keys = 15;  // what the BIOS keyboard buffer holds
const int run_max_steps = 48;

struct run_control {
  uint16_t mouse;
  // When not 0: about this much memory (in 16-byte paragraphs) is left
  // free for the program, the rest taken before it starts.
  uint16_t free_paragraphs;
  // When not 0: the error stream is left on the console, with the cursor
  // at the start of row 18, so its messages land on the screen.
  uint16_t console_errors;
  // When not 0: this video mode is set (INT 10h AH=0) before anything else.
  uint16_t video_mode;
  // When not 0: the program's whole segment, as it left it, into MEMORY.DMP.
  uint16_t dump_memory;
  uint16_t key_count;
  uint16_t keys[run_max_keys];  // typed ahead before the program starts
  uint16_t step_count;
  run_step steps[run_max_steps];
  char program[64];  // zero-terminated
  char tail[128];    // the command tail, zero-terminated, e.g. " LOAD X.PAL"
};

// The VGA as a program leaves it.
struct run_machine_state {
  uint8_t screen[4000];  // B800:0000, character and attribute of each cell
  uint8_t dac[768];
  uint8_t pal_regs[17];
  uint8_t blink;  // 1 while backgrounds 8-15 blink, as the VGA has it
  uint16_t cursor_col, cursor_row;
  uint16_t cursor_start, cursor_end;
};

struct run_report {
  char magic[4];              // "HRUN": the runner got as far as its report
  uint16_t exec_error;        // 0, or the DOS error of the EXEC call
  uint16_t exit_status;       // AL of AH=4Dh
  uint16_t exit_type;         // AH of AH=4Dh: 0 a normal end
  uint16_t polls;             // AX=3 calls the scripted driver answered
  uint16_t resets;            // AX=0 calls it answered
  int16_t cursor_level;       // its show/hide level at the end: shown when 0
  uint16_t program_psp;       // the program's segment, as DOS named it at the first poll
  uint16_t breaks_survived;   // INT 23h steps that came back to the driver
  uint16_t break_handler;     // the INT 23h vector's segment at the last such step
  uint16_t critical_answer;   // AL from the last INT 24h step (FFh: none raised)
  uint16_t critical_handler;  // the INT 24h vector's segment at that step
  uint16_t dos_status_calls;  // INT 21h AH=0Bh calls that reached DOS
  run_machine_state before, after;
  uint8_t during[4000];  // the text page at the snapshot step
  uint8_t during_blink;  // and the blink then
  uint8_t pad;
};

static_assert(sizeof(run_control) == 812 && sizeof(run_report) == 13618,
              "both sides read the files through these layouts");

#endif
