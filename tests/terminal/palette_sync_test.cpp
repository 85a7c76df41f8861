/*
 * Checks that changes to the emulated machine's sixteen attribute colours reach the terminal as
 * the right sequences, and only when something changed. Each test starts a sync from the machine's
 * current colours, alters the machine and compares the next update with literal bytes. The sync
 * remembers what it last sent, so start has to come before the first update, and a repeated update
 * sends nothing. The DAC holds six-bit levels, the sequences eight-bit ones.
 */
#include "pc/terminal/palette/palette_sync.h"

#include <gtest/gtest.h>

#include "tests/pc/emu_fixture.h"

namespace term {
namespace {

// The helpers read the colours from the machine afresh on each call, so a test only has to change
// the machine between two updates.
struct palette_sync_test : emu_test {
  // Sends what differs from the last update and returns it.
  std::string update(palette_sync &sync, uint16_t *changed = nullptr) {
    rgb8 now[16];
    sync.colours_of(pc, now);
    std::string out;
    uint16_t mask = sync.update(now, out);
    if (changed) *changed = mask;
    return out;
  }

  // With held true the terminal is taken to show these colours already and the first update is
  // empty; with false that update sends all sixteen.
  void start(palette_sync &sync, bool held = true) {
    rgb8 now[16];
    sync.colours_of(pc, now);
    sync.start(now, held);
  }
};

TEST_F(palette_sync_test, sends_only_the_attribute_whose_entry_changed) {
  palette_sync sync(palette_route::osc, false);
  start(sync);
  EXPECT_EQ(update(sync), "");
  pc.set_dac(1, 0, 0, 63);  // attribute 1, blue: ANSI colour 4
  uint16_t changed;
  EXPECT_EQ(update(sync, &changed), "\x1b]4;4;rgb:00/00/ff\x1b\\");
  // The mask counts attributes, not ANSI colours: bit 1 is set although the sequence names colour
  // 4.
  EXPECT_EQ(changed, 1u << 1);
  EXPECT_EQ(update(sync), "");
}

// Attribute 6 shows entry 20 through its palette register, not entry 6.
TEST_F(palette_sync_test, follows_the_palette_registers) {
  palette_sync sync(palette_route::osc, false);
  start(sync);
  pc.set_dac(6, 63, 63, 63);
  EXPECT_EQ(update(sync), "");
  pc.set_dac(20, 63, 0, 0);
  EXPECT_EQ(update(sync), "\x1b]4;3;rgb:ff/00/00\x1b\\");
}

// The 6-bit DAC cannot hold 0x2e; the level comes back as the user had it
// once the editor puts the entry back.
TEST_F(palette_sync_test, restored_levels_are_sent_back_exactly_as_read) {
  palette_sync sync(palette_route::osc, false);
  // 0x2e >> 2 is 11, which widens back to only 0x2c, so without the original the user's level
  // would be lost.
  pc.set_dac(4, 0x2e >> 2, 0x35 >> 2, 0xff >> 2);
  sync.set_original(4, {0x2e, 0x35, 0xff});
  start(sync);
  pc.set_dac(4, 0x2e >> 2, 0x35 >> 2, 62);
  // Only blue has moved, to 62 or 0xfb. Red and green still go out as 2e and 35, so originals are
  // matched level by level and not as whole colours.
  EXPECT_EQ(update(sync), "\x1b]4;1;rgb:2e/35/fb\x1b\\");
  pc.set_dac(4, 0x2e >> 2, 0x35 >> 2, 63);
  EXPECT_EQ(update(sync), "\x1b]4;1;rgb:2e/35/ff\x1b\\");
}

TEST_F(palette_sync_test, each_route_has_its_sequence) {
  struct route_case {
    palette_route route;
    bool passthrough;
    const char *sent;
  };
  const route_case routes[] = {
      {palette_route::osc, false, "\x1b]4;9;rgb:ff/00/00\x1b\\"},
      {palette_route::linux_console, false, "\x1b]P9ff0000"},
      {palette_route::none, false, ""},
      {palette_route::none, true, "\x1bPtmux;\x1b\x1b]4;9;rgb:ff/00/00\x1b\x1b\\\x1b\\"},
  };
  for (const route_case &r : routes) {
    // The cases share one machine, and the entry changed by the previous case would otherwise
    // already be red at start, leaving nothing to send.
    pc.reset();
    palette_sync sync(r.route, r.passthrough);
    start(sync);
    pc.set_dac(60, 63, 0, 0);  // attribute 12, light red
    uint16_t changed;
    EXPECT_EQ(update(sync, &changed), r.sent);
    EXPECT_EQ(changed, 1u << 12) << "whether sent or not, the cells need the new colour";
  }
}

TEST_F(palette_sync_test, terminal_of_unknown_colours_gets_all_sixteen_first) {
  palette_sync sync(palette_route::linux_console, false);
  start(sync, false);
  uint16_t changed;
  std::string out = update(sync, &changed);
  EXPECT_EQ(changed, 0xFFFF);
  // Attribute 0 goes first: one zero is the index and the other six are black.
  EXPECT_EQ(out.rfind("\x1b]P0000000", 0), 0u);
  EXPECT_NE(out.find("\x1b]PFffffff"), std::string::npos);
  EXPECT_EQ(out.size(), 16 * 10u);
  EXPECT_EQ(update(sync), "");
}

// The colours are asked for at every input check and kept between: each
// way the machine's colours can change is seen at the next check.
TEST_F(palette_sync_test, every_change_of_the_colours_reaches_the_next_update) {
  struct change {
    const char *what;
    void (*make)(emu::machine &m, palette_sync &sync);
    const char *sent;
  };
  const change changes[] = {
      {"palette register", [](emu::machine &m, palette_sync &) { m.set_palette_register(1, 4); },
       "\x1b]4;4;rgb:aa/00/00\x1b\\"},
      {"exact level",
       [](emu::machine &m, palette_sync &) {
         const uint8_t exact[3] = {0x01, 0x02, 0xfe};
         m.keep_exact(1, exact);
       },
       "\x1b]4;4;rgb:01/02/fe\x1b\\"},
      {"reset", [](emu::machine &m, palette_sync &) { m.reset(); }, "\x1b]4;4;rgb:00/00/aa\x1b\\"},
      {"original",
       [](emu::machine &, palette_sync &sync) {
         // 0xfe >> 2 is 63, the level the DAC already holds, so the exact value replaces the
         // widened 0xff without any change to the DAC.
         sync.set_original(1, {0x00, 0x00, 0xfe});
       },
       "\x1b]4;4;rgb:00/00/fe\x1b\\"},
  };
  for (const change &c : changes) {
    pc.reset();
    palette_sync sync(palette_route::osc, false);
    // Full blue differs from the reset value aa, so the reset case has a change to report.
    pc.set_dac(1, 0, 0, 63);
    start(sync);
    // This update runs before the change, so whatever is kept between checks is already filled and
    // the change has to get past it.
    ASSERT_EQ(update(sync), "") << c.what;
    c.make(pc, sync);
    EXPECT_EQ(update(sync), c.sent) << c.what;
  }
}

}  // namespace
}  // namespace term
