#include "pc/terminal/output/frame_encoder.h"

#include <string.h>

#include <algorithm>
#include <bit>

#include "pc/terminal/console/console_sgr.h"
#include "platform/colour_levels.h"

namespace term {

namespace {

const uint8_t cursor_off_bit = 0x20;  // in the cursor's start scan line
const int cols = emu::columns;
// A frame that changes this many cells may be cheaper drawn on a cleared
// screen: both ways are tried.
const int clear_worth_trying = cols * emu::rows / 2;
// Paths kept to each cell of a row, each with its own colours: enough for
// the few attributes a row of the editor mixes.
const int paths_per_cell = 4;
const int unreachable = 1 << 30;
// The longest move along a row: CSI c G for a two-digit column.
const int longest_move = 5;

bool uses(uint8_t attr, uint16_t attrs) {
  return ((attrs >> (attr & 15)) & 1) || ((attrs >> (attr >> 4)) & 1);
}

// The BIOS's usual shape, the last lines of the cell (6-7 of the 8 lines
// it counts in, 13-14 of 16), is an underline; one that fills more of the
// cell is drawn as the terminal's block. A terminal's block would cover
// the cell's character in the cell's own foreground: on an empty field of
// the name box, a cell of the box's colour, as if the field were shorter.
bool is_underline(uint8_t start, uint8_t end) {
  start &= 0x1F;
  end &= 0x1F;
  int height = end < 8 ? 8 : 16;
  return start <= end && end >= height / 2 && (end - start + 1) * 4 <= height;
}

// The cell a shown cursor stands on, or -1.
int cursor_cell(const screen_image &image) {
  if (!image.cursor_visible) return -1;
  return std::clamp(image.cursor_row, 0, emu::rows - 1) * cols +
         std::clamp(image.cursor_col, 0, cols - 1);
}

enum class step : uint8_t {
  enter,       // the cursor moved into the row, to this cell
  print,       // one cell drawn
  repeat,      // one cell drawn and REP of it
  skip,        // moved over unchanged cells
  erase_skip,  // ECH over blanks, then moved on past them
};

enum class ending : uint8_t { stop, erase, erase_line };

}  // namespace

// One row of the page as the path search sees it. What each cell is the
// search reads from the page where it looks (it looks at few of them);
// what takes a pass over the row is kept.
struct frame_encoder::row_cells {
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
  // Worked out for the cells the search comes to, a run at a time.
  int run(int x) const {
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

namespace {

// The cells at which two rows differ, in order, into `out`; how many.
// Most rows of a frame differ in a few cells or none, so they are looked
// for four cells at a time.
int differing_cells(const uint8_t *a, const uint8_t *b, int out[cols]) {
  const int cells_per_word = 4;
  static_assert(cols % cells_per_word == 0);
  int n = 0;
  for (int at = 0; at < cols; at += cells_per_word) {
    uint64_t x, y;
    memcpy(&x, a + 2 * at, sizeof x);
    memcpy(&y, b + 2 * at, sizeof y);
    if (x == y) continue;
    for (int cell = at; cell < at + cells_per_word; ++cell)
      if (a[2 * cell] != b[2 * cell] || a[2 * cell + 1] != b[2 * cell + 1]) out[n++] = cell;
  }
  return n;
}

}  // namespace

viewport centred_viewport(int terminal_cols, int terminal_rows) {
  viewport v;
  v.cols = terminal_cols;
  v.rows = terminal_rows;
  v.left = std::max(0, (terminal_cols - emu::columns) / 2);
  // Short of rows, the frame's bottom row goes first, then its top row:
  // every control lies between them.
  v.top =
      terminal_rows >= emu::rows ? (terminal_rows - emu::rows) / 2 : terminal_rows - emu::rows + 1;
  return v;
}

void capture_screen(const emu::machine &pc, screen_image *image, row_set rows) {
  const size_t row_bytes = cols * 2;
  if (rows == every_row) {
    memcpy(image->cells, pc.page(), sizeof image->cells);
  } else {
    for (int row = 0; row < emu::rows; ++row)
      if ((rows >> row) & 1)
        memcpy(image->cells + row * row_bytes, pc.page() + row * row_bytes, row_bytes);
  }
  image->cursor_col = pc.cursor_col();
  image->cursor_row = pc.cursor_row();
  image->cursor_visible = (pc.cursor_start() & cursor_off_bit) == 0;
  image->cursor_underline = is_underline(pc.cursor_start(), pc.cursor_end());
}

bool same_cursor(const emu::machine &pc, const screen_image &image) {
  return pc.cursor_col() == image.cursor_col && pc.cursor_row() == image.cursor_row &&
         ((pc.cursor_start() & cursor_off_bit) == 0) == image.cursor_visible &&
         is_underline(pc.cursor_start(), pc.cursor_end()) == image.cursor_underline;
}

frame_encoder::frame_encoder(colour_mode mode, const glyph_table &glyphs, drawing_caps caps)
    : glyphs_(glyphs), caps_(caps) {
  for (int ch = 0; ch < 256; ++ch) {
    const std::string &glyph = glyphs_[(uint8_t)ch];
    space_[ch] = glyph == " ";
    glyph_bytes_[ch] = (uint8_t)glyph.size();
    repeatable_[ch] = caps_.repeat && (caps_.repeat_multibyte || glyph.size() == 1);
  }
  set_mode(mode);
}

void frame_encoder::set_mode(colour_mode mode) {
  mode_ = mode;
  // Indexed colours are spelt the same in every frame.
  screen_image none = {};
  for (int c = 0; c < 16 && mode_ == colour_mode::indexed; ++c) {
    fg_code_[c] = colour_code(c, false, none);
    bg_code_[c] = colour_code(c, true, none);
  }
  invalidate();
}

std::string frame_encoder::colour_code(int colour, bool background,
                                       const screen_image &image) const {
  // The console's own codes stand for its sixteen palette entries; what is
  // computed from the DAC is spelt alike everywhere.
  if (console_codes_ && mode_ == colour_mode::indexed)
    return console_colour_code(colour, background);
  return colour_sgr(mode_, colour, image.colours[colour], background);
}

int frame_encoder::sgr_bytes(const pen &from, int fg, int bg) const {
  bool set_fg = fg >= 0 && fg != from.fg, set_bg = bg >= 0 && bg != from.bg;
  if (!set_fg && !set_bg) return 0;
  int n = 3;
  if (set_fg) n += (int)fg_code_[fg].size();
  if (set_bg) n += (int)bg_code_[bg].size();
  return set_fg && set_bg ? n + 1 : n;
}

void frame_encoder::set_pen(int fg, int bg, shown_state &state, std::string &out) const {
  bool set_fg = fg >= 0 && fg != state.at_pen.fg, set_bg = bg >= 0 && bg != state.at_pen.bg;
  if (!set_fg && !set_bg) return;
  out += "\x1b[";
  if (set_fg) out += fg_code_[fg];
  if (set_fg && set_bg) out += ';';
  if (set_bg) out += bg_code_[bg];
  out += 'm';
  if (set_fg) state.at_pen.fg = fg;
  if (set_bg) state.at_pen.bg = bg;
}

void frame_encoder::clear_screen(int bg, shown_state &state, std::string &out) const {
  if (!state.valid) {
    // Whatever someone else left set goes too.
    out += "\x1b[0m";
    state.at_pen = {};
  }
  // The blanks' foreground is never seen; one that is known keeps the
  // record of every cell true.
  int fg = state.at_pen.fg >= 0 ? state.at_pen.fg : 7;
  set_pen(fg, bg, state, out);
  out += "\x1b[2J";
  for (int k = 0; k < emu::page_bytes; k += 2) {
    state.cells[k] = ' ';
    state.cells[k + 1] = (uint8_t)(fg | bg << 4);
  }
  state.valid = true;
}

void frame_encoder::encode(const screen_image &image, uint16_t recoloured, std::string &out,
                           row_set maybe_changed) {
  if (!last_known_) maybe_changed = every_row;
  if (mode_ != colour_mode::indexed) {
    for (int c = 0; c < 16; ++c) {
      fg_code_[c] = colour_code(c, false, image);
      bg_code_[c] = colour_code(c, true, image);
    }
    // The pen's colour is the old one where its attribute changed colour.
    if (state_.at_pen.fg >= 0 && ((recoloured >> state_.at_pen.fg) & 1)) state_.at_pen.fg = -1;
    if (state_.at_pen.bg >= 0 && ((recoloured >> state_.at_pen.bg) & 1)) state_.at_pen.bg = -1;
  }
  bool full = !state_.valid;
  if (full) {
    state_.at = {};
    state_.at_pen = {};
    state_.cursor_state_known = false;
    margin_bg_ = -1;
  }
  // Cells changed, counted only where enough rows changed for a clear to
  // be worth trying.
  int changed = 0;
  const size_t row_bytes = cols * 2;
  bool rows_changed[emu::rows];
  int changed_rows = 0;
  for (int row = 0; !full && caps_.erase_with_background && row < emu::rows; ++row) {
    rows_changed[row] = !last_known_ || (((maybe_changed >> row) & 1) &&
                                         memcmp(image.cells + row * row_bytes,
                                                last_ + row * row_bytes, row_bytes) != 0);
    changed_rows += rows_changed[row];
  }
  for (int row = 0; changed_rows * cols >= clear_worth_trying && row < emu::rows; ++row) {
    const uint8_t *now = image.cells + row * row_bytes, *was = last_ + row * row_bytes;
    for (size_t k = 0; rows_changed[row] && k < row_bytes; k += 2)
      changed += !last_known_ || now[k] != was[k] || now[k + 1] != was[k + 1];
  }
  if (full || (caps_.erase_with_background && changed >= clear_worth_trying)) {
    std::string cleared, plain;
    shown_state after_clear = state_, after_plain = state_;
    if (caps_.erase_with_background)
      draw_cells(image, recoloured, maybe_changed, true, after_clear, cleared);
    if (!full || !caps_.erase_with_background) {
      if (full) {
        plain = "\x1b[0m\x1b[2J";
        after_plain.at_pen = {};
      }
      draw_cells(image, recoloured, maybe_changed, false, after_plain, plain);
    }
    bool take_cleared = caps_.erase_with_background && (full || cleared.size() < plain.size());
    out += take_cleared ? cleared : plain;
    state_ = take_cleared ? after_clear : after_plain;
    state_.valid = true;
    // A clear took the margins with it.
    if (take_cleared) margin_bg_ = -1;
  } else {
    draw_cells(image, recoloured, maybe_changed, false, state_, out);
  }
  int corner_bg = image.cells[1] >> 4;
  if (has_margins() && (margin_bg_ != corner_bg ||
                        (mode_ != colour_mode::indexed && ((recoloured >> corner_bg) & 1)))) {
    if (!state_.cursor_state_known || state_.cursor_shown) out += "\x1b[?25l";
    state_.cursor_state_known = true;
    state_.cursor_shown = false;
    fill_margins(corner_bg, out);
  }
  margin_bg_ = corner_bg;

  cursor_place &at = state_.at;
  int cursor_row = std::clamp(image.cursor_row, 0, emu::rows - 1);
  bool cursor_shown = image.cursor_visible && row_shown(cursor_row);
  // Steady, not blinking: the shape is the BIOS's, the blinking the
  // user's to choose.
  if (caps_.cursor_style) set_cursor_style(cursor_shown && image.cursor_underline, out);
  if (cursor_shown) {
    int col = std::clamp(image.cursor_col, 0, cols - 1);
    plan_move(at, terminal_col(col), terminal_row(cursor_row), &out);
    at = {true, true, terminal_col(col), terminal_row(cursor_row)};
    if (!state_.cursor_state_known || !state_.cursor_shown) out += "\x1b[?25h";
  } else if (!state_.cursor_state_known || state_.cursor_shown) {
    out += "\x1b[?25l";
  }
  state_.cursor_state_known = true;
  state_.cursor_shown = cursor_shown;
  for (int row = 0; row < emu::rows; ++row)
    if ((maybe_changed >> row) & 1)
      memcpy(last_ + row * row_bytes, image.cells + row * row_bytes, row_bytes);
  last_known_ = true;
  last_cursor_ = cursor_cell(image);
}

// 0 is the style the user set the terminal to, where its terminfo entry's
// reset names one fixed style.
void frame_encoder::set_cursor_style(bool underline, std::string &out) {
  if (underline == cursor_underlined_) return;
  out += underline ? "\x1b[4 q" : "\x1b[0 q";
  cursor_underlined_ = underline;
  cursor_style_changed_ = true;
}

bool frame_encoder::has_margins() const {
  return view_.left > 0 || view_.left + emu::columns < view_.cols || view_.top > 0 ||
         view_.top + emu::rows < view_.rows;
}

// Blanks in the frame's background, so a large window shows the editor
// on its own colour rather than on the terminal's.
void frame_encoder::fill_margins(int bg, std::string &out) {
  int fg = state_.at_pen.fg >= 0 ? state_.at_pen.fg : 7;
  set_pen(fg, bg, state_, out);
  auto blanks = [&](int col, int row, int n) {
    plan_move(state_.at, col, row, &out);
    out.append((size_t)n, ' ');
    state_.at = {true, col + n < view_.cols, col + n, row};
  };
  int right = view_.left + emu::columns;
  for (int row = 0; row < view_.rows; ++row) {
    int page_row = row - view_.top;
    if (page_row < 0 || page_row >= emu::rows) {
      blanks(0, row, view_.cols);
      continue;
    }
    if (view_.left > 0) blanks(0, row, view_.left);
    if (right < view_.cols) blanks(right, row, view_.cols - right);
  }
}

void frame_encoder::draw_cells(const screen_image &image, uint16_t recoloured,
                               row_set maybe_changed, bool clear, shown_state &state,
                               std::string &out) const {
  bool hidden = false;
  auto hide_cursor = [&] {
    if (hidden) return;
    hidden = true;
    // A cursor left on would be seen running across the screen.
    if (!state.cursor_state_known || state.cursor_shown) out += "\x1b[?25l";
    state.cursor_state_known = true;
    state.cursor_shown = false;
  };
  if (clear) {
    // The background most blanks have.
    int count[16] = {};
    for (int k = 0; k < emu::page_bytes; k += 2)
      if (space_[image.cells[k]]) ++count[image.cells[k + 1] >> 4];
    hide_cursor();
    clear_screen((int)(std::max_element(count, count + 16) - count), state, out);
  }
  bool direct = mode_ != colour_mode::indexed;
  const size_t row_bytes = cols * 2;
  // Where no colour has changed, a row equal to the last frame's has
  // nothing to send, unless a shown cursor came onto it (which shows a
  // blank's foreground): most frames change a row or two, so one compare
  // passes each of the others.
  bool rows_can_be_skipped = state.valid && !clear && last_known_ && (!direct || recoloured == 0);
  int cursor_now = cursor_cell(image);
  int cursor_came = cursor_now != last_cursor_ ? cursor_now / cols : -1;
  const bool valid = state.valid;
  row_cells cells;
  cells.space_of = space_;
  cells.bytes_of = glyph_bytes_;
  cells.repeatable_of = repeatable_;
  for (int row = 0; row < emu::rows; ++row) {
    if (!row_shown(row)) continue;
    const uint8_t *now = image.cells + row * row_bytes;
    const uint8_t *was = state.cells + row * row_bytes;
    if (rows_can_be_skipped && row != cursor_came &&
        (!((maybe_changed >> row) & 1) || memcmp(now, last_ + row * row_bytes, row_bytes) == 0))
      continue;
    // The cursor shows the foreground of the cell it stands on.
    int cursor_col = cursor_now >= 0 && cursor_now / cols == row ? cursor_now % cols : -1;
    cells.cells = now;
    cells.cursor_col = cursor_col;
    // Where the terminal already shows a cell as it is now it needs
    // drawing only for a change of colour that is not the palette's.
    int looked[cols], look = cols;
    if (valid && !(direct && recoloured != 0)) {
      look = differing_cells(now, was, looked);
    } else {
      for (int col = 0; col < cols; ++col) looked[col] = col;
    }
    memset(cells.dirty, 0, sizeof cells.dirty);
    int dirty_cols[cols], dirty_count = 0;
    for (int i = 0; i < look; ++i) {
      int col = looked[i];
      uint8_t ch = now[2 * col], attr = now[2 * col + 1];
      uint8_t was_ch = was[2 * col], was_attr = was[2 * col + 1];
      bool dirty = !valid;
      if (!dirty && (was_ch != ch || was_attr != attr))
        dirty = !cells.free(col) || !space_[was_ch] || (was_attr >> 4) != (attr >> 4);
      if (direct && !dirty)
        dirty = cells.free(col) ? ((recoloured >> (attr >> 4)) & 1) : uses(attr, recoloured);
      cells.dirty[col] = dirty;
      if (dirty) dirty_cols[dirty_count++] = col;
    }
    if (dirty_count == 0) continue;
    // Between two changed cells both answers stay the same.
    for (int i = 0, from = 0; i <= dirty_count; ++i) {
      int to = i < dirty_count ? dirty_cols[i] : cols;
      memset(cells.last_dirty + from, i > 0 ? dirty_cols[i - 1] : -1, (size_t)(to + 1 - from));
      memset(cells.next_dirty + from, to, (size_t)(to + 1 - from));
      from = to + 1;
    }
    memset(cells.runs, -1, sizeof cells.runs);
    hide_cursor();
    draw_row(cells, row, state, out);
  }
  state.valid = true;
}

void frame_encoder::draw_row(const row_cells &c, int row, shown_state &state,
                             std::string &out) const {
  struct path {
    int cost;
    pen p;
    int from, from_path;  // the cell and path this one came from
    step how;
    int n;  // REP's count, or the cells ECH erased
  };
  // Left unset but for the paths taken: a row reaches few of its cells.
  union slot {
    slot() {}
    path s;
  };
  slot slots_of[cols + 1][paths_per_cell];
  auto path_at = [&](int x, int k) -> path & { return slots_of[x][k].s; };
  int filled[cols + 1] = {};  // how many of each cell's paths are taken
  // The cells with a path, a bit each: the search goes only forward, to
  // each of them in turn.
  uint64_t reached[2] = {};
  static_assert(cols + 1 <= 128);
  auto next_reached = [&](int from) {
    for (int w = from >> 6; w < 2; ++w) {
      uint64_t bits = from > w * 64 ? reached[w] & (~0ull << (from - w * 64)) : reached[w];
      if (bits) return w * 64 + std::countr_zero(bits);
    }
    return cols + 1;
  };
  int trow = terminal_row(row);

  auto reach = [&](int x, int cost, pen p, int from, int from_path, step how, int n) {
    int &count = filled[x];
    reached[x >> 6] |= 1ull << (x & 63);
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
  };
  auto move_bytes = [&](int from, int to) {
    return forward_move_bytes(terminal_col(from), terminal_col(to));
  };
  // The colours a cell is drawn in with pen `p` set before it.
  auto pen_for = [&](const pen &p, int x) {
    return pen{c.free(x) && p.fg >= 0 ? p.fg : c.fg(x), c.bg(x)};
  };
  auto last_dirty_in = [&](int from, int to) {  // in [from, to), or -1
    int last = c.last_dirty[to];
    return last >= from ? last : -1;
  };

  // Into the row: straight to its first change, or to the start of the
  // row or the column the cursor is in, should drawing from there be
  // cheaper.
  int first = c.next_dirty[0];
  int here_col = state.at.col - terminal_col(0);
  reach(first, plan_move(state.at, terminal_col(first), trow, nullptr), state.at_pen, -1, -1,
        step::enter, 0);
  if (first > 0)
    reach(0, plan_move(state.at, terminal_col(0), trow, nullptr), state.at_pen, -1, -1, step::enter,
          0);
  if (state.at.row_known && state.at.col_known && here_col > 0 && here_col < first)
    reach(here_col, plan_move(state.at, state.at.col, trow, nullptr), state.at_pen, -1, -1,
          step::enter, 0);

  bool erase = caps_.erase_with_background;
  bool ech = erase && caps_.erase_characters;
  struct {
    int cost = unreachable, x = -1, k = -1, n = 0;
    ending how = ending::stop;
  } best_end;
  for (int x = next_reached(0); x <= cols; x = next_reached(x + 1)) {
    for (int k = 0; k < filled[x]; ++k) {
      const path &s = path_at(x, k);
      if (c.next_dirty[x] == cols) {
        if (s.cost < best_end.cost) best_end = {s.cost, x, k, 0, ending::stop};
        continue;
      }
      if (!c.dirty[x]) {
        int d = c.next_dirty[x];
        reach(d, s.cost + move_bytes(x, d), s.p, x, k, step::skip, 0);
        // No move costs more than this many bytes: drawing over a longer
        // gap of unchanged cells cannot pay, but for repeating a
        // character into the change.
        if (d - x > longest_move && !(c.repeatable(x) && c.run(x) >= d - x)) continue;
      }
      pen p = pen_for(s.p, x);
      int drawn = s.cost + sgr_bytes(s.p, p.fg, p.bg) + c.bytes(x);
      if (c.dirty[x] || c.next_dirty[x] - x <= longest_move)
        reach(x + 1, drawn, p, x, k, step::print, 0);
      if (c.repeatable(x)) {
        int run = c.run(x);
        int through = last_dirty_in(x + 1, x + 1 + run);
        for (int n : {run, through - x})
          if (n >= 2) reach(x + 1 + n, drawn + counted_sequence_bytes(n), p, x, k, step::repeat, n);
      }
      if (erase && c.space(x)) {
        pen e = {s.p.fg, c.bg(x)};
        if (!c.free(x) && c.fg(x) != e.fg) continue;
        int y = x + 1 + c.run(x);
        int through = last_dirty_in(x, y);
        if (through < 0) continue;
        int n = through - x + 1;
        int cost = s.cost + sgr_bytes(s.p, -1, e.bg);
        int d = c.next_dirty[through + 1];
        if (d == cols) {
          // EL would take a right margin with it.
          if (y == cols && last_column_wraps() && cost + 3 < best_end.cost)
            best_end = {cost + 3, x, k, cols - x, ending::erase_line};
          else if (ech && cost + counted_sequence_bytes(n) < best_end.cost)
            best_end = {cost + counted_sequence_bytes(n), x, k, n, ending::erase};
        } else if (ech) {
          reach(d, cost + counted_sequence_bytes(n) + move_bytes(x, d), e, x, k, step::erase_skip,
                n);
        }
      }
    }
  }

  // The path back from its end, then drawn from its start.
  struct taken {
    int x;
    const path *s;
  };
  taken steps[2 * cols + 2];
  int count = 0;
  for (int x = best_end.x, k = best_end.k; x >= 0;) {
    const path &s = path_at(x, k);
    steps[count++] = {x, &s};
    int from = s.from, from_path = s.from_path;
    if (from < 0) break;
    x = from;
    k = from_path;
  }
  uint8_t *shown = state.cells + row * cols * 2;
  auto record = [&](int x, uint8_t ch) {
    // An unknown foreground (after erasing) is one no blank there cares
    // about.
    int fg = state.at_pen.fg >= 0 ? state.at_pen.fg : c.fg(x);
    shown[2 * x] = ch;
    shown[2 * x + 1] = (uint8_t)(fg | state.at_pen.bg << 4);
  };
  auto stand_at = [&](int x) {
    if (x == cols && last_column_wraps())
      state.at = {true, false, 0, trow};
    else
      state.at = {true, true, terminal_col(x), trow};
  };
  auto draw_cell = [&](int x) {
    pen p = pen_for(state.at_pen, x);
    set_pen(p.fg, p.bg, state, out);
    out += glyphs_[c.ch(x)];
    record(x, c.ch(x));
  };
  auto erase_cells = [&](int x, int n, bool line) {
    set_pen(-1, c.bg(x), state, out);
    if (line) {
      out += "\x1b[K";
    } else {
      out += "\x1b[";
      if (n != 1) out += std::to_string(n);
      out += 'X';
    }
    for (int y = x; y < x + n; ++y) record(y, ' ');
  };
  for (int i = count - 1; i >= 0; --i) {
    int x = steps[i].x;
    const path &s = *steps[i].s;
    switch (s.how) {
      case step::enter:
        plan_move(state.at, terminal_col(x), trow, &out);
        stand_at(x);
        break;
      case step::print:
        draw_cell(s.from);
        stand_at(x);
        break;
      case step::repeat:
        draw_cell(s.from);
        out += "\x1b[";
        out += std::to_string(s.n);
        out += 'b';
        for (int y = s.from + 1; y < x; ++y) record(y, c.ch(s.from));
        stand_at(x);
        break;
      case step::skip:
        plan_move(state.at, terminal_col(x), trow, &out);
        stand_at(x);
        break;
      case step::erase_skip:
        erase_cells(s.from, s.n, false);
        plan_move(state.at, terminal_col(x), trow, &out);
        stand_at(x);
        break;
    }
  }
  if (best_end.how != ending::stop)
    erase_cells(best_end.x, best_end.n, best_end.how == ending::erase_line);
}

}  // namespace term
