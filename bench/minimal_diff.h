// A floor to judge a renderer's output by: the bytes a plain minimal diff
// of two frames costs.
//
// Against the frame before (the first frame against a screen where
// nothing is known), a frame costs:
// - for each changed cell, its character's bytes (the UTF-8 look-alike);
// - for each run of changed cells next to each other on one row, one
//   cursor move, ESC [ row ; col H, to its first cell (a run never goes
//   on into the next row);
// - each time a cell's attribute differs from that of the cell drawn
//   before it (in this frame or an earlier one), one SGR, ESC [ codes m,
//   with the foreground code, the background code or both, whichever
//   changed: 30-37 or 90-97, 40-47 or 100-107, in ANSI order.
// Clearing the screen, showing or hiding the cursor and placing it after
// the frame are not counted. A renderer can beat this floor where it
// rewrites a short gap instead of moving over it, or clears with the
// background colour instead of drawing blanks.
#ifndef HUEM_BENCH_MINIMAL_DIFF_H
#define HUEM_BENCH_MINIMAL_DIFF_H

#include <stddef.h>
#include <stdint.h>

#include "bench/frame_record.h"
#include "pc/terminal/glyphs.h"

namespace bench {

class minimal_diff {
 public:
  explicit minimal_diff(const term::glyph_table &glyphs) : glyphs_(glyphs) {}
  size_t bytes(const frame &now);

 private:
  const term::glyph_table &glyphs_;
  bool shown_known_ = false;
  uint8_t shown_[emu::page_bytes] = {};
  bool pen_known_ = false;
  uint8_t pen_ = 0;
};

}  // namespace bench

#endif
