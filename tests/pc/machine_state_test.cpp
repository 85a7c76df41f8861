/*
 * Checks the state that the emulated machine holds: the text page, cursor, palette registers, DAC,
 * mouse vector and call log. Tests change it through the machine's own setters or through the
 * program's calls, then read it back from the other side. The machine is one shared object, so the
 * reset before each test is what keeps them apart, and the last test checks that reset. Misuse is
 * counted as a fault and does not stop the run.
 */
#include "support/case_names.h"
#include "tests/pc/emu_fixture.h"

namespace {

using machine_state = emu_test;

TEST_F(machine_state, power_on_page_cursor_and_palette_registers) {
  // A cell takes two bytes, hence the step of two. 0x0720 is a space (0x20) with attribute 7,
  // light grey on black.
  for (int offset = 0; offset < emu::page_bytes; offset += 2)
    ASSERT_EQ(pc_read_cell((uint16_t)offset), 0x0720) << offset;
  EXPECT_EQ(pc.cursor_col(), 0);
  EXPECT_EQ(pc.cursor_row(), 0);
  EXPECT_EQ(pc.cursor_start(), 6);
  EXPECT_EQ(pc.cursor_end(), 7);
  // The first sixteen values belong to the attributes and the seventeenth is the border colour.
  // Attribute 6 shows entry 20, and 8 to 15 show entries 56 to 63.
  const uint8_t vga[17] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0};
  for (int k = 0; k < 17; ++k) EXPECT_EQ(pc.palette_registers()[k], vga[k]) << k;
}

struct dac_entry {
  int index;
  uint8_t r, g, b;
};

void PrintTo(const dac_entry &e, std::ostream *os) {
  *os << "entry_" << e.index;
}

class power_on_dac : public emu_test, public ::testing::WithParamInterface<dac_entry> {};

TEST_P(power_on_dac, holds_the_ega_arrangement_then_black) {
  const dac_entry &e = GetParam();
  const uint8_t *rgb = pc.dac() + 3 * e.index;
  EXPECT_EQ(rgb[0], e.r);
  EXPECT_EQ(rgb[1], e.g);
  EXPECT_EQ(rgb[2], e.b);
}

// Entries 64 and 255 lie past the 64 arranged colours, at the start and the end of the black part.
INSTANTIATE_TEST_SUITE_P(entries, power_on_dac,
                         ::testing::Values(dac_entry{0, 0, 0, 0}, dac_entry{1, 0, 0, 42},
                                           dac_entry{7, 42, 42, 42}, dac_entry{9, 0, 0, 63},
                                           dac_entry{20, 42, 21, 0}, dac_entry{56, 21, 21, 21},
                                           dac_entry{63, 63, 63, 63}, dac_entry{64, 0, 0, 0},
                                           dac_entry{255, 0, 0, 0}),
                         printed_name());

TEST_F(machine_state, cell_writes_outside_the_page_are_faults) {
  // 3998 is 24 * 160 + 79 * 2, the last cell of the page. The high byte of the word is the
  // attribute and the low byte the character.
  pc_write_cell(3998, 0x1F41);
  EXPECT_EQ(pc.char_at(79, 24), 0x41);
  EXPECT_EQ(pc.attr_at(79, 24), 0x1F);
  EXPECT_EQ(pc.faults(), 0u);
  // The offsets are one cell past the end, two odd ones inside the page, and the largest possible.
  // Each has to count as a fault of its own.
  for (uint16_t offset : {4000, 3999, 1, 0xFFFF}) pc_write_cell(offset, 0x4E58);
  EXPECT_EQ(pc.faults(), 4u);
  EXPECT_EQ(cell(0, 0), 0x0720);  // odd offset 1 did not touch the first cell's attribute
}

