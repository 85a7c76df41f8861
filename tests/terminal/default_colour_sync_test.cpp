// The default foreground, background and cursor kept in step with what the
// machine shows: only those the terminal told are set, the first set of
// each is asked back, and an old colour told back stops the sets.
#include "pc/terminal/palette/default_colour_sync.h"

#include <gtest/gtest.h>

#include "tests/pc/emu_fixture.h"

namespace term {
namespace {

struct default_colour_sync_test : emu_test {
  default_colour_sync sync;

  // The terminal told its foreground and background, not its cursor.
  void start(bool passthrough = false) {
    terminal_palette found;
    found.default_known[0] = found.default_known[1] = true;
    found.default_colour[0] = {0xd3, 0xc9, 0xb1};
    found.default_colour[1] = {0x1b, 0x26, 0x2e};
    sync.start(found, passthrough);
    for (int k = 0; k < 2; ++k) {
      const uint8_t c[3] = {found.default_colour[k].r, found.default_colour[k].g,
                            found.default_colour[k].b};
      pc.keep_terminal_default(k, c);
    }
  }

  void load_scheme() {
    const uint8_t fg[3] = {0x12, 0x34, 0x56}, bg[3] = {0x65, 0x43, 0x21}, cursor[3] = {1, 2, 3};
    pc.keep_scheme_default(0, fg);
    pc.keep_scheme_default(1, bg);
    pc.keep_scheme_default(2, cursor);
  }

  std::string update() {
    std::string out;
    sync.update(pc, out);
    return out;
  }
};

TEST_F(default_colour_sync_test, sets_the_told_ones_asks_each_back_once_and_gives_them_back) {
  start();
  EXPECT_TRUE(sync.settled(pc));
  EXPECT_EQ(update(), "");
  load_scheme();
  EXPECT_FALSE(sync.settled(pc));
  EXPECT_EQ(update(),
            "\x1b]10;rgb:12/34/56\x1b\\\x1b]10;?\x1b\\"
            "\x1b]11;rgb:65/43/21\x1b\\\x1b]11;?\x1b\\");
  EXPECT_TRUE(sync.awaiting());
  // The cursor was not told: it is not set, and said once.
  EXPECT_EQ(sync.take_untold_notice(), "Cursor untold: not set");
  EXPECT_EQ(sync.take_untold_notice(), "");
  EXPECT_TRUE(sync.settled(pc));
  pc.forget_scheme_defaults();
  EXPECT_EQ(update(), "\x1b]10;rgb:d3/c9/b1\x1b\\\x1b]11;rgb:1b/26/2e\x1b\\");
  EXPECT_TRUE(sync.settled(pc));
}

TEST_F(default_colour_sync_test, an_old_colour_told_back_stops_the_sets) {
  const struct {
    const char *name;
    rgb8 told_back;
    bool ignored;
  } cases[] = {
      {"the set colour", {0x12, 0x34, 0x56}, false},
      {"its own way", {0x12, 0x34, 0x57}, false},
      {"the old colour", {0xd3, 0xc9, 0xb1}, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    sync = default_colour_sync();
    start();
    load_scheme();
    update();
    input_event e{event_kind::default_colour};
    e.ansi = 0;
    e.colour = c.told_back;
    EXPECT_EQ(sync.take(e), c.ignored);
    // Only the answer awaited counts.
    EXPECT_FALSE(sync.take(e));
    pc.forget_scheme_defaults();
    EXPECT_EQ(update().empty(), c.ignored);
  }
}

// In tmux with passthrough the terminal outside gets each set first
// (what tmux is to pass on while it redraws the pane is lost), and is
// the one asked back; the pane gets the sets after.
TEST_F(default_colour_sync_test, passes_each_set_to_the_terminal_outside_tmux_first) {
  start(true);
  load_scheme();
  std::string out = update();
  EXPECT_EQ(out.find(tmux_passthrough("\x1b]10;rgb:12/34/56\x1b\\")), 0u) << out;
  EXPECT_NE(out.find(tmux_passthrough("\x1b]11;rgb:65/43/21\x1b\\")), std::string::npos);
  EXPECT_NE(out.find(tmux_passthrough("\x1b]11;?\x1b\\")), std::string::npos);
  const std::string pane = "\x1b]10;rgb:12/34/56\x1b\\\x1b]11;rgb:65/43/21\x1b\\";
  ASSERT_GE(out.size(), pane.size());
  EXPECT_EQ(out.substr(out.size() - pane.size()), pane);
}

}  // namespace
}  // namespace term
