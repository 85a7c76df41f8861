#include "control/event_loop.h"

#include "editor/editor_state.h"
#include "support/power_on.h"

namespace {

using event_loop = power_on_test;

TEST_F(event_loop, regions_and_their_edges) {
  struct {
    uint16_t col, row, hsi, rgb;  // the region with wheel_col 14 and with 10
  } cases[] = {
      {1, 20, region_mode_box, region_mode_box}, {3, 20, region_mode_box, region_mode_box},
      {0, 20, region_none, region_none},         {4, 20, region_none, region_none},
      {1, 1, region_table, region_table},        {34, 18, region_table, region_table},
      {35, 5, region_none, region_none},         {0, 5, region_none, region_none},
      {79, 5, region_none, region_none},         {10, 0, region_none, region_none},
      {10, 19, region_none, region_none},        {10, 24, region_none, region_none},
      {10, 21, region_none, region_wheels},      {13, 23, region_none, region_wheels},
      {14, 21, region_wheels, region_wheels},    {73, 23, region_wheels, region_wheels},
      {74, 22, region_none, region_none},        {36, 5, region_commands, region_commands},
      {78, 6, region_commands, region_commands}, {79, 6, region_none, region_none},
      {36, 4, region_none, region_none},         {36, 7, region_none, region_none},
      {2, 19, region_none, region_none},         {2, 21, region_none, region_none},
  };
  for (auto &c : cases) {
    wheel_col = 14;
    EXPECT_EQ(hit_region(c.col, c.row), c.hsi) << c.col << "," << c.row << " HSI";
    wheel_col = 10;
    EXPECT_EQ(hit_region(c.col, c.row), c.rgb) << c.col << "," << c.row << " RGB";
  }
}

TEST_F(event_loop, keys_outside_the_key_table_do_nothing) {
  const key_code others[] = {'q', 'Q', 27, 13, 8, 256 + 0x48, 256 + 0x3B, 256 + 0x2D, 256 + 0x43};
  for (key_code k : others) {
    dispatch_key(k);
    EXPECT_EQ(quit_flag, 0) << k;
  }
  EXPECT_EQ(pc.calls().size(), 0u);
  dispatch_key(key_alt_q);
  EXPECT_EQ(quit_flag, 1);
}

}  // namespace
