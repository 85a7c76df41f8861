/*
 * Checks which drawing shortcuts are believed of a terminal, from two sources. One test asks by
 * terminfo name alone. The other passes a profile together with a name whose entry says something
 * else, so the expected flags can come only from the profile; its last case is neither tmux nor
 * the console and gets what the entry says.
 */
#include "pc/terminal/caps/terminal_caps.h"

#include <gtest/gtest.h>

namespace term {
namespace {

struct caps_case {
  const char *term;
  bool erase_with_background, erase_characters, repeat;
};

// From the entries libtinfo reads: what the entry says, and nothing for
// one it does not know.
TEST(drawing_caps, come_from_the_terminfo_entry) {
  const caps_case cases[] = {
      {"xterm-256color", true, true, true},
      {"linux", true, true, false},
      {"screen", false, false, false},
      {"dumb", false, false, false},
      {"no-such-terminal-here", false, false, false},
      {"", false, false, false},
  };
  for (const caps_case &c : cases) {
    drawing_caps caps = caps_from_terminfo(c.term);
    EXPECT_EQ(caps.erase_with_background, c.erase_with_background) << c.term;
    EXPECT_EQ(caps.erase_characters, c.erase_characters) << c.term;
    EXPECT_EQ(caps.repeat, c.repeat) << c.term;
    // The table has no column for this flag: read from an entry it equals plain repeat. The tmux
    // case below is where the two part.
    EXPECT_EQ(caps.repeat_multibyte, c.repeat) << c.term;
  }
}

// tmux and the Linux console by what they do, whatever TERM says.
TEST(drawing_caps, tmux_and_the_console_by_what_they_do) {
  auto on = [](bool console, bool tmux, bool utf8) {
    terminal_profile p = {};
    p.linux_console = console;
    p.in_tmux = tmux;
    p.utf8 = utf8;
    return p;
  };
  drawing_caps tmux = detect_drawing_caps(on(false, true, true), "screen");
  EXPECT_TRUE(tmux.erase_with_background && tmux.erase_characters && tmux.repeat);
  EXPECT_FALSE(tmux.repeat_multibyte);
  // The first test expects repeat from this very name, so false here shows that the console flag
  // outweighs the entry.
  drawing_caps console = detect_drawing_caps(on(true, false, false), "xterm-256color");
  EXPECT_TRUE(console.erase_with_background && console.erase_characters);
  EXPECT_FALSE(console.repeat);
  drawing_caps other = detect_drawing_caps(on(false, false, true), "xterm-256color");
  EXPECT_TRUE(other.repeat && other.repeat_multibyte);
}

}  // namespace
}  // namespace term
