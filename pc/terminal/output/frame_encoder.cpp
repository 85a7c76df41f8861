#include "pc/terminal/output/frame_encoder.h"

#include <string.h>

#include <algorithm>

#include "pc/terminal/console/console_sgr.h"
#include "platform/colour_levels.h"

namespace term {

namespace {

const uint8_t cursor_off_bit = 0x20;  // in the cursor's start scan line
const int cols = emu::columns;
// A frame that changes this many cells may be cheaper drawn on a cleared
// screen: both ways are tried.
const int clear_worth_trying = cols * emu::rows / 2;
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

}  // namespace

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

// Which cells of the row differ from what the terminal shows in a way
// that shows, into `c`'s tables; whether any does. Where the terminal
// already shows a cell as it is now it needs drawing only for a change of
// colour that is not the palette's (`recoloured` in direct colour).
bool frame_encoder::mark_changes(row_cells &c, const uint8_t *was, bool valid, uint16_t recoloured,
                                 bool direct) const {
  const uint8_t *now = c.cells;
  int looked[cols], look = cols;
  if (valid && !(direct && recoloured != 0)) {
    look = differing_cells(now, was, looked);
  } else {
    for (int col = 0; col < cols; ++col) looked[col] = col;
  }
  memset(c.dirty, 0, sizeof c.dirty);
  int dirty_cols[cols], dirty_count = 0;
  for (int i = 0; i < look; ++i) {
    int col = looked[i];
    uint8_t ch = now[2 * col], attr = now[2 * col + 1];
    uint8_t was_ch = was[2 * col], was_attr = was[2 * col + 1];
    bool dirty = !valid;
    if (!dirty && (was_ch != ch || was_attr != attr))
      dirty = !c.free(col) || !space_[was_ch] || (was_attr >> 4) != (attr >> 4);
    if (direct && !dirty)
      dirty = c.free(col) ? ((recoloured >> (attr >> 4)) & 1) : uses(attr, recoloured);
    c.dirty[col] = dirty;
    if (dirty) dirty_cols[dirty_count++] = col;
  }
  if (dirty_count == 0) return false;
  // Between two changed cells both answers stay the same.
  for (int i = 0, from = 0; i <= dirty_count; ++i) {
    int to = i < dirty_count ? dirty_cols[i] : cols;
    memset(c.last_dirty + from, i > 0 ? dirty_cols[i - 1] : -1, (size_t)(to + 1 - from));
    memset(c.next_dirty + from, to, (size_t)(to + 1 - from));
    from = to + 1;
  }
  memset(c.runs, -1, sizeof c.runs);
  return true;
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
  row_costs costs = {fg_code_,
                     bg_code_,
                     view_.left,
                     0,
                     caps_.erase_with_background,
                     caps_.erase_with_background && caps_.erase_characters,
                     last_column_wraps()};
  row_plan plan;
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
    if (!mark_changes(cells, was, valid, recoloured, direct)) continue;
    hide_cursor();
    costs.row = terminal_row(row);
    plan_row(cells, costs, state.at, state.at_pen, &plan);
    say_row(cells, plan, row, state, out);
  }
  state.valid = true;
}

// Writes a row's plan out, and keeps the record of what the terminal then
// shows.
// Writes a row's plan out, and keeps the record of what the terminal then
// shows. Called for every cell drawn, so all of it inline.
struct frame_encoder::row_writer {
  const frame_encoder &encoder;
  const row_cells &c;
  shown_state &state;
  std::string &out;
  int trow;
  uint8_t *shown;

  void say(const row_step &s) {
    switch (s.how) {
      case row_step_kind::enter:
      case row_step_kind::skip:
        move_to(s.x);
        break;
      case row_step_kind::print:
        draw_cell(s.from);
        stand_at(s.x);
        break;
      case row_step_kind::repeat:
        draw_cell(s.from);
        out += "\x1b[";
        out += std::to_string(s.n);
        out += 'b';
        for (int y = s.from + 1; y < s.x; ++y) record(y, c.ch(s.from));
        stand_at(s.x);
        break;
      case row_step_kind::erase_skip:
        erase_cells(s.from, s.n, false);
        move_to(s.x);
        break;
    }
  }

  // An unknown foreground (after erasing) is one no blank there cares
  // about.
  void record(int x, uint8_t ch) {
    int fg = state.at_pen.fg >= 0 ? state.at_pen.fg : c.fg(x);
    shown[2 * x] = ch;
    shown[2 * x + 1] = (uint8_t)(fg | state.at_pen.bg << 4);
  }

  void stand_at(int x) {
    if (x == cols && encoder.last_column_wraps())
      state.at = {true, false, 0, trow};
    else
      state.at = {true, true, encoder.terminal_col(x), trow};
  }

  void move_to(int x) {
    plan_move(state.at, encoder.terminal_col(x), trow, &out);
    stand_at(x);
  }

  void draw_cell(int x) {
    pen p = {c.free(x) && state.at_pen.fg >= 0 ? state.at_pen.fg : c.fg(x), c.bg(x)};
    encoder.set_pen(p.fg, p.bg, state, out);
    out += encoder.glyphs_[c.ch(x)];
    record(x, c.ch(x));
  }

  void erase_cells(int x, int n, bool line) {
    encoder.set_pen(-1, c.bg(x), state, out);
    if (line) {
      out += "\x1b[K";
    } else {
      out += "\x1b[";
      if (n != 1) out += std::to_string(n);
      out += 'X';
    }
    for (int y = x; y < x + n; ++y) record(y, ' ');
  }
};

void frame_encoder::say_row(const row_cells &c, const row_plan &plan, int row, shown_state &state,
                            std::string &out) const {
  row_writer w = {*this, c, state, out, terminal_row(row), state.cells + row * cols * 2};
  for (int i = plan.count - 1; i >= 0; --i) w.say(plan.steps[i]);
  if (plan.ending != row_ending::stop)
    w.erase_cells(plan.end_x, plan.end_n, plan.ending == row_ending::erase_line);
}

}  // namespace term
