#include "pc/terminal/frame_encoder.h"

#include <string.h>

#include <algorithm>

#include "pc/terminal/colour_conventions.h"

namespace term {

namespace {

const uint8_t cursor_off_bit = 0x20;  // in the cursor's start scan line

bool uses(uint8_t attr, uint16_t attrs) {
  return ((attrs >> (attr & 15)) & 1) || ((attrs >> (attr >> 4)) & 1);
}

}  // namespace

viewport centred_viewport(int cols, int rows) {
  viewport v;
  v.cols = cols;
  v.rows = rows;
  v.left = std::max(0, (cols - emu::columns) / 2);
  // Short of rows, the frame's bottom row goes first, then its top row:
  // every control lies between them.
  v.top = rows >= emu::rows ? (rows - emu::rows) / 2 : rows - emu::rows + 1;
  return v;
}

void capture_screen(const emu::machine &pc, screen_image *image) {
  memcpy(image->cells, pc.page(), sizeof image->cells);
  image->cursor_col = pc.cursor_col();
  image->cursor_row = pc.cursor_row();
  image->cursor_visible = (pc.cursor_start() & cursor_off_bit) == 0;
}

void frame_encoder::encode(const screen_image &image, uint16_t recoloured, std::string &out) {
  bool full = !valid_;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    pen_known_ = false;
    at_known_ = false;
    cursor_state_known_ = false;
    margin_bg_ = -1;
  }
  bool drew = false;
  int corner_bg = image.cells[1] >> 4;
  if (margin_bg_ != corner_bg ||
      (mode_ == colour_mode::direct && ((recoloured >> corner_bg) & 1))) {
    margin_bg_ = corner_bg;
    if (has_margins()) {
      hide_cursor(out);
      drew = true;
      fill_margins(image, out);
    }
  }
  const size_t row_bytes = emu::columns * 2;
  // Where no colour has changed, a row equal to what is shown has nothing
  // to send: most frames change a row or two, so one compare passes each
  // of the others.
  bool rows_can_be_skipped = !full && (mode_ == colour_mode::indexed || recoloured == 0);
  for (int row = 0; row < emu::rows; ++row) {
    if (row + view_.top < 0 || row + view_.top >= view_.rows) continue;
    if (rows_can_be_skipped &&
        memcmp(image.cells + row * row_bytes, shown_ + row * row_bytes, row_bytes) == 0)
      continue;
    for (int col = 0; col < emu::columns; ++col) {
      int k = (row * emu::columns + col) * 2;
      uint8_t ch = image.cells[k], attr = image.cells[k + 1];
      bool dirty = full || ch != shown_[k] || attr != shown_[k + 1] ||
                   (mode_ == colour_mode::direct && uses(attr, recoloured));
      if (!dirty) continue;
      if (!drew) hide_cursor(out);
      drew = true;
      move_to(col, row, out);
      set_pen(attr, image, out);
      out += glyphs_[ch];
      shown_[k] = ch;
      shown_[k + 1] = attr;
      // Past the last column the terminal waits to wrap; where it then
      // stands differs between terminals.
      at_known_ = col + 1 < emu::columns;
      at_col_ = col + view_.left + 1;
    }
  }
  valid_ = true;
  int cursor_row = std::clamp(image.cursor_row, 0, emu::rows - 1);
  bool cursor_on_view = cursor_row + view_.top >= 0 && cursor_row + view_.top < view_.rows;
  if (image.cursor_visible && cursor_on_view) {
    int col = std::clamp(image.cursor_col, 0, emu::columns - 1);
    move_to(col, cursor_row, out);
    if (!cursor_state_known_ || !cursor_shown_) out += "\x1b[?25h";
  } else if (!cursor_state_known_ || cursor_shown_) {
    out += "\x1b[?25l";
  }
  cursor_state_known_ = true;
  cursor_shown_ = image.cursor_visible && cursor_on_view;
}

void frame_encoder::hide_cursor(std::string &out) {
  // A cursor left on would be seen running across the screen.
  if (cursor_state_known_ && !cursor_shown_) return;
  out += "\x1b[?25l";
  cursor_state_known_ = true;
  cursor_shown_ = false;
}

bool frame_encoder::has_margins() const {
  return view_.left > 0 || view_.left + emu::columns < view_.cols || view_.top > 0 ||
         view_.top + emu::rows < view_.rows;
}

// Blanks in the frame's background, so a large window shows the editor
// on its own colour rather than on the terminal's.
void frame_encoder::fill_margins(const screen_image &image, std::string &out) {
  int right = view_.left + emu::columns;
  set_pen((uint8_t)(margin_bg_ << 4 | margin_bg_), image, out);
  for (int row = 0; row < view_.rows; ++row) {
    int page_row = row - view_.top;
    if (page_row < 0 || page_row >= emu::rows) {
      move_to_terminal(0, row, out);
      out.append((size_t)view_.cols, ' ');
      at_known_ = false;
      continue;
    }
    if (view_.left > 0) {
      move_to_terminal(0, row, out);
      out.append((size_t)view_.left, ' ');
      at_known_ = false;
    }
    if (right < view_.cols) {
      move_to_terminal(right, row, out);
      out.append((size_t)(view_.cols - right), ' ');
      at_known_ = false;
    }
  }
}

void frame_encoder::move_to(int col, int row, std::string &out) {
  move_to_terminal(col + view_.left, row + view_.top, out);
}

void frame_encoder::move_to_terminal(int col, int row, std::string &out) {
  if (at_known_ && at_col_ == col && at_row_ == row) return;
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  at_known_ = true;
  at_col_ = col;
  at_row_ = row;
}

std::string frame_encoder::colour_code(int colour, bool background,
                                       const screen_image &image) const {
  if (mode_ == colour_mode::direct) {
    const rgb8 &c = image.colours[colour];
    return std::string(background ? "48;2;" : "38;2;") + std::to_string(c.r) + ";" +
           std::to_string(c.g) + ";" + std::to_string(c.b);
  }
  // The bright half has codes of its own, so a bright background never
  // needs blink and a bright foreground never needs bold.
  int ansi = vga_to_ansi(colour);
  int base = background ? (ansi < 8 ? 40 : 100 - 8) : (ansi < 8 ? 30 : 90 - 8);
  return std::to_string(base + ansi);
}

void frame_encoder::set_pen(uint8_t attr, const screen_image &image, std::string &out) {
  std::string fg = colour_code(attr & 15, false, image);
  std::string bg = colour_code(attr >> 4, true, image);
  std::string codes;
  if (!pen_known_ || fg != pen_fg_) codes = fg;
  if (!pen_known_ || bg != pen_bg_) codes += (codes.empty() ? "" : ";") + bg;
  if (!codes.empty()) out += "\x1b[" + codes + "m";
  pen_known_ = true;
  pen_fg_ = fg;
  pen_bg_ = bg;
}

}  // namespace term
