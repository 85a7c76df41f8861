/*
 * Checks the platform's drawing on the text page: single cells, strings, boxes, and saving and
 * restoring what lies under a box. Results are read from the page bytes, the machine's cell
 * accessors or rendered rows. The mouse cursor shares those cells, inverted in place, so the last
 * test follows how drawing and restoring take it off and put it back.
 */
#include "platform/text_screen.h"

#include <string.h>

#include <string>

#include "pc/emulated/render.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

using text_screen = power_on_test;

TEST_F(text_screen, put_cell_and_put_text_compose_the_attribute) {
  // Colours are given foreground first: 1 * 16 + 11 = 0x1B.
  put_cell(0, 0, 0x41, 11, 1);
  EXPECT_EQ(pc.page()[0], 0x41);
  EXPECT_EQ(pc.page()[1], 0x1B);
  put_cell(5, 0, 'x', 14, 9);  // a bright background sets bit 7 as composed
  EXPECT_EQ(pc.attr_at(5, 0), 0x9E);
  put_text(78, 3, "abc", 2, 0);  // no clipping: runs on into the next row
  EXPECT_EQ(pc.char_at(79, 3), 'b');
  EXPECT_EQ(pc.char_at(0, 4), 'c');
  EXPECT_EQ(pc.attr_at(0, 4), 0x02);
  uint8_t before[emu::page_bytes];
  memcpy(before, pc.page(), sizeof before);
  put_text(10, 10, "", 1, 2);
  EXPECT_EQ(0, memcmp(before, pc.page(), sizeof before));
}

TEST_F(text_screen, boxes_of_every_shape) {
  // With one row only the top edge is drawn, with one column only the left one, and a single cell
  // gets the top left corner.
  struct {
    uint16_t left, top, right, bottom;
    std::vector<std::string> rows;  // from `top`, columns left..right
  } cases[] = {
      {2, 1, 6, 1, {"┌───┐"}},
      {2, 1, 2, 4, {"┌", "│", "│", "└"}},
      {2, 1, 2, 1, {"┌"}},
      {2, 1, 6, 4, {"┌───┐", "│   │", "│   │", "└───┘"}},
  };
  for (auto &c : cases) {
    power_on();
    EXPECT_EQ(draw_box(c.left, c.top, c.right, c.bottom, 0x1B, box_drops_under), nullptr);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      std::string row = emu::render_row(pc, (int)(c.top + k));
      // 3 bytes a box-drawing character, 1 a blank: compare the rendered prefix
      std::string want = std::string(c.left, ' ') + c.rows[k];
      EXPECT_EQ(row.substr(0, want.size()), want)
          << "box " << c.left << "," << c.top << "," << c.right << "," << c.bottom;
    }
    EXPECT_EQ(pc.attr_at(c.right, c.bottom), 0x1B);
    EXPECT_EQ(pc.attr_at(c.right + 1, c.bottom), 0x07);
  }
}

TEST_F(text_screen, whole_screen_saved_and_restored_exactly) {
  // 7919 is odd, so its multiples modulo 65536 differ for the 2000 values of k, and a word
  // restored to the wrong cell would show.
  for (uint16_t k = 0; k < 2000; ++k) pc.write_cell((uint16_t)(2 * k), (uint16_t)(k * 7919));
  uint8_t before[emu::page_bytes];
  memcpy(before, pc.page(), sizeof before);
  saved_region *r = draw_box(0, 0, 79, 24, 0x1B, box_saves_under);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->left, 0);
  EXPECT_EQ(r->bottom, 24);
  EXPECT_EQ(0, memcmp(r->cells, before, sizeof before));
  EXPECT_EQ(pc.char_at(0, 0), 0xDA);
  EXPECT_EQ(pc.char_at(40, 12), ' ');
  restore_region(r);
  EXPECT_EQ(0, memcmp(before, pc.page(), sizeof before));
}

TEST_F(text_screen, boxes_and_restores_hide_the_mouse_and_end_with_it_shown) {
  ASSERT_NE(mouse_reset(), 0);
  pc.move_mouse(3, 2);  // inside the box: a shown cursor there would be painted over
  mouse_show();
  saved_region *r = draw_box(1, 1, 10, 5, 0x1B, box_saves_under);
  EXPECT_TRUE(pc.mouse_cursor_shown());
  EXPECT_EQ(mouse_visible, 1);
  // While shown, the cursor inverts this cell, so it has to go before the attribute can be
  // compared.
  mouse_hide();
  EXPECT_EQ(pc.attr_at(3, 2), 0x1B);  // not a stale cell from under the cursor
  // The mouse is hidden when this starts, yet shown when it ends: the restore does not bring back
  // the earlier state.
  restore_region(r);
  EXPECT_TRUE(pc.mouse_cursor_shown());
  mouse_hide();
  EXPECT_EQ(pc.attr_at(3, 2), 0x07);
  EXPECT_EQ(pc.faults(), 0u);
}

}  // namespace
