/*
 * Checks both directions of the code page 437 conversion and the functions that turn the emulated
 * text page into strings. Cells are written with known codes and attributes and then rendered:
 * characters come back as UTF-8 rows of 80 columns, attributes as two hex digits a cell. The
 * conversions are also tested without a machine, including a character the code page lacks and
 * UTF-8 that breaks off.
 */
#include "pc/emulated/render.h"

#include "pc/emulated/cp437.h"
#include "support/case_names.h"
#include "tests/pc/emu_fixture.h"

namespace {

using render = emu_test;

struct glyph_case {
  uint8_t code;
  const char *utf8;
};

void PrintTo(const glyph_case &g, std::ostream *os) {
  *os << hex_name("code", g.code);
}

class cp437_glyph : public emu_test, public ::testing::WithParamInterface<glyph_case> {};

TEST_P(cp437_glyph, renders_as_its_look_alike) {
  const glyph_case &g = GetParam();
  // Row 3, column 10 is byte 3 * 160 + 10 * 2 = 500; the word holds the attribute above the code.
  pc_write_cell(3 * 160 + 10 * 2, reg_make(0x1F, g.code));
  EXPECT_EQ(emu::render_row(pc, 3), std::string(10, ' ') + g.utf8 + std::string(69, ' '));
}

INSTANTIATE_TEST_SUITE_P(
    codes, cp437_glyph,
    ::testing::Values(glyph_case{0x00, " "}, glyph_case{0x01, "☺"}, glyph_case{0x0F, "☼"},
                      glyph_case{0x1B, "←"}, glyph_case{0x41, "A"}, glyph_case{0x7F, "⌂"},
                      glyph_case{0x82, "é"}, glyph_case{0xB1, "▒"}, glyph_case{0xB3, "│"},
                      glyph_case{0xC4, "─"}, glyph_case{0xDA, "┌"}, glyph_case{0xDB, "█"},
                      glyph_case{0xE1, "ß"}, glyph_case{0xF0, "≡"}, glyph_case{0xF9, "∙"},
                      glyph_case{0xFA, "·"}, glyph_case{0xFE, "■"}, glyph_case{0xFF, "\u00A0"}),
    printed_name());

// Every code but 0 has a glyph of its own, so expected rows written with
// look-alikes name exactly one code each.
TEST(cp437, every_glyph_leads_back_to_its_code) {
  // Code 0 is left out because it renders as a space, and a space leads back to 0x20.
  for (int code = 1; code < 256; ++code)
    EXPECT_EQ(emu::unicode_to_cp437(emu::cp437_unicode[code]), code) << std::hex << code;
  EXPECT_EQ(emu::unicode_to_cp437(U' '), 0x20);
  EXPECT_EQ(emu::unicode_to_cp437(U'€'), -1);
}

TEST(cp437, utf8_text_becomes_codes) {
  EXPECT_EQ(emu::utf8_to_cp437("┌─┐ é▓"), "\xDA\xC4\xBF \x82\xB2");
  EXPECT_EQ(emu::utf8_to_cp437("a€b"), "a?b");
  // Two bytes of a three-byte sequence give one question mark, not two.
  EXPECT_EQ(emu::utf8_to_cp437("x\xE2\x94"), "x?");  // cut short
  EXPECT_EQ(emu::cp437_to_utf8("\x01\xFE"), "☺■");
}

TEST_F(render, screen_rows_and_attributes) {
  // Two of the three characters fit from column 78; row 1 staying blank shows that the third did
  // not wrap.
  pc.put_text(78, 0, "\xDA\xC4\xBF", 0x1F);  // clipped at the row's end
  pc.put_text(0, 24, "Hi", 0x4E);
  std::vector<std::string> screen = emu::render_screen(pc);
  ASSERT_EQ(screen.size(), 25u);
  EXPECT_EQ(screen[0], std::string(78, ' ') + "┌─");
  EXPECT_EQ(screen[1], std::string(80, ' '));
  EXPECT_EQ(screen[24], "Hi" + std::string(78, ' '));
  std::string grey;
  for (int k = 0; k < 78; ++k) grey += "07";
  EXPECT_EQ(emu::render_attrs(pc, 24), "4E4E" + grey);
  EXPECT_EQ(emu::render_attrs(pc, 0), grey + "1F1F");
}

}  // namespace
