/*
 * Finds the least byte count by a shortest-path search. bytes() hands the states kept from the
 * last frame to draw(), which marks the cells to redraw and threads the state map through
 * draw_row() from the top row down. bytes() may also try clearing the screen first, then merges
 * the results and returns how far the least total rose. The end states, with running totals, and
 * the cells just shown carry over to the next call, so frames must be passed in the order they are
 * displayed.
 */
#include "bench/minimal_diff.h"

#include <limits.h>
#include <string.h>

#include <algorithm>
#include <tuple>

#include "platform/colour_levels.h"

namespace bench {

namespace {

const int cols = emu::columns, rows = emu::rows;
const int pens = 17 * 17;  // foreground and background, each -1 to 15
// The cost of a node not reached yet, far enough below LONG_MAX that adding byte counts cannot
// overflow.
const long never = LONG_MAX / 4;
// The place of a start that may be anywhere: every move from it is free.
const int8_t anywhere = -2;
// Clearing the screen redraws every cell that is not a blank of the
// clearing colour: tried where a frame changes a quarter of the cells.
const int clear_worth_trying = cols * rows / 4;

int digits(int n) {
  int d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

// ESC [ n F, the number left out where it is 1.
int counted(int n) {
  return 3 + (n == 1 ? 0 : digits(n));
}

int sgr_code_bytes(int vga_colour, bool background) {
  int ansi = vga_to_ansi(vga_colour);
  return background && ansi >= 8 ? 3 : 2;  // 100-107 against 30-37, 40-47, 90-97
}

// Shifts both colours up by one so that -1 gets a slot: (-1, -1) is 0 and (15, 15) is 288.
// draw_row() undoes this with p / 17 - 1 and p % 17 - 1, so the two must change together.
int pen_index(int fg, int bg) {
  return (fg + 1) * 17 + bg + 1;
}

// A target of -1 leaves that colour as it is. Two two-digit codes take 3 + 2 + 2 + 1 = 8 bytes,
// the last 1 being the semicolon.
int sgr_bytes(int from_fg, int from_bg, int fg, int bg) {
  bool set_fg = fg >= 0 && fg != from_fg, set_bg = bg >= 0 && bg != from_bg;
  if (!set_fg && !set_bg) return 0;
  int n = 3 + (set_fg ? sgr_code_bytes(fg, false) : 0) + (set_bg ? sgr_code_bytes(bg, true) : 0);
  return set_fg && set_bg ? n + 1 : n;
}

// Along the row from column `from` (-1 unknown, 80 waiting to wrap).
int horizontal(int from, int to) {
  if (from == to) return 0;
  int best = to == 0 ? 1 : 3 + digits(to + 1);  // CR, CHA
  // Relative moves need a known column that is not the wait to wrap; otherwise only CR or CHA will
  // do. From 10 to 8, two BS beat CUB and CHA at 4 bytes each.
  if (from >= 0 && from < cols) {
    if (to > from) best = std::min(best, counted(to - from));
    if (to < from) best = std::min({best, from - to, counted(from - to)});  // BS, CUB
  }
  return best;
}

// Needs a known `from` row, which move_bytes() ensures by settling for CUP first.
int vertical(int from, int to) {
  if (from == to) return 0;
  int best = to == 0 ? 3 : 3 + digits(to + 1);                                  // VPA
  if (to > from) best = std::min({best, to - from, counted(to - from)});        // LF, CUD
  if (to < from) best = std::min({best, 2 * (from - to), counted(from - to)});  // RI, CUU
  return best;
}

int move_bytes(int from_col, int from_row, int col, int row) {
  if (from_col == anywhere) return 0;
  // Coordinates are sent from 1 and a 1 may be left out: column 10, row 5 is ESC [ 6 ; 11 H, 4 + 1
  // + 2 = 7 bytes.
  int cup = col == 0 ? (row == 0 ? 3 : 3 + digits(row + 1))
                     : (row == 0 ? 4 : 4 + digits(row + 1)) + digits(col + 1);
  if (from_row < 0) return cup;
  int h = from_col == -1 ? horizontal(-1, col) : horizontal(from_col, col);
  return std::min(cup, vertical(from_row, row) + h);
}

// One row, worked out beforehand. `ch` is the same for all characters drawn as a space, so they
// can share a REP run; `free` marks blanks whose foreground does not show; next_dirty[x] is the
// first dirty column at or after x, or cols.
struct row_cells {
  uint8_t ch[cols], fg[cols], bg[cols], bytes[cols];
  bool space[cols], free[cols], repeatable[cols], dirty[cols];
  int next_dirty[cols + 1];
};

}  // namespace

bool minimal_diff::state::operator<(const state &o) const {
  return std::tie(fg, bg, col, row) < std::tie(o.fg, o.bg, o.col, o.row);
}

minimal_diff::minimal_diff(const term::glyph_table &glyphs, term::drawing_caps caps)
    : glyphs_(glyphs), caps_(caps) {
  states_[{-1, -1, -1, -1}] = 0;
}

// Seeds each of the 289 colour pairs at cost 0. The cells shown are kept, so unchanged ones still
// need no drawing.
void minimal_diff::start_anywhere() {
  states_.clear();
  for (int fg = -1; fg < 16; ++fg)
    for (int bg = -1; bg < 16; ++bg) states_[{(int8_t)fg, (int8_t)bg, anywhere, anywhere}] = 0;
  least_ = 0;
}

// A node is a column and the colours set, with the dirty cells to its left already right. Each
// step leads to a higher column or ends the row, so one pass from left to right finds the least
// costs.
void minimal_diff::draw_row(const frame &now, int row, const bool dirty[], const states &from,
                            states &to) const {
  row_cells c;
  bool any = false;
  for (int col = 0; col < cols; ++col) {
    int k = (row * cols + col) * 2;
    uint8_t ch = now.cells[k], attr = now.cells[k + 1];
    const std::string &glyph = glyphs_[ch];
    c.space[col] = glyph == " ";
    c.free[col] =
        c.space[col] && !(now.cursor_visible && now.cursor_col == col && now.cursor_row == row);
    c.ch[col] = c.space[col] ? ' ' : ch;
    c.fg[col] = attr & 15;
    c.bg[col] = attr >> 4;
    c.bytes[col] = (uint8_t)glyph.size();
    c.repeatable[col] = caps_.repeat && (caps_.repeat_multibyte || glyph.size() == 1);
    c.dirty[col] = dirty[row * cols + col];
    any = any || c.dirty[col];
  }
  // An untouched row costs nothing and leaves the cursor on whichever row it was.
  if (!any) {
    to = from;
    return;
  }
  c.next_dirty[cols] = cols;
  for (int col = cols - 1; col >= 0; --col)
    c.next_dirty[col] = c.dirty[col] ? col : c.next_dirty[col + 1];

  // Shared between calls, so it must be refilled each time, and two calls must not overlap.
  static long cost[cols + 1][pens];
  for (auto &node : cost) std::fill(node, node + pens, never);
  auto reach = [&](int x, int fg, int bg, long n) {
    long &slot = cost[x][pen_index(fg, bg)];
    slot = std::min(slot, n);
  };
  auto finish = [&](int x, int fg, int bg, long n) {
    state s = {(int8_t)fg, (int8_t)bg, (int8_t)x, (int8_t)row};
    auto it = to.find(s);
    if (it == to.end() || n < it->second) to[s] = n;
  };

  // A row may be entered at any column up to the first dirty cell, since reprinting clean cells
  // can be cheaper than moving straight there.
  int first = c.next_dirty[0];
  std::map<std::pair<int, int>, std::vector<int>> moves;  // from each place, to each column
  for (const auto &[s, n] : from) {
    std::vector<int> &m = moves[{s.col, s.row}];
    if (m.empty())
      for (int x = 0; x <= first; ++x) m.push_back(move_bytes(s.col, s.row, x, row));
    for (int x = 0; x <= first; ++x) reach(x, s.fg, s.bg, n + m[x]);
  }

  // Without back-colour erase, erased cells would not take the current background, so ECH depends
  // on it too.
  bool erase = caps_.erase_with_background, ech = erase && caps_.erase_characters;
  for (int x = 0; x <= cols; ++x) {
    for (int p = 0; p < pens; ++p) {
      long n = cost[x][p];
      if (n >= never) continue;
      int pfg = p / 17 - 1, pbg = p % 17 - 1;
      if (c.next_dirty[x] == cols) {
        finish(x, pfg, pbg, n);
        continue;
      }
      // Hops stop at the next dirty cell, which must not be skipped.
      if (!c.dirty[x])
        for (int y = x + 1; y <= c.next_dirty[x]; ++y) reach(y, pfg, pbg, n + horizontal(x, y));
      // Drawn in its own colours, or a blank in the foreground set.
      int choices = c.free[x] && pfg >= 0 && pfg != c.fg[x] ? 2 : 1;
      for (int k = 0; k < choices; ++k) {
        int fg = k == 0 ? c.fg[x] : pfg, bg = c.bg[x];
        long drawn = n + sgr_bytes(pfg, pbg, fg, bg) + c.bytes[x];
        reach(x + 1, fg, bg, drawn);
        if (!c.repeatable[x]) continue;
        // The run may stop at any length. Ten equal one-byte characters cost 1 + counted(9) = 5
        // bytes instead of 10.
        for (int y = x + 1;
             y < cols && c.ch[y] == c.ch[x] && c.bg[y] == bg && (c.free[y] || c.fg[y] == fg); ++y)
          reach(y + 1, fg, bg, drawn + counted(y - x));
      }
      if (!erase || !c.space[x]) continue;
      int bg = c.bg[x];
      long set = n + sgr_bytes(pfg, pbg, -1, bg);
      int end = x, through = -1;
      // Erasing sets no foreground, so a blank under the cursor joins only if its own is already
      // set. `through` ends on the last dirty blank; clean ones after it need no erasing.
      for (; end < cols && c.space[end] && c.bg[end] == bg && (c.free[end] || c.fg[end] == pfg);
           ++end)
        if (c.dirty[end]) through = end;
      if (through < 0) continue;
      int d = c.next_dirty[through + 1];
      // EL wipes to the end of the row, so the run must reach it. Neither EL nor ECH moves the
      // cursor, hence the end at x.
      if (d == cols && end == cols) finish(x, pfg, bg, set + 3);  // EL
      if (!ech) continue;
      int erased = through - x + 1;
      if (d == cols) finish(x, pfg, bg, set + counted(erased));
      for (int y = through + 1; y <= d && y < cols; ++y)
        reach(y, pfg, bg, set + counted(erased) + horizontal(x, y));
    }
  }
}

minimal_diff::states minimal_diff::draw(const frame &now, const states &from, bool cleared,
                                        int clear_bg, long base) const {
  bool dirty[cols * rows];
  for (int cell = 0; cell < cols * rows; ++cell) {
    int k = cell * 2;
    uint8_t ch = now.cells[k], attr = now.cells[k + 1];
    bool space = glyphs_[ch] == " ";
    bool cursor = now.cursor_visible && now.cursor_row * cols + now.cursor_col == cell;
    if (cleared) {
      // A cursor's cell may be shown right, should the colour set for the
      // clearing be its own: a floor takes it as so.
      dirty[cell] = !(space && (attr >> 4) == clear_bg);
    } else if (!shown_known_) {
      dirty[cell] = true;
    } else {
      bool same = shown_[k] == ch && shown_[k + 1] == attr;
      // A blank differing only in foreground or character code looks the same, unless the cursor
      // shows it: attribute 0x17 to 0x1E is no change.
      if (!same && space && !cursor)
        same = glyphs_[shown_[k]] == " " && (shown_[k + 1] >> 4) == (attr >> 4);
      dirty[cell] = !same;
    }
  }
  states at;
  for (const auto &[s, n] : from) {
    if (!cleared) {
      at[s] = n;
      continue;
    }
    state t = s;
    t.bg = (int8_t)clear_bg;
    // The 4 is ESC [ 2 J, which leaves the cursor in place; a `base` of -4 cancels it. States
    // differing only in background now coincide, and the cheapest is kept.
    long cost = n + sgr_bytes(s.fg, s.bg, -1, clear_bg) + 4 + base;
    auto it = at.find(t);
    if (it == at.end() || cost < it->second) at[t] = cost;
  }
  for (int row = 0; row < rows; ++row) {
    states next;
    draw_row(now, row, dirty, at, next);
    at.swap(next);
  }
  return at;
}

size_t minimal_diff::bytes(const frame &now) {
  states best = draw(now, states_, false, 0, 0);
  int changed = 0;
  for (int k = 0; k < emu::page_bytes; k += 2)
    changed += !shown_known_ || now.cells[k] != shown_[k] || now.cells[k + 1] != shown_[k + 1];
  if (caps_.erase_with_background && changed >= clear_worth_trying) {
    // Only backgrounds of blanks in this frame are tried, once each; clearing to another would
    // leave no cell right.
    bool tried[16] = {};
    for (int k = 0; k < emu::page_bytes; k += 2) {
      int bg = now.cells[k + 1] >> 4;
      if (glyphs_[now.cells[k]] != " " || tried[bg]) continue;
      tried[bg] = true;
      // The first frame's clear is not counted: it clears in any colour
      // for nothing.
      states cleared = draw(now, states_, true, bg, shown_known_ ? 0 : -4);
      for (const auto &[s, n] : cleared) {
        auto it = best.find(s);
        if (it == best.end() || n < it->second) best[s] = n;
      }
    }
  }
  if (now.cursor_visible) {
    // Placing the cursor is not counted: every state ends where it is.
    states placed;
    // States that differed only in place merge here, at the lower cost.
    for (const auto &[s, n] : best) {
      state t = {s.fg, s.bg, now.cursor_col, now.cursor_row};
      auto it = placed.find(t);
      if (it == placed.end() || n < it->second) placed[t] = n;
    }
    best.swap(placed);
  }
  long least = never;
  for (const auto &[s, n] : best) least = std::min(least, n);
  // Dearer states are kept as well, since one may lead to a cheaper next frame. The cells are
  // copied only now because both kinds of draw() compare against the old ones.
  states_.swap(best);
  memcpy(shown_, now.cells, sizeof shown_);
  shown_known_ = true;
  size_t rose = (size_t)std::max(0L, least - least_);
  least_ = least;
  return rose;
}

}  // namespace bench
