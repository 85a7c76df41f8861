// Writing the editor's screen straight into the colour text page, and
// saving and restoring rectangles of it.
#ifndef HUEM_PLATFORM_TEXT_SCREEN_H
#define HUEM_PLATFORM_TEXT_SCREEN_H

#include <stdint.h>

const uint16_t screen_columns = 80;
const uint16_t screen_rows = 25;

// A saved rectangle of cells, inclusive on all four sides. It owns its
// cells, two bytes each as in video memory, row by row from the top.
struct saved_region {
  uint8_t *cells;
  uint16_t left;
  uint16_t top;
  uint16_t right;
  uint16_t bottom;
};

void put_cell(uint16_t col, uint16_t row, uint8_t ch, uint16_t fg, uint16_t bg);
// No clipping: a text running past column 79 continues on the next row.
void put_text(uint16_t col, uint16_t row, const char *text, uint16_t fg, uint16_t bg);
// Whether draw_box keeps the cells it covers.
enum box_under : uint16_t { box_drops_under = 0, box_saves_under = 1 };
// A framed, blank box in `attr`; with box_saves_under the cells beneath
// are saved first and returned as a region, else the result is null.
saved_region *draw_box(uint16_t left, uint16_t top, uint16_t right, uint16_t bottom, uint8_t attr,
                       box_under under);
// Puts the cells back and releases the region: the only way a region ends.
void restore_region(saved_region *region);

#endif