// A watcher of the page copies again only the rows whose generation
// passed its copy's; a cell written as it was changes nothing.
TEST_F(machine_state, only_a_changed_cell_moves_the_page_and_its_row_on) {
  unsigned page = pc.page_generation(), row_3 = pc.row_generation(3), row_4 = pc.row_generation(4);
  pc_write_cell(3 * 160 + 10, 0x0720);  // as it is after power-on
  EXPECT_EQ(pc.page_generation(), page);
  // Offset 490 is column 5 of row 3. A changed row takes over the page's new generation, so one
  // comparison tells a watcher whether its copy is old.
  pc_write_cell(3 * 160 + 10, 0x1f41);
  EXPECT_GT(pc.page_generation(), page);
  EXPECT_EQ(pc.row_generation(3), pc.page_generation());
  EXPECT_GT(pc.row_generation(3), row_3);
  EXPECT_EQ(pc.row_generation(4), row_4);
  // The last cell of a row is that row's.
  pc_write_cell(4 * 160 - 2, 0x1f41);
  EXPECT_EQ(pc.row_generation(3), pc.page_generation());
  EXPECT_EQ(pc.row_generation(4), row_4);
}

TEST_F(machine_state, mouse_vector_is_set_exactly_while_the_driver_is_installed) {
  // Interrupt vectors take four bytes each, so 0xCC is the vector of interrupt 0x33, the mouse
  // driver: offset first, then segment at 0xCE. Zero in both words means that no driver is there.
  EXPECT_NE(pc_read_low_word(0xCC), 0);
  EXPECT_NE(pc_read_low_word(0xCE), 0);
  pc.set_mouse_installed(false);
  EXPECT_EQ(pc_read_low_word(0xCC), 0);
  EXPECT_EQ(pc_read_low_word(0xCE), 0);
  pc.set_mouse_installed(true);
  EXPECT_NE(pc_read_low_word(0xCC), 0);
  EXPECT_NE(pc_read_low_word(0xCE), 0);
}

TEST_F(machine_state, dac_levels_keep_six_bits) {
  // Just the low six bits are kept, not the nearest allowed level: 65 becomes 1, while 255 becomes
  // 63.
  pc.set_dac(5, 65, 255, 63);
  EXPECT_EQ(pc.dac()[15], 1);
  EXPECT_EQ(pc.dac()[16], 63);
  EXPECT_EQ(pc.dac()[17], 63);
}

TEST_F(machine_state, call_log_records_registers_before_and_after) {
  call(0x10, 0x0300);
  EXPECT_TRUE(pc.calls().empty());
  pc.set_call_log(true);
  pc.set_cursor(5, 9, 6, 7);
  call(0x10, 0x0300);
  call(0x99, 0x1234);
  ASSERT_EQ(pc.calls().size(), 2u);
  const emu::call_record &c = pc.calls()[0];
  EXPECT_EQ(c.number, 0x10);
  EXPECT_EQ(c.in.ax, 0x0300);
  EXPECT_EQ(c.in.dx, 0);
  // Function 3 returns the row in DH and the column in DL, so column 5 of row 9 reads as 0x0905.
  // The entry registers must still show DX as 0, although the call overwrites it in place.
  EXPECT_EQ(c.out.dx, 0x0905);
  EXPECT_EQ(pc.calls()[1].number, 0x99);
}

TEST_F(machine_state, reset_undoes_every_change) {
  pc.put_text(0, 0, "X", 0x4F);
  pc.set_palette_register(6, 6);
  pc.set_dac(20, 1, 2, 3);
  pc.set_cursor(3, 3, 0, 0);
  pc.push_key(0x011B);
  pc.set_vga_present(false);
  pc.set_mouse_installed(false);
  pc.set_call_log(true);
  call(0x33, 0);  // a fault, and logged
  pc.reset();
  EXPECT_EQ(cell(0, 0), 0x0720);
  EXPECT_EQ(pc.palette_registers()[6], 20);
  // Byte 60 is the red level of entry 20, back to 42 from the 1 set above.
  EXPECT_EQ(pc.dac()[60], 42);
  EXPECT_EQ(pc.cursor_col(), 0);
  EXPECT_EQ(pc.keys_waiting(), 0u);
  // The display query answers 0x1A in AL when a VGA is present. This call comes after the reset,
  // so the empty log checked below also shows that logging was turned off.
  EXPECT_EQ(reg_lo(call(0x10, 0x1A00).ax), 0x1A);
  EXPECT_NE(pc_read_low_word(0xCC), 0);
  EXPECT_FALSE(pc.mouse_cursor_shown());
  EXPECT_EQ(pc.faults(), 0u);
  EXPECT_TRUE(pc.calls().empty());
}

}  // namespace
