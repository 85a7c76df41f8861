#include "pc/terminal/output/frame_encoder.h"

#include <gtest/gtest.h>
#include <string.h>

#include <random>
#include <tuple>
#include <vector>

#include "pc/emulated/cp437.h"
#include "platform/colour_levels.h"
#include "support/case_names.h"
#include "tests/terminal/repeat_filter.h"
#include "tests/terminal/vterm_model.h"

namespace term {
namespace {

// A blank page in grey on black with the cursor hidden, as the editor
// keeps it, and the EGA colours.
struct blank_page {
  blank_page() {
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

  std::string frame(frame_encoder &encoder, uint16_t recoloured = 0,
                    row_set maybe_changed = every_row) {
    std::string out;
    encoder.encode(image, recoloured, out, maybe_changed);
    return out;
  }

  glyph_table utf8_glyphs{true};
  screen_image image;
};

struct frame_test : ::testing::Test, blank_page {};

// Whatever the frames were, the terminal ends up showing the page: every
// character, both colours of every cell and the cursor. A blank shows no
// foreground, but for the one the cursor stands on, which shows it.
void expect_terminal_shows(const vterm_model &vt, const screen_image &image, colour_mode mode) {
  for (int row = 0; row < emu::rows; ++row)
    for (int col = 0; col < emu::columns; ++col) {
      uint8_t ch = image.cells[(row * emu::columns + col) * 2];
      uint8_t attr = image.cells[(row * emu::columns + col) * 2 + 1];
      bool any_fg = emu::cp437_unicode[ch] == U' ' &&
                    !(image.cursor_visible && col == image.cursor_col && row == image.cursor_row);
      ASSERT_EQ(vt.char_at(col, row), emu::cp437_unicode[ch]) << col << "," << row;
      if (mode == colour_mode::indexed) {
        if (!any_fg) {
          ASSERT_EQ(vt.fg_index(col, row), vga_to_ansi(attr & 15)) << col << "," << row;
        }
        ASSERT_EQ(vt.bg_index(col, row), vga_to_ansi(attr >> 4)) << col << "," << row;
      } else if (mode == colour_mode::cube) {
        if (!any_fg) {
          ASSERT_EQ(vt.fg_index(col, row), nearest_256(image.colours[attr & 15]))
              << col << "," << row;
        }
        ASSERT_EQ(vt.bg_index(col, row), nearest_256(image.colours[attr >> 4]))
            << col << "," << row;
      } else {
        rgb8 fg, bg;
        ASSERT_TRUE(vt.fg_rgb(col, row, &fg) && vt.bg_rgb(col, row, &bg));
        if (!any_fg) {
          ASSERT_EQ(fg, image.colours[attr & 15]) << col << "," << row;
        }
        ASSERT_EQ(bg, image.colours[attr >> 4]) << col << "," << row;
      }
    }
  EXPECT_EQ(vt.cursor_visible(), image.cursor_visible);
  if (image.cursor_visible) {
    EXPECT_EQ(vt.cursor_col(), image.cursor_col);
    EXPECT_EQ(vt.cursor_row(), image.cursor_row);
  }
}

// Terminals that erase with the background, repeat characters, both,
// or repeat single-byte ones only, as tmux does.
const drawing_caps erasing = {true, true, false, false};
const drawing_caps repeating = {false, false, true, true};
const drawing_caps everything = {true, true, true, true};
const drawing_caps tmux_like = {true, true, true, false};

struct frame_kind {
  const char *name;
  colour_mode mode;
  drawing_caps caps;
};

void PrintTo(const frame_kind &k, std::ostream *os) {
  *os << k.name;
}

class frame_modes : public frame_test, public ::testing::WithParamInterface<frame_kind> {};

// Random edits, colour changes and cursor moves, frame after frame, on a
// terminal somewhat larger than the page; REP spelt out in front of it,
// and held to the terminal's rules.
TEST_P(frame_modes, terminal_always_shows_the_page) {
  colour_mode mode = GetParam().mode;
  drawing_caps caps = GetParam().caps;
  frame_encoder encoder(mode, utf8_glyphs, caps);
  repeat_filter repeats(caps.repeat_multibyte);
  vterm_model vt(100, 30);
  vt.feed("junk left by someone else\r\n\x1b[41mmore");
  std::mt19937 random(25);
  for (int round = 0; round < 60; ++round) {
    int edits = round == 0 ? 0 : (int)(random() % 40);
    row_set edited = 0;
    for (int k = 0; k < edits; ++k) {
      // Runs along a row and the last column, where terminals wrap; runs
      // of one character, and blanks, in few colours.
      int col = random() % 4 == 0 ? emu::columns - 1 : (int)(random() % emu::columns);
      int row = random() % emu::rows;
      edited |= 1u << row;
      uint8_t ch = random() % 3 == 0 ? ' ' : (uint8_t)random();
      uint8_t attr = random() % 2 ? (uint8_t)(random() % 3 * 0x11) : (uint8_t)random();
      for (int n = random() % 3 == 0 ? (int)(random() % 30) : 1; n > 0 && col < emu::columns; --n)
        put(col++, row, ch, attr);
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
    // Every other frame is told which rows it may find changed, as the
    // terminal machine tells it.
    vt.feed(repeats.expand(frame(encoder, recoloured, round % 2 ? edited : every_row)));
    ASSERT_EQ(repeats.fault(), "");
    if (!caps.repeat) {
      ASSERT_EQ(repeats.repeats(), 0);
    }
    expect_terminal_shows(vt, image, mode);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    colours_and_terminals, frame_modes,
    ::testing::Values(frame_kind{"indexed", colour_mode::indexed, {}},
                      frame_kind{"direct", colour_mode::direct, {}},
                      frame_kind{"cube", colour_mode::cube, {}},
                      frame_kind{"indexed_erasing", colour_mode::indexed, erasing},
                      frame_kind{"indexed_repeating", colour_mode::indexed, repeating},
                      frame_kind{"indexed_everything", colour_mode::indexed, everything},
                      frame_kind{"direct_everything", colour_mode::direct, everything},
                      frame_kind{"cube_everything", colour_mode::cube, everything},
                      frame_kind{"indexed_tmux_like", colour_mode::indexed, tmux_like}),
    printed_name());

TEST_F(frame_test, first_frame_clears_the_screen_and_draws_every_cell) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  std::string out = frame(encoder);
  // One colour switch for a page of one attribute, and CR LF from the end
  // of each row to the next.
  std::string expected = "\x1b[0m\x1b[2J\x1b[?25l\x1b[H\x1b[37;40m" + std::string(80, ' ');
  for (int row = 2; row <= 25; ++row) expected += "\r\n" + std::string(80, ' ');
  EXPECT_EQ(out, expected);
}

TEST_F(frame_test, first_frame_on_a_terminal_that_erases_with_the_background_only_clears) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs, erasing);
  put(5, 0, 'x', 0x07);
  EXPECT_EQ(frame(encoder), "\x1b[?25l\x1b[0m\x1b[37;40m\x1b[2J\x1b[1;6Hx");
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
  EXPECT_EQ(frame(encoder), "\x1b[6;11HAB\x1b[44mC\x1b[41G┌");
}

TEST_F(frame_test, bright_colours_have_codes_of_their_own) {
  frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
  frame(encoder);
  put(0, 0, 'x', 0xCE);  // yellow (VGA 14, ANSI 11) on light red (VGA 12, ANSI 9)
  put(1, 0, 'y', 0x1B);  // light cyan on blue
  EXPECT_EQ(frame(encoder), "\x1b[H\x1b[93;101mx\x1b[96;44my");
}

// What each move costs depends on where the cursor stands: the cheapest
// of an address, a column, CR and LF, steps, or drawing over the gap.
struct encoded_case {
  const char *what;
  drawing_caps caps;
  std::vector<std::tuple<int, int, uint8_t, uint8_t>> cells;  // col, row, char, attr
  const char *bytes;
};

TEST_F(frame_test, each_change_is_sent_the_cheapest_way) {
  const encoded_case cases[] = {
      {"a forward move on the row",
       {},
       {{10, 5, 'A', 0x07}, {20, 5, 'B', 0x07}},
       "\x1b[6;11HA\x1b[9CB"},
      {"a short gap drawn over", {}, {{10, 5, 'A', 0x07}, {12, 5, 'B', 0x07}}, "\x1b[6;11HA B"},
      // The cursor waits to wrap after the last column: only CR is sure.
      {"the next row after the last column",
       {},
       {{79, 3, 'a', 0x07}, {0, 4, 'b', 0x07}},
       "\x1b[4;80Ha\r\nb"},
      {"LF keeps the column", {}, {{5, 3, 'a', 0x07}, {6, 4, 'b', 0x07}}, "\x1b[4;6Ha\nb"},
      {"LF and steps back", {}, {{5, 3, 'a', 0x07}, {4, 4, 'b', 0x07}}, "\x1b[4;6Ha\n\b\bb"},
      {"a row further down in its own column",
       {},
       {{5, 3, 'a', 0x07}, {40, 9, 'b', 0x07}},
       "\x1b[4;6Ha\x1b[10;41Hb"},
      // Blanks on a new background: erased where the terminal erases with
      // it, drawn where not.
      {"blanks erased to the end of the row",
       erasing,
       {{70, 5, ' ', 0x17}, {79, 5, ' ', 0x17}},
       "\x1b[6;71H\x1b[44m\x1b[K"},
      {"blanks drawn without erasing",
       {},
       {{76, 5, ' ', 0x17}, {79, 5, ' ', 0x17}},
       "\x1b[6;77H\x1b[44m    "},
      {"blanks erased in the row",
       erasing,
       {{10, 5, ' ', 0x17}, {29, 5, ' ', 0x17}, {40, 5, 'x', 0x17}},
       "\x1b[6;11H\x1b[44m\x1b[20X\x1b[41Gx"},
      {"blanks repeated",
       repeating,
       {{10, 5, ' ', 0x17}, {29, 5, ' ', 0x17}, {30, 5, 'x', 0x17}},
       "\x1b[6;11H\x1b[44m \x1b[19bx"},
      // REP repeats one character in one colour, straight after it.
      {"a repeat each side of a colour change",
       everything,
       {{10, 5, '=', 0x07}, {19, 5, '=', 0x07}, {20, 5, '=', 0x0C}, {29, 5, '=', 0x0C}},
       "\x1b[6;11H=\x1b[9b\x1b[91m=\x1b[9b"},
      {"a repeat to the last column, then the next row",
       everything,
       {{70, 5, 0xC4, 0x07}, {79, 5, 0xC4, 0x07}, {0, 6, 'y', 0x07}},
       "\x1b[6;71H─\x1b[9b\r\ny"},
      {"no repeat of a longer character where only single bytes repeat",
       tmux_like,
       {{10, 5, 0xC4, 0x07}, {14, 5, 0xC4, 0x07}, {20, 5, 'z', 0x07}, {25, 5, 'z', 0x07}},
       "\x1b[6;11H─────\x1b[5Cz\x1b[5b"},
  };
  for (const encoded_case &c : cases) {
    blank_page page;
    frame_encoder encoder(colour_mode::indexed, page.utf8_glyphs, c.caps);
    page.frame(encoder);
    // Two cells on one row stand for the run between them.
    for (size_t k = 0; k < c.cells.size(); ++k) {
      auto [col, row, ch, attr] = c.cells[k];
      page.put(col, row, ch, attr);
      if (k + 1 < c.cells.size()) {
        auto [col2, row2, ch2, attr2] = c.cells[k + 1];
        if (row2 == row && ch2 == ch && attr2 == attr)
          for (int x = col; x < col2; ++x) page.put(x, row, ch, attr);
      }
    }
    EXPECT_EQ(page.frame(encoder), c.bytes) << c.what;
  }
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
  EXPECT_EQ(frame(encoder), "\x1b[C");
  // Drawing with the cursor on would show it racing over the screen.
  put(8, 11, 'n', 0x07);
  EXPECT_EQ(frame(encoder), "\x1b[?25l\bn\x1b[?25h");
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
  EXPECT_EQ(frame(encoder), "\x1b[H+-+|+:##=.*^");
}

}  // namespace
}  // namespace term

