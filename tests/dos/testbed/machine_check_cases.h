// The machines CHECKS.COM makes the start-up machine check meet, and what
// it writes down for each: a file of fixed layout that the host's test
// reads through this same structure.
#ifndef HUEM_TESTS_DOS_TESTBED_MACHINE_CHECK_CASES_H
#define HUEM_TESTS_DOS_TESTBED_MACHINE_CHECK_CASES_H

#include <stdint.h>

#define MACHINE_CHECK_FILE "CHECKS.OUT"

enum check_machine_kind : uint16_t {
  check_as_it_is,      // DOSBox's own 386 or later with its x87, untraced
  check_8086,          // FLAGS bits 12-15 always set
  check_286,           // FLAGS bits 12-15 always clear in real mode
  check_386_v86,       // a 386 under a memory manager: PE set, IOPL not ours
  check_386_em,        // CR0.EM set: every x87 instruction would trap
  check_386_no_387,    // nothing answers the x87's instructions
  check_386_with_287,  // a 287, whose infinities compare equal
  check_kinds
};

struct check_record {
  uint16_t text_length;       // 0: the check let the program run
  char text[40];              // the message it would write
  uint16_t fpu_instructions;  // x87 instructions the check executed
};

static_assert(sizeof(check_record) == 44, "both sides read the file through this layout");

#endif
