/*
 * Draws cells, strings and framed boxes straight into the text page, turning column and row into a
 * byte offset and packing character and colours into one word. draw_box can first copy the cells
 * it covers to the heap; restore_region writes that copy back and frees it. Both hide the mouse
 * while they work and end with it shown, even if it was hidden before.
 */
#include "platform/text_screen.h"

#include <stdlib.h>

#include "platform/mouse.h"
#include "platform/pc.h"

namespace {

// A row is 80 cells of two bytes, so column 79 of row 24 gives 24 * 160 + 158 = 3998.
uint16_t cell_offset(uint16_t col, uint16_t row) {
  return (uint16_t)(row * 160 + col * 2);
}

uint16_t cell_word(uint8_t ch, uint8_t attr) {
  return reg_make(attr, ch);
}

// Foreground 15 on background 1 gives 0x1F. `fg` must stay within 0-15, or its higher bits run
// into the background.
uint8_t compose_attr(uint16_t fg, uint16_t bg) {
  return (uint8_t)(fg | (bg << 4));
}

// The top row is tested first, so a box one row high gets only its top edge.
uint8_t frame_char(uint16_t col, uint16_t row, const saved_region &box) {
  if (row == box.top) return col == box.left ? 0xDA : col == box.right ? 0xBF : 0xC4;
  if (row == box.bottom) return col == box.left ? 0xC0 : col == box.right ? 0xD9 : 0xC4;
  return col == box.left || col == box.right ? 0xB3 : 0x20;
}

void save_cells(saved_region *region) {
  uint8_t *out = region->cells;
  for (uint16_t row = region->top; row <= region->bottom; ++row)
    for (uint16_t col = region->left; col <= region->right; ++col) {
      uint16_t cell = pc_read_cell(cell_offset(col, row));
      *out++ = reg_lo(cell);
      *out++ = reg_hi(cell);
    }
}

// Without memory for the copy there is nothing to save: the box is still
// drawn, and restoring the missing region does nothing, rather than crash.
saved_region *save_region(const saved_region &box) {
  saved_region *region = (saved_region *)malloc(sizeof *region);
  if (!region) return 0;
  *region = box;
  // The sides are inclusive, hence the + 1: a full 80x25 screen takes 4000 bytes.
  region->cells =
      (uint8_t *)malloc((size_t)(box.right - box.left + 1) * (box.bottom - box.top + 1) * 2);
  if (!region->cells) {
    free(region);
    return 0;
  }
  save_cells(region);
  return region;
}

}  // namespace

void put_cell(uint16_t col, uint16_t row, uint8_t ch, uint16_t fg, uint16_t bg) {
  pc_write_cell(cell_offset(col, row), cell_word(ch, compose_attr(fg, bg)));
}

void put_text(uint16_t col, uint16_t row, const char *text, uint16_t fg, uint16_t bg) {
  uint8_t attr = compose_attr(fg, bg);
  uint16_t offset = cell_offset(col, row);
  for (; *text; ++text, offset = (uint16_t)(offset + 2))
    pc_write_cell(offset, cell_word((uint8_t)*text, attr));
}

saved_region *draw_box(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t attr,
                       box_under under) {
  // Hidden before the copy is taken, since a driver's text cursor alters the cell it stands on and
  // would be saved with it.
  mouse_hide();
  saved_region box = {0, left, top, right, bottom};
  saved_region *region = 0;
  if (under == box_saves_under) region = save_region(box);
  for (uint16_t row = top; row <= bottom; ++row)
    for (uint16_t col = left; col <= right; ++col)
      pc_write_cell(cell_offset(col, row), cell_word(frame_char(col, row, box), attr));
  mouse_show();
  return region;
}

void restore_region(saved_region *region) {
  if (!region) return;
  mouse_hide();
  const uint8_t *in = region->cells;
  for (uint16_t row = region->top; row <= region->bottom; ++row)
    for (uint16_t col = region->left; col <= region->right; ++col, in += 2)
      pc_write_cell(cell_offset(col, row), cell_word(in[0], in[1]));
  // The cells go first, as their pointer lives in the region.
  free(region->cells);
  free(region);
  mouse_show();
}
