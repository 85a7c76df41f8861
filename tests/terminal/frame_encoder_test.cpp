#include "pc/terminal/frame_encoder.h"

#include <gtest/gtest.h>
#include <string.h>

#include <random>

#include "pc/emulated/cp437.h"
#include "pc/terminal/colour_conventions.h"
#include "tests/terminal/vterm_model.h"

namespace term {
namespace {

// A blank page in grey on black with the cursor hidden, as the editor
// keeps it, and the EGA colours.
struct frame_test : ::testing::Test {
  frame_test() {
    for (int k = 0; k < emu::page_bytes; k += 2) {
      image.cells[k] = ' ';
      image.cells[k + 1] = 0x07;
    }
    for (int a = 0; a < 16; ++a) image.colours[a] = {(uint8_t)(a * 16), (uint8_t)(a * 8), 0};
    image.cursor_col = image.cursor_row = 0;
    image.cursor_visible = false;
  }

  void put(int col, int row, uint8_t ch, uint8_t attr) {
    image.cells[(row * emu::columns + col) * 2] = ch;
    image.cells[(row * emu::columns + col) * 2 + 1] = attr;
  }

  std::string frame(frame_encoder &encoder, uint16_t recoloured = 0) {
    std::string out;
    encoder.encode(image, recoloured, out);
    return out;
  }

  glyph_table utf8_glyphs{true};
  screen_image image;
};

// Whatever the frames were, the terminal ends up showing the page: every
// character, both colours of every cell and the cursor.
void expect_terminal_shows(const vterm_model &vt, const screen_image &image, colour_mode mode) {
  for (int row = 0; row < emu::rows; ++row)
    for (int col = 0; col < emu::columns; ++col) {
      uint8_t ch = image.cells[(row * emu::columns + col) * 2];
      uint8_t attr = image.cells[(row * emu::columns + col) * 2 + 1];
      ASSERT_EQ(vt.char_at(col, row), emu::cp437_unicode[ch]) << col << "," << row;
      if (mode == colour_mode::indexed) {
        ASSERT_EQ(vt.fg_index(col, row), vga_to_ansi(attr & 15)) << col << "," << row;
        ASSERT_EQ(vt.bg_index(col, row), vga_to_ansi(attr >> 4)) << col << "," << row;
      } else if (mode == colour_mode::cube) {
        ASSERT_EQ(vt.fg_index(col, row), nearest_256(image.colours[attr & 15]))
            << col << "," << row;
        ASSERT_EQ(vt.bg_index(col, row), nearest_256(image.colours[attr >> 4]))
            << col << "," << row;
      } else {
        rgb8 fg, bg;
        ASSERT_TRUE(vt.fg_rgb(col, row, &fg) && vt.bg_rgb(col, row, &bg));
        ASSERT_EQ(fg, image.colours[attr & 15]) << col << "," << row;
        ASSERT_EQ(bg, image.colours[attr >> 4]) << col << "," << row;
      }
    }
  EXPECT_EQ(vt.cursor_visible(), image.cursor_visible);
  if (image.cursor_visible) {
    EXPECT_EQ(vt.cursor_col(), image.cursor_col);
    EXPECT_EQ(vt.cursor_row(), image.cursor_row);
  }
}

class frame_modes : public frame_test, public ::testing::WithParamInterface<colour_mode> {};

// Random edits, colour changes and cursor moves, frame after frame, on a
// terminal somewhat larger than the page.
TEST_P(frame_modes, terminal_always_shows_the_page) {
  colour_mode mode = GetParam();
  frame_encoder encoder(mode, utf8_glyphs);
  vterm_model vt(100, 30);
  vt.feed("junk left by someone else\r\n\x1b[41mmore");
  std::mt19937 random(25);
  for (int round = 0; round < 60; ++round) {
    int edits = round == 0 ? 0 : (int)(random() % 40);
    for (int k = 0; k < edits; ++k) {
      // Runs along a row and the last column, where terminals wrap.
      int col = random() % 4 == 0 ? emu::columns - 1 : (int)(random() % emu::columns);
      put(col, random() % emu::rows, (uint8_t)random(), (uint8_t)random());
    }
    uint16_t recoloured = 0;
    if (random() % 3 == 0) {
      int a = random() % 16;
      image.colours[a] = {(uint8_t)random(), (uint8_t)random(), (uint8_t)random()};
      recoloured = (uint16_t)(1u << a);
    }
    image.cursor_visible = random() % 2;
    image.cursor_col = random() % emu::columns;
    image.cursor_row = random() % emu::rows;
    vt.feed(frame(encoder, recoloured));
    expect_terminal_shows(vt, image, mode);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(colours, frame_modes,
                         ::testing::Values(colour_mode::indexed, colour_mode::direct,
                                           colour_mode::cube));

TEST_F(frame_test, first_frame_clears_the_screen_and_draws_every_cell) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  std::string out = frame(encoder);
  // One colour switch for a page of one attribute, and a move at the start
  // of each row.
  std::string expected = "\x1b[0m\x1b[2J\x1b[?25l\x1b[1;1H\x1b[37;40m" + std::string(80, ' ');
  for (int row = 2; row <= 25; ++row)
    expected += "\x1b[" + std::to_string(row) + ";1H" + std::string(80, ' ');
  EXPECT_EQ(out, expected);
}

TEST_F(frame_test, unchanged_page_sends_nothing) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  EXPECT_EQ(frame(encoder), "");
  EXPECT_EQ(frame(encoder, 0xFFFF), "");  // indexed colours follow the palette
}

TEST_F(frame_test, changed_cells_only_with_moves_and_colours_where_needed) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  put(10, 5, 'A', 0x07);
  put(11, 5, 'B', 0x07);
  put(12, 5, 'C', 0x17);  // blue background: VGA 1 is ANSI 4
  put(40, 5, 0xDA, 0x17);
  EXPECT_EQ(frame(encoder), "\x1b[6;11HAB\x1b[44mC\x1b[6;41H┌");
}

TEST_F(frame_test, bright_colours_have_codes_of_their_own) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  put(0, 0, 'x', 0xCE);  // yellow (VGA 14, ANSI 11) on light red (VGA 12, ANSI 9)
  put(1, 0, 'y', 0x1B);  // light cyan on blue
  EXPECT_EQ(frame(encoder), "\x1b[1;1H\x1b[93;101mx\x1b[96;44my");
}

