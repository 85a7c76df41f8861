#include "pc/terminal/output/row_plan.h"

#include <bit>

namespace term {

namespace {

const int cols = row_cells::cols;
// Paths kept to each cell of a row, each with its own colours: enough for
// the few attributes a row of the editor mixes.
const int paths_per_cell = 4;
const int unreachable = 1 << 30;
// The longest move along a row: CSI c G for a two-digit column.
const int longest_move = 5;
// EL: CSI K.
const int erase_line_bytes = 3;

// A way to a cell: what it cost, the pen it leaves set, and the step that
// came to it from a path of an earlier cell.
struct path {
  int cost;
  pen p;
  int from, from_path;  // the cell and path this one came from
  row_step_kind how;
  int n;  // REP's count, or the cells ECH erased
};

// A search forward along the row, cell by cell, of the cheapest ways to
// each: only the cells some path reaches are looked at.
class path_search {
 public:
  path_search(const row_cells &c, const row_costs &k) : c_(c), k_(k) {}

  void enter(const cursor_place &at, const pen &p);
  void search();
  void trace_back(row_plan *plan) const;

 private:
  const path &path_at(int x, int k) const { return slots_[x][k].s; }
  path &path_at(int x, int k) { return slots_[x][k].s; }
  void reach(int x, int cost, pen p, int from, int from_path, row_step_kind how, int n);
  int next_reached(int from) const;
  void end_at(int cost, int x, int k, int n, row_ending how);
  void go_on(int x, int k);
  bool skip_gap(int x, int k, const path &s);
  void draw_from(int x, int k, const path &s);
  void erase_from(int x, int k, const path &s);

  int move_bytes(int from, int to) const {
    return forward_move_bytes(k_.left + from, k_.left + to);
  }
  // The colours a cell is drawn in with pen `p` set before it.
  pen pen_for(const pen &p, int x) const {
    return pen{c_.free(x) && p.fg >= 0 ? p.fg : c_.fg(x), c_.bg(x)};
  }
  int last_dirty_in(int from, int to) const {  // in [from, to), or -1
    int last = c_.last_dirty[to];
    return last >= from ? last : -1;
  }

