// How to say one row of a frame in the fewest bytes: which of its changed
// cells to print, which to repeat with REP or erase with ECH or EL, and
// which unchanged ones to move over or draw through, with the colours set
// on the way. The frame encoder finds what changed and writes the plan out;
// the search here only weighs the ways.
#ifndef HUEM_PC_TERMINAL_OUTPUT_ROW_PLAN_H
#define HUEM_PC_TERMINAL_OUTPUT_ROW_PLAN_H

#include <stdint.h>

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/output/cursor_moves.h"

namespace term {

// The colours the terminal draws in next, as attribute colours; -1 where
// not known.
struct pen {
  int fg = -1, bg = -1;
};

// One row of the page as the search sees it. What each cell is the
// search reads from the page where it looks (it looks at few of them);
// what takes a pass over the row is kept.
struct row_cells {
  static constexpr int cols = emu::columns;
  const uint8_t *cells;  // the row in the page: character, attribute
  int cursor_col;        // where a shown cursor is in the row, or -1
  const bool *space_of;  // the encoder's tables, by character
  const uint8_t *bytes_of;
  const bool *repeatable_of;

  // Shows as a space, so erasing can draw it.
  bool space(int x) const { return space_of[cells[2 * x]]; }
  // The character; every blank as a space.
  uint8_t ch(int x) const { return space(x) ? ' ' : cells[2 * x]; }
  uint8_t fg(int x) const { return cells[2 * x + 1] & 15; }
  uint8_t bg(int x) const { return cells[2 * x + 1] >> 4; }
  uint8_t bytes(int x) const { return bytes_of[cells[2 * x]]; }
  // A space whose foreground does not show.
  bool free(int x) const { return space(x) && x != cursor_col; }
  // REP can repeat it.
  bool repeatable(int x) const { return repeatable_of[cells[2 * x]]; }

  // A byte each, so that a row's tables fill few cache lines.
  static_assert(cols < 128);
  bool dirty[cols];
  int8_t next_dirty[cols + 1];  // the first changed cell from here, or cols
  int8_t last_dirty[cols + 1];  // the last changed cell before here, or -1

  // How many cells after this one REP could draw with it: the same
  // character in the same colours, or blanks on the same background.
  // Worked out for the cells the search comes to, a run at a time; inline
  // in each of the search's steps, which ask it of most cells.
  [[gnu::always_inline]] int run(int x) const {
    if (runs[x] >= 0) return runs[x];
    int end = x + 1;
    while (end < cols && rep_key(end) == rep_joins(end - 1)) ++end;
    for (int y = x; y < end; ++y) runs[y] = (int8_t)(end - 1 - y);
    return runs[x];
  }
  mutable int8_t runs[cols];  // -1 where not yet worked out

 private:
  // What REP compares: the character, the background and the foreground,
  // or free_fg for a blank whose foreground does not show; and what the
  // cell before must have for REP to go on into this one.
  static const uint32_t free_fg = 0x80;
  uint32_t rep_base(int x) const {
    return (uint32_t)(space(x) ? ' ' : cells[2 * x]) << 16 | (uint32_t)bg(x) << 8;
  }
  uint32_t rep_key(int x) const { return rep_base(x) | (free(x) ? free_fg : fg(x)); }
  // A chain of blanks goes on past one drawn in another foreground.
  uint32_t rep_joins(int x) const { return rep_base(x) | (space(x) ? free_fg : fg(x)); }
};

// What saying a row costs on this terminal, in this frame.
struct row_costs {
  const std::string *fg_code, *bg_code;  // the frame's colour codes, by attribute
  int left;                              // the terminal's column of the page's first
  int row;                               // the terminal's row of this one
  bool erase;                            // erasing fills with the background
  bool erase_characters;                 // ECH, where erasing fills
  bool last_column_wraps;                // no right margin: EL is safe at the end
  // The SGR that brings pen `from` to (fg, bg), -1 meaning "any": its bytes.
  int sgr_bytes(const pen &from, int fg, int bg) const;
};

enum class row_step_kind : uint8_t {
  enter,       // the cursor moved into the row, to cell x
  print,       // cell `from` drawn
  repeat,      // cell `from` drawn and REP of it n times
  skip,        // moved over unchanged cells to x
  erase_skip,  // ECH over n blanks from `from`, then moved on to x
};

enum class row_ending : uint8_t { stop, erase, erase_line };

struct row_step {
  row_step_kind how;
  int x;     // the cell the cursor stands before afterwards
  int from;  // the cell drawn or erased
  int n;     // REP's count, or the cells ECH erased
};

struct row_plan {
  // Last first: the search finds them from the row's end back.
  row_step steps[2 * row_cells::cols + 2];
  int count;
  // After the last step: nothing, ECH or EL, from end_x over end_n cells.
  row_ending ending;
  int end_x, end_n;
};

// The cheapest plan from the cursor at `at`, with pen `p` set, to every
// changed cell of `c` drawn.
void plan_row(const row_cells &c, const row_costs &costs, const cursor_place &at, const pen &p,
              row_plan *plan);

}  // namespace term

#endif
