/*
 * Checks the tables that stand between attributes and the DAC: the palette registers, the working
 * levels and the hue, intensity and saturation record of each attribute. An attribute names a
 * palette register, the register names a DAC entry, and the entry takes three bytes in the working
 * table. Tests therefore set and read the registers before using an attribute's entry. The
 * emulated machine's DAC and its call log show what reached the hardware and in how many calls.
 */
#include "palette/palette_store.h"

#include <string.h>

#include "support/power_on.h"

namespace {

using palette_store = power_on_test;

// Bits 0 to 2 of the entry number add 42 to blue, green and red, and bits 3 to 5 add 21 in the
// same order. Entry 20 has bits 2 and 4 set, giving (42, 21, 0); with both bits of a colour set
// the level is the full 63.
TEST_F(palette_store, default_dac_is_the_ega_arrangement) {
  for (int i = 0; i < default_entries; ++i) {
    auto bit = [i](int b) { return (i >> b) & 1; };
    EXPECT_EQ(default_dac[3 * i], 42 * bit(2) + 21 * bit(5)) << i;
    EXPECT_EQ(default_dac[3 * i + 1], 42 * bit(1) + 21 * bit(4)) << i;
    EXPECT_EQ(default_dac[3 * i + 2], 42 * bit(0) + 21 * bit(3)) << i;
  }
  const uint8_t examples[][4] = {{0, 0, 0, 0},     {1, 0, 0, 42},   {7, 42, 42, 42},
                                 {9, 0, 0, 63},    {20, 42, 21, 0}, {56, 21, 21, 21},
                                 {62, 63, 63, 21}, {63, 63, 63, 63}};
  // Byte 0 of each example is the entry number, and the three after it are its levels.
  for (auto &e : examples) EXPECT_EQ(0, memcmp(default_dac + 3 * e[0], e + 1, 3)) << int(e[0]);
}

TEST_F(palette_store, start_up_reads_fill_the_tables_from_the_hardware) {
  pc.set_palette_register(3, 40);
  pc.set_dac(40, 1, 2, 3);
  // The registers are read first, because the original levels of each attribute are found through
  // them.
  read_pal_regs();
  read_start_dac();
  const uint8_t vga_defaults[17] = {0, 1, 2, 40, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63, 0};
  EXPECT_EQ(0, memcmp(pal_regs, vga_defaults, 17));
  EXPECT_EQ(0, memcmp(work_dac, pc.dac(), dac_bytes));
  for (uint16_t a = 0; a < 16; ++a)
    EXPECT_EQ(0, memcmp(orig_levels[a], pc.dac() + 3 * pal_regs[a], 3)) << a;
  EXPECT_EQ(dac_index(3), 40);
  // Entry 40 starts at byte 120, as each entry takes three bytes.
  EXPECT_EQ(dac_entry(3, work_dac), work_dac + 120);
  EXPECT_EQ(orig_levels[6][1], 21);  // brown is entry 20
  EXPECT_EQ(orig_levels[3][2], 3);
}

// Function 0x1010 sets one DAC register: its number in BX, red in DH, green in CH and blue in CL.
// Attribute 6 must arrive as entry 20, not as 6.
TEST_F(palette_store, write_attr_dac_sends_the_register_the_attribute_names) {
  read_pal_regs();
  uint8_t *e = dac_entry(6, work_dac);
  e[0] = 11, e[1] = 22, e[2] = 33;
  pc.set_call_log(true);
  write_attr_dac(6);
  ASSERT_EQ(pc.calls().size(), 1u);
  const emu::call_record &c = pc.calls()[0];
  EXPECT_EQ(c.number, 0x10);
  EXPECT_EQ(c.in.ax, 0x1010);
  EXPECT_EQ(c.in.bx, 20);
  EXPECT_EQ(reg_hi(c.in.dx), 11);
  EXPECT_EQ(reg_hi(c.in.cx), 22);
  EXPECT_EQ(reg_lo(c.in.cx), 33);
  const uint8_t want[3] = {11, 22, 33};
  EXPECT_EQ(0, memcmp(pc.dac() + 60, want, 3));
}

// A change made through one attribute is seen through the other, as both lead to the same bytes
// and nothing is copied between them.
TEST_F(palette_store, attributes_sharing_a_register_share_one_entry) {
  pc.set_palette_register(9, 3);  // attribute 9 shows what attribute 3 shows
  read_pal_regs();
  read_start_dac();
  dac_entry(9, work_dac)[2] = 5;
  write_attr_dac(9);
  EXPECT_EQ(dac_entry(3, work_dac)[2], 5);
  EXPECT_EQ(pc.dac()[3 * 3 + 2], 5);
}

TEST_F(palette_store, write_all_dac_sends_all_256_entries_in_one_call) {
  // The remainder keeps the levels within the DAC's six bits, so they read back as they were sent.
  for (int k = 0; k < dac_bytes; ++k) work_dac[k] = (uint8_t)(k % 64);
  pc.set_call_log(true);
  write_all_dac(work_dac);
  ASSERT_EQ(pc.calls().size(), 1u);
  EXPECT_EQ(pc.calls()[0].in.ax, 0x1012);
  EXPECT_EQ(pc.calls()[0].in.bx, 0);
  EXPECT_EQ(pc.calls()[0].in.cx, 256);
  EXPECT_EQ(0, memcmp(pc.dac(), work_dac, dac_bytes));
}

// Attribute 3 and attribute 9 both show entry 40; only attribute 3 is set.
TEST_F(palette_store, a_colour_change_sets_the_entry_the_register_and_the_record) {
  struct {
    const char *what;
    uint8_t before[3];
    void (*change)();
    uint8_t after[3];
    hsi_entry record;
  } cases[] = {
      {"levels",
       {1, 2, 3},
       [] {
         const uint8_t l[3] = {10, 20, 30};
         // With no record given, one is worked out from the levels. As truncated percentages they
         // are 15, 31 and 47, so hue is 60 * (4 + (15 - 31) / 32) = 210, intensity is 47 and
         // saturation is 32 / 47, or 68.
         set_attr_colour(3, l, 0);
       },
       {10, 20, 30},
       {210, 47, 68}},
      {"one level", {10, 20, 0}, [] { set_attr_level(3, 2, 30); }, {10, 20, 30}, {210, 47, 68}},
      {"one level as it was",
       {10, 20, 30},
       [] { set_attr_level(3, 0, 10); },
       {10, 20, 30},
       {210, 47, 68}},
      // The record keeps what was set, though (21, 63, 41) reads back as hue 148.
      {"HSI",
       {1, 2, 3},
       [] {
         const hsi_entry h = {149, 100, 67};
         // With no levels given, they are worked out from the record, which is stored as passed
         // in.
         set_attr_colour(3, 0, &h);
       },
       {21, 63, 41},
       {149, 100, 67}},
      {"levels and record",
       {1, 2, 3},
       [] {
         const uint8_t l[3] = {5, 6, 7};
         const hsi_entry h = {300, 1, 2};
         // When both are given, each is stored as it is, even though this record does not describe
         // these levels.
         set_attr_colour(3, l, &h);
       },
       {5, 6, 7},
       {300, 1, 2}},
      {"levels from the entry itself",
       {10, 20, 30},
       [] { set_attr_colour(3, dac_entry(3, work_dac), 0); },
       {10, 20, 30},
       {210, 47, 68}},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    power_on();
    pc.set_palette_register(3, 40);
    pc.set_palette_register(9, 40);
    read_pal_regs();
    memcpy(work_dac + 3 * 40, c.before, 3);
    // A marker that no case produces for attribute 3, to show whether the shared entry's other
    // record was touched.
    hsi_table[9] = {1, 2, 3};
    pc.set_call_log(true);
    c.change();
    EXPECT_EQ(0, memcmp(work_dac + 3 * 40, c.after, 3));
    EXPECT_EQ(0, memcmp(pc.dac() + 3 * 40, c.after, 3));
    // One call for one entry: the second attribute needs no write of its own.
    ASSERT_EQ(pc.calls().size(), 1u);
    EXPECT_EQ(pc.calls()[0].in.ax, 0x1010);
    EXPECT_EQ(pc.calls()[0].in.bx, 40);
    EXPECT_EQ(hsi_table[3].hue, c.record.hue);
    EXPECT_EQ(hsi_table[3].intensity, c.record.intensity);
    EXPECT_EQ(hsi_table[3].saturation, c.record.saturation);
    EXPECT_EQ(hsi_table[9].hue, 1);  // the attribute sharing the entry keeps its record
  }
}

TEST_F(palette_store, a_whole_table_change_writes_one_block_and_every_record) {
  read_pal_regs();
  // The 7s stand in for an older palette. Entries past the end of the given table must become 0,
  // not keep them.
  memset(work_dac, 7, dac_bytes);
  pc.set_call_log(true);
  set_all_levels(default_dac, sizeof default_dac);
  EXPECT_EQ(0, memcmp(work_dac, default_dac, sizeof default_dac));
  for (int k = (int)sizeof default_dac; k < dac_bytes; ++k) ASSERT_EQ(work_dac[k], 0) << k;
  EXPECT_EQ(0, memcmp(pc.dac(), work_dac, dac_bytes));
  ASSERT_EQ(pc.calls().size(), 1u);
  EXPECT_EQ(pc.calls()[0].in.ax, 0x1012);
  // Through the registers: attribute 6 is entry 20 (42, 21, 0), 15 is 63.
  EXPECT_EQ(hsi_table[6].hue, 30);
  EXPECT_EQ(hsi_table[6].intensity, 66);
  EXPECT_EQ(hsi_table[15].intensity, 100);
  EXPECT_EQ(hsi_table[15].saturation, 0);

  // Start-up's records, from the table as it stands.
  dac_entry(6, work_dac)[0] = 0;
  // With its red cleared, entry 20 is (0, 21, 0): pure green, hue 120, at 21 of 63 levels, which
  // truncates to 33 percent. The record follows only on this call, since the level was written
  // straight into the table.
  refresh_all_hsi();
  EXPECT_EQ(hsi_table[6].hue, 120);
  EXPECT_EQ(hsi_table[6].intensity, 33);
}

}  // namespace