  const row_cells &c_;
  const row_costs &k_;
  // Left unset but for the paths taken: a row reaches few of its cells.
  union slot {
    slot() {}
    path s;
  };
  slot slots_[cols + 1][paths_per_cell];
  int filled_[cols + 1] = {};  // how many of each cell's paths are taken
  // The cells with a path, a bit each: the search goes only forward, to
  // each of them in turn.
  uint64_t reached_[2] = {};
  static_assert(cols + 1 <= 128);
  struct {
    int cost = unreachable, x = -1, k = -1, n = 0;
    row_ending how = row_ending::stop;
  } best_end_;
};

// A cell keeps its cheapest path for each pen, and no more than a few
// pens: a new one takes the place of the dearest.
void path_search::reach(int x, int cost, pen p, int from, int from_path, row_step_kind how, int n) {
  int &count = filled_[x];
  reached_[x >> 6] |= 1ull << (x & 63);
  path *worst = nullptr;
  for (int k = 0; k < count; ++k) {
    path &s = path_at(x, k);
    if (s.p.fg == p.fg && s.p.bg == p.bg) {
      if (cost < s.cost) s = {cost, p, from, from_path, how, n};
      return;
    }
    if (!worst || s.cost > worst->cost) worst = &s;
  }
  if (count < paths_per_cell)
    path_at(x, count++) = {cost, p, from, from_path, how, n};
  else if (cost < worst->cost)
    *worst = {cost, p, from, from_path, how, n};
}

int path_search::next_reached(int from) const {
  for (int w = from >> 6; w < 2; ++w) {
    uint64_t bits = from > w * 64 ? reached_[w] & (~0ull << (from - w * 64)) : reached_[w];
    if (bits) return w * 64 + std::countr_zero(bits);
  }
  return cols + 1;
}

void path_search::end_at(int cost, int x, int k, int n, row_ending how) {
  if (cost < best_end_.cost) best_end_ = {cost, x, k, n, how};
}

// Into the row: straight to its first change, or to the start of the
// row or the column the cursor is in, should drawing from there be
// cheaper.
void path_search::enter(const cursor_place &at, const pen &p) {
  int first = c_.next_dirty[0];
  int here_col = at.col - k_.left;
  reach(first, plan_move(at, k_.left + first, k_.row, nullptr), p, -1, -1, row_step_kind::enter, 0);
  if (first > 0)
    reach(0, plan_move(at, k_.left, k_.row, nullptr), p, -1, -1, row_step_kind::enter, 0);
  if (at.row_known && at.col_known && here_col > 0 && here_col < first)
    reach(here_col, plan_move(at, at.col, k_.row, nullptr), p, -1, -1, row_step_kind::enter, 0);
}

void path_search::search() {
  for (int x = next_reached(0); x <= cols; x = next_reached(x + 1))
    for (int k = 0; k < filled_[x]; ++k) go_on(x, k);
}

// Every step from the k-th path to cell x: past the last change the row
// is done; an unchanged cell is moved over, or drawn through where that
// can pay; a changed one is drawn, repeated or erased.
void path_search::go_on(int x, int k) {
  const path &s = path_at(x, k);
  if (c_.next_dirty[x] == cols) {
    end_at(s.cost, x, k, 0, row_ending::stop);
    return;
  }
  if (!c_.dirty[x] && !skip_gap(x, k, s)) return;
  draw_from(x, k, s);
  if (k_.erase && c_.space(x)) erase_from(x, k, s);
}

// To the next change by a move; whether drawing the gap might still pay.
bool path_search::skip_gap(int x, int k, const path &s) {
  int d = c_.next_dirty[x];
  reach(d, s.cost + move_bytes(x, d), s.p, x, k, row_step_kind::skip, 0);
  // No move costs more than this many bytes: drawing over a longer gap of
  // unchanged cells cannot pay, but for repeating a character into the
  // change.
  return d - x <= longest_move || (c_.repeatable(x) && c_.run(x) >= d - x);
}

// The cell printed, and where REP can, repeated: over its whole run, or
// just as far as the last change in it.
void path_search::draw_from(int x, int k, const path &s) {
  pen p = pen_for(s.p, x);
  int drawn = s.cost + k_.sgr_bytes(s.p, p.fg, p.bg) + c_.bytes(x);
  if (c_.dirty[x] || c_.next_dirty[x] - x <= longest_move)
    reach(x + 1, drawn, p, x, k, row_step_kind::print, 0);
  if (!c_.repeatable(x)) return;
  int run = c_.run(x);
  int through = last_dirty_in(x + 1, x + 1 + run);
  for (int n : {run, through - x})
    if (n >= 2)
      reach(x + 1 + n, drawn + counted_sequence_bytes(n), p, x, k, row_step_kind::repeat, n);
}

// A blank erased with the cells of its run up to the last change in it:
// ECH and a move on to the next change, or at the row's end ECH or EL.
void path_search::erase_from(int x, int k, const path &s) {
  pen e = {s.p.fg, c_.bg(x)};
  if (!c_.free(x) && c_.fg(x) != e.fg) return;
  int y = x + 1 + c_.run(x);
  int through = last_dirty_in(x, y);
  if (through < 0) return;
  int n = through - x + 1;
  int cost = s.cost + k_.sgr_bytes(s.p, -1, e.bg);
  int d = c_.next_dirty[through + 1];
  bool ech = k_.erase_characters;
  if (d == cols) {
    // EL would take a right margin with it.
    if (y == cols && k_.last_column_wraps && cost + erase_line_bytes < best_end_.cost)
      end_at(cost + erase_line_bytes, x, k, cols - x, row_ending::erase_line);
    else if (ech)
      end_at(cost + counted_sequence_bytes(n), x, k, n, row_ending::erase);
  } else if (ech) {
    reach(d, cost + counted_sequence_bytes(n) + move_bytes(x, d), e, x, k,
          row_step_kind::erase_skip, n);
  }
}

// The path back from the cheapest end.
void path_search::trace_back(row_plan *plan) const {
  plan->count = 0;
  plan->ending = best_end_.how;
  plan->end_x = best_end_.x;
  plan->end_n = best_end_.n;
  for (int x = best_end_.x, k = best_end_.k; x >= 0;) {
    const path &s = path_at(x, k);
    plan->steps[plan->count++] = {s.how, x, s.from, s.n};
    if (s.from < 0) break;
    x = s.from;
    k = s.from_path;
  }
}

}  // namespace

int row_costs::sgr_bytes(const pen &from, int fg, int bg) const {
  bool set_fg = fg >= 0 && fg != from.fg, set_bg = bg >= 0 && bg != from.bg;
  if (!set_fg && !set_bg) return 0;
  int n = 3;
  if (set_fg) n += (int)fg_code[fg].size();
  if (set_bg) n += (int)bg_code[bg].size();
  return set_fg && set_bg ? n + 1 : n;
}

void plan_row(const row_cells &c, const row_costs &costs, const cursor_place &at, const pen &p,
              row_plan *plan) {
  path_search search(c, costs);
  search.enter(at, p);
  search.search();
  search.trace_back(plan);
}

}  // namespace term
