// The start-up check of HUEM.COM for the processor and the maths
// coprocessor it needs. DOSBox has one processor and one x87, so CHECKS.COM
// runs the check single-stepped and answers its probes as each older or
// smaller machine would; HUEM.COM itself runs on DOSBox's as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos_machine.h"
#include "tests/dos/testbed/machine_check_cases.h"

namespace {

const char *const needs_386 = "HUEM needs a 386 or later\r\n";
const char *const needs_387 = "HUEM needs a maths coprocessor\r\n";

struct expected_check {
  check_machine_kind kind;
  const char *what;
  const char *message;  // "" when the program may run
  int fpu_steps;        // x87 instructions seen: 0 none, 1 some, -1 not traced
};

TEST(dos_machine_check, refuses_what_cannot_run_the_program) {
  SKIP_WITHOUT_DOS();
  dos_machine dos;
  ASSERT_EQ(dos.command("CHECKS", 30), "");
  std::vector<uint8_t> out = dos.get(MACHINE_CHECK_FILE);
  ASSERT_EQ(out.size(), check_kinds * sizeof(check_record));
  const check_record *records = (const check_record *)out.data();
  const expected_check table[] = {
      {check_as_it_is, "DOSBox as it is", "", -1},
      {check_8086, "8086", needs_386, 0},
      {check_286, "286", needs_386, 0},
      {check_386_v86, "386 in virtual 8086 mode", "", 1},
      // Any x87 instruction would trap, with nothing to answer it: none
      // may be tried.
      {check_386_em, "386 with EM set", needs_387, 0},
      {check_386_no_387, "386 without a coprocessor", needs_387, 1},
      {check_386_with_287, "386 with a 287", needs_387, 1},
  };
  for (const expected_check &e : table) {
    const check_record &r = records[e.kind];
    EXPECT_EQ(std::string(r.text, r.text_length), e.message) << e.what;
    if (e.fpu_steps >= 0) {
      EXPECT_EQ(r.fpu_instructions > 0, e.fpu_steps == 1) << e.what;
    }
  }
}

// On DOSBox's processor the check lets HUEM.COM through to its own work.
TEST(dos_machine_check, lets_a_386_with_a_387_run) {
  SKIP_WITHOUT_DOS();
  dos_machine dos;
  dos_run run = dos.run(dos_script("HUEM.COM", " LOAD NOSUCH.PAL", run_mouse_machine));
  ASSERT_TRUE(run.reported) << run.log;
  EXPECT_EQ(run.err.find("HUEM needs"), std::string::npos) << run.err;
}

}  // namespace