TEST_F(frame_test, next_row_after_the_last_column_is_reached_by_a_move) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  put(79, 3, 'a', 0x07);
  put(0, 4, 'b', 0x07);
  EXPECT_EQ(frame(encoder), "\x1b[4;80Ha\x1b[5;1Hb");
}

TEST_F(frame_test, cursor_is_shown_hidden_and_moved_as_the_bios_says) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  image.cursor_visible = true;
  image.cursor_col = 8;
  image.cursor_row = 11;
  EXPECT_EQ(frame(encoder), "\x1b[12;9H\x1b[?25h");
  EXPECT_EQ(frame(encoder), "");
  image.cursor_col = 9;
  EXPECT_EQ(frame(encoder), "\x1b[12;10H");
  // Drawing with the cursor on would show it racing over the screen.
  put(8, 11, 'n', 0x07);
  EXPECT_EQ(frame(encoder), "\x1b[?25l\x1b[12;9Hn\x1b[?25h");
  image.cursor_visible = false;
  EXPECT_EQ(frame(encoder), "\x1b[?25l");
}

TEST_F(frame_test, direct_colour_redraws_the_cells_of_a_recoloured_attribute) {
  frame_encoder encoder(colour_mode::direct, utf8_glyphs);
  put(3, 2, 0xDB, 0x03);
  put(4, 2, 'z', 0x30);
  put(5, 2, 'q', 0x07);
  frame(encoder);
  image.colours[3] = {1, 2, 250};
  EXPECT_EQ(frame(encoder, 1u << 3), "\x1b[3;4H\x1b[38;2;1;2;250m█\x1b[38;2;0;0;0;48;2;1;2;250mz");
}

TEST_F(frame_test, ascii_glyphs_where_the_locale_is_not_utf8) {
  glyph_table ascii(false);
  frame_encoder encoder(colour_mode::indexed, ascii);
  frame(encoder);
  const uint8_t codes[] = {0xDA, 0xC4, 0xBF, 0xB3, 0xC3, 0xB1, 0xB2, 0xDB, 0xF0, 0xFA, 0xFE, 0x7F};
  for (int k = 0; k < (int)sizeof codes; ++k) put(k, 0, codes[k], 0x07);
  EXPECT_EQ(frame(encoder), "\x1b[1;1H+-+|+:##=.*^");
}

}  // namespace
}  // namespace term
