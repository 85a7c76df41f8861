#include "pc/terminal/frame_encoder.h"

#include <string.h>

#include <algorithm>

#include "pc/terminal/colour_conventions.h"
#include "pc/terminal/console_sgr.h"

namespace term {

namespace {

const uint8_t cursor_off_bit = 0x20;  // in the cursor's start scan line

bool uses(uint8_t attr, uint16_t attrs) {
  return ((attrs >> (attr & 15)) & 1) || ((attrs >> (attr >> 4)) & 1);
}

}  // namespace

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
  }
  bool drew = false;
  const size_t row_bytes = emu::columns * 2;
  // Where no colour has changed, a row equal to what is shown has nothing
  // to send: most frames change a row or two, so one compare passes each
  // of the others.
  bool rows_can_be_skipped = !full && (mode_ == colour_mode::indexed || recoloured == 0);
  for (int row = 0; row < emu::rows; ++row) {
    if (rows_can_be_skipped &&
        memcmp(image.cells + row * row_bytes, shown_ + row * row_bytes, row_bytes) == 0)
      continue;
    for (int col = 0; col < emu::columns; ++col) {
      int k = (row * emu::columns + col) * 2;
      uint8_t ch = image.cells[k], attr = image.cells[k + 1];
      bool dirty = full || ch != shown_[k] || attr != shown_[k + 1] ||
                   (mode_ == colour_mode::direct && uses(attr, recoloured));
      if (!dirty) continue;
      if (!drew && (!cursor_state_known_ || cursor_shown_)) {
        // A cursor left on would be seen running across the screen.
        out += "\x1b[?25l";
        cursor_state_known_ = true;
        cursor_shown_ = false;
      }
      drew = true;
      move_to(col, row, out);
      set_pen(attr, image, out);
      out += glyphs_[ch];
      shown_[k] = ch;
      shown_[k + 1] = attr;
      // Past the last column the terminal waits to wrap; where it then
      // stands differs between terminals.
      at_known_ = col + 1 < emu::columns;
      at_col_ = col + 1;
    }
  }
  valid_ = true;
  if (image.cursor_visible) {
    int col = std::clamp(image.cursor_col, 0, emu::columns - 1);
    int row = std::clamp(image.cursor_row, 0, emu::rows - 1);
    move_to(col, row, out);
    if (!cursor_state_known_ || !cursor_shown_) out += "\x1b[?25h";
  } else if (!cursor_state_known_ || cursor_shown_) {
    out += "\x1b[?25l";
  }
  cursor_state_known_ = true;
  cursor_shown_ = image.cursor_visible;
}

void frame_encoder::move_to(int col, int row, std::string &out) {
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
  if (console_codes_) return console_colour_code(colour, background);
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
