#include <string.h>

#include "support/case_names.h"
#include "tests/pc/emu_fixture.h"

namespace {

using video_bios = emu_test;

TEST_F(video_bios, cursor_position_and_shape_round_trip) {
  // CX holds the first and last scan line, 13 and 14; DX below holds row and column, so 0x1805 is
  // row 24, column 5.
  call(0x10, 0x0100, 0, 0x0D0E);
  call(0x10, 0x0200, 0, 0, 0x1805);
  call(0x10, 0x0200, 0x0100, 0, 0x0102);  // page 1: not the page shown
  EXPECT_EQ(pc.cursor_row(), 24);
  EXPECT_EQ(pc.cursor_col(), 5);
  pc_regs r = call(0x10, 0x0300);
  EXPECT_EQ(r.dx, 0x1805);
  EXPECT_EQ(r.cx, 0x0D0E);
}

TEST_F(video_bios, reads_the_seventeen_palette_registers) {
  pc.set_palette_register(3, 40);
  pc.set_palette_register(16, 9);
  // One byte more than the 17 registers, so the 0xEE left in buf[17] shows where the service
  // stopped.
  uint8_t buf[18];
  memset(buf, 0xEE, sizeof buf);
  call(0x10, 0x1009, 0, 0, 0, buf);
  EXPECT_EQ(buf[3], 40);
  EXPECT_EQ(buf[6], 20);
  EXPECT_EQ(buf[16], 9);
  EXPECT_EQ(buf[17], 0xEE);
}

TEST_F(video_bios, sets_one_dac_register_to_six_bits) {
  // BX names the register, DH carries red, CH green and CL blue: 70 and 127 lose their top bits
  // and become 6 and 63.
  call(0x10, 0x1010, 200, reg_make(21, 127), reg_make(70, 0));
  const uint8_t *e = pc.dac() + 3 * 200;
  EXPECT_EQ(e[0], 70 & 63);
  EXPECT_EQ(e[1], 21);
  EXPECT_EQ(e[2], 127 & 63);
  EXPECT_EQ(e[3], 0);  // entry 201 untouched
}

TEST_F(video_bios, dac_blocks_round_trip) {
  uint8_t table[768], back[768];
  for (int k = 0; k < 768; ++k) table[k] = (uint8_t)(k * 7);
  call(0x10, 0x1012, 0, 256, 0, table);
  call(0x10, 0x1017, 0, 256, 0, back);
  for (int k = 0; k < 768; ++k) ASSERT_EQ(back[k], table[k] & 63) << k;

  // A partial block touches only its own entries.
  const uint8_t two[6] = {1, 2, 3, 4, 5, 6};
  call(0x10, 0x1012, 10, 2, 0, (void *)two);
  uint8_t four[12];
  // Entries 9 to 12 are read back, bytes 27 to 38 of the table: 10 and 11 are new, and those on
  // either side must be as before.
  call(0x10, 0x1017, 9, 4, 0, four);
  auto was = [&](int k) { return (uint8_t)(table[k] & 63); };
  const uint8_t want[12] = {was(27), was(28), was(29), 1, 2, 3, 4, 5, 6, was(36), was(37), was(38)};
  EXPECT_EQ(0, memcmp(four, want, 12));
}

// A block of every entry is the program setting the whole palette, even
// to what it already holds; part of one, or one entry, is not.
TEST_F(video_bios, a_block_of_all_256_entries_counts_as_a_whole_palette_set) {
  uint8_t table[768];
  call(0x10, 0x1017, 0, 256, 0, table);
  unsigned sets = pc.whole_palette_sets();
  call(0x10, 0x1012, 0, 255, 0, table);
  call(0x10, 0x1012, 1, 16, 0, table);
  call(0x10, 0x1010, 0, 0, 0);
  EXPECT_EQ(pc.whole_palette_sets(), sets);
  call(0x10, 0x1012, 0, 256, 0, table);
  EXPECT_EQ(pc.whole_palette_sets(), sets + 1);
}

struct page_state_case {
  const char *name;
  bool vga, colour;
  uint16_t ax, bx;
};

void PrintTo(const page_state_case &c, std::ostream *os) {
  *os << c.name;
}

class colour_page_state : public emu_test, public ::testing::WithParamInterface<page_state_case> {};

// An adapter older than the VGA does not know the display combination
// code and leaves every register as it came; a VGA names its display,
// colour or monochrome, and no second one.
TEST_P(colour_page_state, only_a_vga_tells_its_display) {
  pc.set_vga_present(GetParam().vga);
  pc.set_colour_display(GetParam().colour);
  // Distinct values go in, so a register that comes back unchanged can be told from one the
  // service set.
  pc_regs r = call(0x10, 0x1A00, 0x1234, 0x5678, 0x9ABC);
  EXPECT_EQ(r.ax, GetParam().ax);
  EXPECT_EQ(r.bx, GetParam().bx);
  EXPECT_EQ(r.cx, 0x5678);
  EXPECT_EQ(r.dx, 0x9ABC);
}

INSTANTIATE_TEST_SUITE_P(adapters, colour_page_state,
                         ::testing::Values(page_state_case{"vga", true, true, 0x1A1A, 0x0008},
                                           page_state_case{"vga_monochrome", true, false, 0x1A1A,
                                                           0x0007},
                                           page_state_case{"older", false, true, 0x1A00, 0x1234}),
                         printed_name());

TEST_F(video_bios, other_services_change_nothing) {
  pc_regs r = call(0x10, 0x0E41, 0x0007, 0x1111, 0x2222);  // teletype output
  EXPECT_EQ(r.ax, 0x0E41);
  EXPECT_EQ(r.bx, 0x0007);
  EXPECT_EQ(r.cx, 0x1111);
  EXPECT_EQ(r.dx, 0x2222);
  EXPECT_EQ(cell(0, 0), 0x0720);
}

}  // namespace
