// A floor to judge a renderer's output by: the fewest bytes any output of
// the shape below can take to draw a session's frames.
//
// The shape: each frame drawn row by row from the top, each row from left
// to right. Within it, any mix of: printing a cell (its character's bytes,
// the UTF-8 look-alike), with an SGR before it where the colours must
// change (ESC [ codes m, the foreground code, the background code or
// both: 30-37 or 90-97, 40-47 or 100-107, in ANSI order; a blank may keep
// any foreground); rewriting cells that did not change; moving the cursor
// by the cheapest of CUP (also ESC [ ; c H), CHA, VPA, CUF, CUB, CUD,
// CUU, CR, LF, BS and RI, alone or a vertical one and a horizontal one;
// and where the terminal has them, REP (ESC [ n b) straight after a
// single-byte character, ECH (ESC [ n X) and EL (ESC [ K) over blanks of
// the current background, and clearing the screen (ESC [ 2 J) in one
// background before a frame that changes many cells. Every cell must end
// as the frame has it; the cell under a shown cursor with its foreground
// too, since a cursor shows it.
//
// The search is exact over that shape: a shortest path over each row's
// cells with the colours set and the cursor's place as its state, carried
// from row to row and frame to frame. Not counted: the reset and clear of
// the first frame, and showing, hiding and placing the cursor after a
// frame.
#ifndef HUEM_BENCH_MINIMAL_DIFF_H
#define HUEM_BENCH_MINIMAL_DIFF_H

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <vector>

#include "bench/frame_record.h"
#include "pc/terminal/caps/drawing_caps.h"
#include "pc/terminal/output/glyphs.h"

namespace bench {

class minimal_diff {
 public:
  minimal_diff(const term::glyph_table &glyphs, term::drawing_caps caps);

  // What the least total rose by with this frame. The sum over frames is
  // the least total; it is a floor for the frames summed only from a
  // call to start_anywhere() (or from the first frame) on.
  size_t bytes(const frame &now);
  // From the next frame on, as if the terminal stood wherever suits best:
  // the floor of a stretch of a session, whatever came before it.
  void start_anywhere();

  // One state: the colours set (-1 unknown) and the cursor's place (-1
  // unknown; a column of 80 is the wait to wrap).
  struct state {
    int8_t fg, bg, col, row;
    bool operator<(const state &o) const;
  };

 private:
  using states = std::map<state, long>;
  states draw(const frame &now, const states &from, bool cleared, int clear_bg, long base) const;
  void draw_row(const frame &now, int row, const bool dirty[], const states &from,
                states &to) const;

  const term::glyph_table &glyphs_;
  term::drawing_caps caps_;
  bool shown_known_ = false;
  uint8_t shown_[emu::page_bytes] = {};
  states states_;
  long least_ = 0;
};

}  // namespace bench

#endif