namespace term {
namespace {

// A page placed in a terminal of another size: the margins take the
// corner's background and follow it when it changes; rows off the
// terminal are never written; the cursor shows only where the page does.
TEST_F(frame_test, viewport_places_the_page_and_fills_the_margins) {
  for (int col = 0; col < emu::columns; ++col) put(col, 0, 'T', 0x1B);
  put(0, 1, 'A', 0x1B);
  put(5, 24, 'Z', 0x07);
  for (const viewport &v : {viewport{90, 27, 5, 1}, viewport{80, 23, 0, -1}}) {
    frame_encoder encoder(colour_mode::indexed, utf8_glyphs);
    encoder.set_viewport(v);
    vterm_model vt(v.cols, v.rows);
    image.cells[1] = 0x1B;
    image.cursor_visible = true;
    image.cursor_row = 0;
    vt.feed(frame(encoder));
    EXPECT_EQ(vt.char_at(v.left, 1 + v.top), U'A');
    EXPECT_EQ(vt.char_at(v.left + 5, 24 + v.top), v.top + 24 < v.rows ? U'Z' : U' ');
    EXPECT_EQ(vt.cursor_visible(), v.top >= 0);
    for (int row = 0; row < v.rows; ++row)
      for (int col = 0; col < v.cols; ++col) {
        bool margin = col < v.left || col >= v.left + 80 || row < v.top || row >= v.top + 25;
        if (margin) {
          ASSERT_EQ(vt.bg_index(col, row), vga_to_ansi(1)) << col << "," << row;
        }
      }
    // The frame's background becomes red: so do the margins, and nothing
    // else of the page.
    for (int col = 0; col < emu::columns; ++col) put(col, 0, 'T', 0x4B);
    image.cells[1] = 0x4B;
    vt.feed(frame(encoder));
    if (v.left > 0) {
      EXPECT_EQ(vt.bg_index(0, 0), vga_to_ansi(4));
    }
    EXPECT_EQ(vt.bg_index(v.left + 10, 1 + v.top), 0);
    EXPECT_TRUE(frame(encoder).empty());
  }
}

}  // namespace
}  // namespace term
