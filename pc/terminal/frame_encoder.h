// Draws the emulated text page on a terminal: after the first frame only
// the cells that changed, with the cursor moved and the colours switched
// only where they must be.
#ifndef HUEM_PC_TERMINAL_FRAME_ENCODER_H
#define HUEM_PC_TERMINAL_FRAME_ENCODER_H

#include <stdint.h>

#include <string>

#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/glyphs.h"
#include "pc/terminal/palette_sequences.h"

namespace term {

enum class colour_mode {
  indexed,  // the sixteen ANSI colours, which the palette sync keeps right
  direct,   // 24-bit colour computed from the DAC, for every cell
};

// What the emulated VGA shows at one moment.
struct screen_image {
  uint8_t cells[emu::page_bytes];  // character, attribute, as in video memory
  rgb8 colours[16];                // each attribute's colour
  int cursor_col, cursor_row;
  bool cursor_visible;
};

// The page and the cursor of the machine as they are now. The colours are
// left to the caller, which knows how the terminal's levels map onto the
// DAC's.
void capture_screen(const emu::machine &pc, screen_image *image);

class frame_encoder {
 public:
  frame_encoder(colour_mode mode, const glyph_table &glyphs) : mode_(mode), glyphs_(glyphs) {}

  // The terminal's screen is no longer what we drew (a resize, another
  // program's output): the next frame clears it and draws every cell.
  void invalidate() { valid_ = false; }

  // The Linux console's own codes for the sixteen colours.
  void use_console_codes() { console_codes_ = true; }

  // Appends what brings the terminal from the last frame to `image`.
  // `recoloured` marks the attributes whose colour changed: in direct
  // colour their cells must be drawn again.
  void encode(const screen_image &image, uint16_t recoloured, std::string &out);

 private:
  void move_to(int col, int row, std::string &out);
  void set_pen(uint8_t attr, const screen_image &image, std::string &out);
  std::string colour_code(int colour, bool background, const screen_image &image) const;

  colour_mode mode_;
  const glyph_table &glyphs_;
  bool valid_ = false;
  bool console_codes_ = false;
  uint8_t shown_[emu::page_bytes] = {};
  bool pen_known_ = false;
  std::string pen_fg_, pen_bg_;
  bool at_known_ = false;  // where the terminal's cursor stands
  int at_col_ = 0, at_row_ = 0;
  bool cursor_state_known_ = false;
  bool cursor_shown_ = false;
};

}  // namespace term

#endif
