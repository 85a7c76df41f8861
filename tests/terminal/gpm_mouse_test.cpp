// gpm's events as the terminal decoder's: 0-based cells, one press or
// release per button, whatever else gpm lists with it.
#include "pc/terminal/console/gpm_mouse.h"

#include <gpm.h>
#include <gtest/gtest.h>

#include "tests/terminal/decoder_events.h"

namespace term {
namespace {

struct gpm_input {
  int type, buttons, x, y, wheel = 0;
};

struct gpm_case {
  const char *name;
  std::vector<gpm_input> in;
  std::vector<input_event> out;
};

TEST(gpm_mouse, events_become_presses_motions_and_releases) {
  const gpm_case cases[] = {
      {"click",
       {{GPM_DOWN | GPM_SINGLE, GPM_B_LEFT, 8, 6}, {GPM_UP | GPM_SINGLE, GPM_B_LEFT, 8, 6}},
       {press(buttons::left, 7, 5), release(buttons::left, 7, 5)}},
      {"right drag",
       {{GPM_DOWN, GPM_B_RIGHT, 1, 1},
        {GPM_DRAG, GPM_B_RIGHT, 2, 1},
        {GPM_DRAG, GPM_B_RIGHT, 3, 2},
        {GPM_UP, GPM_B_RIGHT, 3, 2}},
       {press(buttons::right, 0, 0), motion(0, 1, 0), motion(0, 2, 1),
        release(buttons::right, 2, 1)}},
      // gpm lists every button down with a press, and only those let go
      // with a release.
      {"second button",
       {{GPM_DOWN, GPM_B_LEFT, 5, 5},
        {GPM_DOWN, GPM_B_LEFT | GPM_B_MIDDLE, 5, 5},
        {GPM_UP, GPM_B_LEFT, 5, 5},
        {GPM_UP, GPM_B_MIDDLE, 5, 5}},
       {press(buttons::left, 4, 4), press(buttons::middle, 4, 4), release(buttons::left, 4, 4),
        release(buttons::middle, 4, 4)}},
      {"release of a button never pressed", {{GPM_UP, GPM_B_RIGHT, 2, 2}}, {}},
      {"move", {{GPM_MOVE, 0, 40, 12}}, {motion(0, 39, 11)}},
      // A notch is a notch wherever gpm puts it, and a button held
      // through it stays held.
      {"wheel as notches",
       {{GPM_MOVE, 0, 25, 22, 1}, {GPM_MOVE, 0, 25, 22, -2}},
       {wheel(true, 24, 21), wheel(false, 24, 21), wheel(false, 24, 21)}},
      {"wheel as buttons",
       {{GPM_DOWN, GPM_B_UP, 3, 4}, {GPM_UP, GPM_B_UP, 3, 4}, {GPM_DOWN, GPM_B_DOWN, 3, 4}},
       {wheel(true, 2, 3), wheel(false, 2, 3)}},
      {"wheel during a drag",
       {{GPM_DOWN, GPM_B_LEFT, 5, 5}, {GPM_DRAG, GPM_B_LEFT, 5, 5, 1}, {GPM_UP, GPM_B_LEFT, 5, 5}},
       {press(buttons::left, 4, 4), wheel(true, 4, 4), release(buttons::left, 4, 4)}},
      {"a fast spin is bounded",
       {{GPM_MOVE, 0, 1, 1, 100}},
       std::vector<input_event>(8, wheel(true, 0, 0))},
  };
  for (const gpm_case &c : cases) {
    uint16_t held = 0;
    std::vector<input_event> out;
    for (const gpm_input &e : c.in)
      translate_gpm_event(e.type, e.buttons, e.x, e.y, e.wheel, held, out);
    EXPECT_EQ(out, c.out) << c.name;
    EXPECT_EQ(held, 0) << c.name;
  }
}

}  // namespace
}  // namespace term
