/*
 * Checks the emulated keyboard through the interrupts that a program would use: DOS function 0x0B
 * asks whether a key waits, and BIOS interrupt 0x16 takes one. A key is a word with the scan code
 * in the high byte and the character in the low byte. Keys come from the queue, which an input
 * source may fill just before a question is answered.
 */
#include "pc/emulated/bios_keys.h"
#include "support/case_names.h"
#include "tests/pc/emu_fixture.h"

namespace {

using keyboard = emu_test;

TEST_F(keyboard, keys_come_out_in_order_and_status_follows_the_queue) {
  EXPECT_EQ(call(0x21, 0x0B00).ax, 0x0B00);
  pc.push_key(keys::alt_q);
  pc.push_key(emu::ascii_key('a'));
  EXPECT_EQ(call(0x21, 0x0B00).ax, 0x0BFF);
  EXPECT_EQ(call(0x16, 0x0000).ax, keys::alt_q);
  // Escape is pushed while the letter is still waiting, so it has to come out after it.
  pc.push_key(keys::esc);
  EXPECT_EQ(call(0x16, 0x0000).ax, 0x1E61);
  EXPECT_EQ(call(0x16, 0x0000).ax, keys::esc);
  EXPECT_EQ(pc.keys_waiting(), 0u);
  EXPECT_EQ(reg_lo(call(0x21, 0x0B00).ax), 0);
  EXPECT_EQ(pc.faults(), 0u);
}

TEST_F(keyboard, reading_an_empty_queue_is_a_fault_not_a_hang) {
  // A real BIOS would wait here for a key. The machine answers 0 and counts a fault, so a test
  // that reads too often ends.
  EXPECT_EQ(call(0x16, 0x0000).ax, 0);
  EXPECT_EQ(pc.faults(), 1u);
}

TEST_F(keyboard, the_source_is_asked_before_each_answer) {
  probe_source source;
  // The key is added at the read and not at the status check, so the status is still 0 and the
  // read finds a key without a fault.
  source.key_on_read = keys::enter;
  pc.set_input(&source);
  EXPECT_EQ(reg_lo(call(0x21, 0x0B00).ax), 0);
  EXPECT_EQ(call(0x16, 0x0000).ax, keys::enter);
  EXPECT_EQ(pc.faults(), 0u);
  const std::vector<emu::input_check> want = {emu::input_check::key_status,
                                              emu::input_check::key_read};
  EXPECT_EQ(source.checks, want);
  // The source is a local variable and the machine is shared between tests, so the pointer must
  // not outlive this one.
  pc.set_input(nullptr);
}

struct ascii_case {
  char c;
  uint16_t key;
};

void PrintTo(const ascii_case &k, std::ostream *os) {
  // Test names may hold only letters, digits and underscores, so other characters are named by
  // their code.
  bool alnum = case_name(std::string(1, k.c)) != "_";
  *os << (alnum ? std::string("char_") + k.c : hex_name("code", (uint8_t)k.c));
}

class ascii_key : public ::testing::TestWithParam<ascii_case> {};

TEST_P(ascii_key, gives_the_us_scan_code_with_the_character) {
  EXPECT_EQ(emu::ascii_key(GetParam().c), GetParam().key);
}

// Shifted and plain characters of one key share the scan code: '1' and '!' both have 0x02 in the
// high byte.
INSTANTIATE_TEST_SUITE_P(
    layout, ascii_key,
    ::testing::Values(ascii_case{'a', 0x1E61}, ascii_case{'A', 0x1E41}, ascii_case{'q', 0x1071},
                      ascii_case{'s', 0x1F73}, ascii_case{'h', 0x2368}, ascii_case{'l', 0x266C},
                      ascii_case{'m', 0x326D}, ascii_case{'1', 0x0231}, ascii_case{'!', 0x0221},
                      ascii_case{'0', 0x0B30}, ascii_case{'-', 0x0C2D}, ascii_case{'+', 0x0D2B},
                      ascii_case{'.', 0x342E}, ascii_case{'?', 0x353F}, ascii_case{'"', 0x2822},
                      ascii_case{'\\', 0x2B5C}, ascii_case{' ', 0x3920}, ascii_case{'\r', 0x1C0D},
                      ascii_case{'\t', 0x0F09}, ascii_case{'\b', 0x0E08},
                      ascii_case{'\x1b', 0x011B}),
    printed_name());

}  // namespace
