// Draws the emulated text page on a terminal: after the first frame only
// the cells that changed, each row by the shortest path over its runs
// (cursor moves, rewriting a short gap, erasing and repeating where the
// terminal has them), the colours switched only where they must be.
#ifndef HUEM_PC_TERMINAL_FRAME_ENCODER_H
#define HUEM_PC_TERMINAL_FRAME_ENCODER_H

#include <stdint.h>

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/caps/drawing_caps.h"
#include "pc/terminal/output/colour_form.h"
#include "pc/terminal/output/cursor_moves.h"
#include "pc/terminal/output/glyphs.h"
#include "pc/terminal/output/row_plan.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// What the emulated VGA shows at one moment.
struct screen_image {
  uint8_t cells[emu::page_bytes];  // character, attribute, as in video memory
  rgb8 colours[16];                // each attribute's colour
  int cursor_col, cursor_row;
  bool cursor_visible;
  // The BIOS's cursor is a line or two at the cell's foot, not a block.
  bool cursor_underline;
};

// Where the page stands in a terminal of `cols` x `rows`: its cell (0, 0)
// at the terminal's (left, top), counted from 0. A terminal larger than
// the page has margins; a shorter one cuts rows off (top below 0).
struct viewport {
  int cols = emu::columns, rows = emu::rows;
  int left = 0, top = 0;
  bool operator==(const viewport &) const = default;
};

// The page centred in a terminal at least 80 wide and 23 high: with 24
// rows the bottom frame row is not shown, with 23 the top one goes too.
viewport centred_viewport(int cols, int rows);

// A set of the page's rows, a bit each from row 0.
using row_set = uint32_t;
constexpr row_set every_row = (1u << emu::rows) - 1;

// The page and the cursor of the machine as they are now. The colours are
// left to the caller, which knows how the terminal's levels map onto the
// DAC's. Only the rows in `rows` are copied: the others are kept.
void capture_screen(const emu::machine &pc, screen_image *image, row_set rows = every_row);
// Whether the machine's cursor is where `image` has it, shown alike.
bool same_cursor(const emu::machine &pc, const screen_image &image);

class frame_encoder {
 public:
  frame_encoder(colour_mode mode, const glyph_table &glyphs, drawing_caps caps = {});

  // The terminal's screen is no longer what we drew (a resize, another
  // program's output): the next frame clears it and draws every cell.
  void invalidate() {
    state_.valid = false;
    last_known_ = false;
  }

  // Where the page goes from the next frame on; the cells beside it are
  // filled with the background of the page's corner, the frame's colour.
  void set_viewport(const viewport &v) {
    view_ = v;
    invalidate();
  }
  // The colours are to be written another way from the next frame on.
  void set_mode(colour_mode mode);
  colour_mode mode() const { return mode_; }

  // The Linux console's own codes for the sixteen colours.
  void use_console_codes() {
    console_codes_ = true;
    set_mode(mode_);
  }

  // Whether the terminal shows the last frame as it was drawn: nothing
  // since has made the next frame draw more than what changed.
  bool up_to_date() const { return state_.valid && last_known_; }

  // Whether a frame has changed the terminal's cursor style, which the
  // end must then give back.
  bool cursor_style_changed() const { return cursor_style_changed_; }

  // Appends what brings the terminal from the last frame to `image`.
  // `recoloured` marks the attributes whose colour changed: unless drawn
  // with palette entries their cells must be drawn again. The rows not in
  // `maybe_changed` are the last frame's, and are not looked at.
  void encode(const screen_image &image, uint16_t recoloured, std::string &out,
              row_set maybe_changed = every_row);

 private:
  // The colour codes of an SGR for one attribute colour: every colour the
  // encoder sends is spelt here.
  std::string colour_code(int colour, bool background, const screen_image &image) const;

  // What the terminal shows, as far as we drew it.
  struct shown_state {
    bool valid = false;
    // Each cell as drawn: a blank keeps the foreground it was drawn with,
    // which need not be the page's, since a blank shows none.
    uint8_t cells[emu::page_bytes] = {};
    pen at_pen;
    cursor_place at;
    bool cursor_state_known = false;
    bool cursor_shown = false;
  };
  struct row_writer;

  void set_cursor_style(bool underline, std::string &out);

  void draw_cells(const screen_image &image, uint16_t recoloured, row_set maybe_changed, bool clear,
                  shown_state &state, std::string &out) const;
  bool mark_changes(row_cells &cells, const uint8_t *was, bool valid, uint16_t recoloured,
                    bool direct) const;
  void say_row(const row_cells &cells, const row_plan &plan, int row, shown_state &state,
               std::string &out) const;
  void clear_screen(int bg, shown_state &state, std::string &out) const;
  void set_pen(int fg, int bg, shown_state &state, std::string &out) const;
  // Terminal cells for page cells: the page's place on the terminal is
  // written only here.
  int terminal_col(int col) const { return col + view_.left; }
  int terminal_row(int row) const { return row + view_.top; }
  bool row_shown(int row) const { return terminal_row(row) >= 0 && terminal_row(row) < view_.rows; }
  // Whether writing the page's last column leaves the cursor waiting to
  // wrap: only where no margin follows it.
  bool last_column_wraps() const { return view_.left + emu::columns >= view_.cols; }
  bool has_margins() const;
  void fill_margins(int bg, std::string &out);

  colour_mode mode_;
  const glyph_table &glyphs_;
  drawing_caps caps_;
  viewport view_;
  int margin_bg_ = -1;  // the background the margins were filled with; -1 none
  bool console_codes_ = false;
  shown_state state_;
  // The page as the last frame had it: a row equal to it, with the cursor
  // not come onto it, has nothing to send.
  bool last_known_ = false;
  // The terminal's cursor set to an underline; until then it is the user's.
  bool cursor_underlined_ = false;
  bool cursor_style_changed_ = false;
  uint8_t last_[emu::page_bytes] = {};
  int last_cursor_ = -1;  // the cell of a shown cursor, or -1
  bool space_[256];       // which characters show as a space
  uint8_t glyph_bytes_[256];
  bool repeatable_[256];  // which characters REP may repeat here
  // This frame's colour codes, from colour_code().
  std::string fg_code_[16], bg_code_[16];
};

}  // namespace term

#endif
