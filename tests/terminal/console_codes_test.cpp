// The Linux console's colour codes, alone and as the frame encoder sends
// them: its bright codes turn bold on and its plain ones leave it on, so
// every colour sets both halves of its intensity itself.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "pc/terminal/console/console_sgr.h"
#include "pc/terminal/output/frame_encoder.h"

namespace term {
namespace {

TEST(console_codes, each_colour_sets_or_clears_its_own_intensity) {
  struct colour_case {
    int vga;
    bool background;
    const char *code;
  } cases[] = {
      {0, false, "22;30"}, {1, false, "22;34"}, {4, false, "22;31"}, {6, false, "22;33"},
      {8, false, "1;30"},  {9, false, "1;34"},  {14, false, "1;33"}, {15, false, "1;37"},
      {0, true, "25;40"},  {1, true, "25;44"},  {7, true, "25;47"},  {9, true, "5;44"},
      {12, true, "5;41"},  {15, true, "5;47"},
  };
  for (const colour_case &c : cases)
    EXPECT_EQ(console_colour_code(c.vga, c.background), c.code) << c.vga << " " << c.background;
}

// A dark colour right after a bright one must not stay bright: the pen
// changes both halves, and the codes never use 90-97 or 100-107.
TEST(console_codes, frames_use_them_for_every_pen) {
  glyph_table glyphs(true);
  frame_encoder encoder(colour_mode::indexed, glyphs);
  encoder.use_console_codes();
  screen_image image = {};
  for (int k = 0; k < emu::page_bytes; k += 2) {
    image.cells[k] = ' ';
    image.cells[k + 1] = 0x07;
  }
  // Letters, whose foreground shows: a blank may be drawn in any.
  const uint8_t attrs[3] = {0x1E, 0x06, 0xF0};  // yellow on blue, brown on black, black on white
  for (int k = 0; k < 3; ++k) {
    image.cells[2 * k] = 'X';
    image.cells[2 * k + 1] = attrs[k];
  }
  std::string out;
  encoder.encode(image, 0, out);
  EXPECT_NE(out.find("\x1b[1;33;25;44mX\x1b[22;33;25;40mX\x1b[22;30;5;47mX"), std::string::npos)
      << out.substr(0, 80);
  std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto m = std::sregex_iterator(out.begin(), out.end(), sgr); m != std::sregex_iterator();
       ++m) {
    std::stringstream codes((*m)[1].str());
    for (std::string code; std::getline(codes, code, ';');)
      EXPECT_FALSE(code.size() >= 2 && (code[0] == '9' || code.rfind("10", 0) == 0)) << code;
  }
}

}  // namespace
}  // namespace term
