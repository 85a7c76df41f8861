#include "pc/terminal/input/key_words.h"

#include <gtest/gtest.h>

#include "pc/terminal/output/glyphs.h"

namespace term {
namespace {

// The key codes the editor's key table is written in: 256 + scan code.
TEST(key_words, the_editors_keys) {
  // The shift drops the character byte: Alt+Q has scan code 0x10, which is 16, and 256 + 16 = 272.
  EXPECT_EQ(256 + (alt_key('q') >> 8), 272);
  EXPECT_EQ(256 + (alt_key('s') >> 8), 287);
  EXPECT_EQ(256 + (alt_key('h') >> 8), 291);
  EXPECT_EQ(256 + (alt_key('l') >> 8), 294);
  EXPECT_EQ(256 + (function_key(10) >> 8), 324);
  EXPECT_EQ(alt_key('Q'), alt_key('q'));
}

TEST(key_words, function_keys) {
  const uint16_t words[12] = {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00, 0x4000,
                              0x4100, 0x4200, 0x4300, 0x4400, 0x8500, 0x8600};
  // The words do not form one run: F1 to F10 climb from 0x3B00 to 0x4400 in steps of 0x100, but
  // F11 jumps to 0x8500, so adding to the F1 word is not enough.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(function_key(n), words[n - 1]) << n;
  EXPECT_EQ(function_key(0), 0);
  EXPECT_EQ(function_key(13), 0);
}

TEST(key_words, alt_with_digits_space_and_keys_a_pc_lacks) {
  EXPECT_EQ(alt_key('1'), 0x7800);
  // Zero comes after nine on the key row, so its scan code is 0x78 + 9 = 0x81, not the one below
  // that of '1'.
  EXPECT_EQ(alt_key('0'), 0x8100);
  EXPECT_EQ(alt_key('='), 0x8300);
  // Space keeps its character, 0x20, in the low byte, unlike the other Alt keys here.
  EXPECT_EQ(alt_key(' '), 0x3920);
  EXPECT_EQ(alt_key('['), 0x1A00);
  EXPECT_EQ(alt_key('\x01'), 0);
}

TEST(key_words, control_characters) {
  const struct {
    uint8_t c;
    uint16_t word;
  } cases[] = {{0x01, 0x1E01}, {0x03, 0x2E03}, {0x1A, 0x2C1A}, {0x00, 0x0300}, {0x08, 0x0E08},
               {0x7F, 0x0E08}, {0x09, 0x0F09}, {0x0D, 0x1C0D}, {0x1B, 0x011B}, {0x1C, 0x2B1C}};
  // 0x08 and 0x7F share one word, so the low byte is not always the byte received. The cast makes
  // a failure print a number, since a uint8_t would print as a character.
  for (const auto &k : cases) EXPECT_EQ(control_key(k.c), k.word) << (int)k.c;
}

TEST(key_words, characters_carry_their_keys_scan_code) {
  EXPECT_EQ(character_key('a'), 0x1E61);
  EXPECT_EQ(character_key('~'), 0x297E);
  // A byte beyond ASCII gets scan code 0 and travels as the character alone.
  EXPECT_EQ(character_key(0x81), 0x0081);
}

// Each named key is the word the keyboard that types it gives; the keys
// without a character, by their documented scan codes.
TEST(key_words, named_keys_are_what_the_keys_type) {
  const struct {
    bios_key named, typed;
  } typed[] = {{keys::esc, control_key(0x1B)},    {keys::backspace, control_key(0x7F)},
               {keys::tab, control_key('\t')},    {keys::enter, control_key('\r')},
               {keys::ctrl_2, control_key(0x00)}, {keys::ctrl_c, control_key(0x03)},
               {keys::ctrl_y, control_key(0x19)}, {keys::ctrl_z, control_key(0x1A)},
               {keys::space, character_key(' ')}, {keys::plus, character_key('+')},
               {keys::minus, character_key('-')}, {keys::alt_c, alt_key('c')},
               {keys::alt_h, alt_key('h')},       {keys::alt_l, alt_key('l')},
               {keys::alt_p, alt_key('p')},       {keys::alt_q, alt_key('q')},
               {keys::alt_s, alt_key('s')},       {keys::f1, function_key(1)},
               {keys::f10, function_key(10)},     {keys::f12, function_key(12)}};
  for (const auto &k : typed) EXPECT_EQ(k.named, k.typed) << std::hex << k.named;
  const struct {
    bios_key named;
    uint8_t scan;
  } extended[] = {{keys::shift_tab, 0x0F}, {keys::up, 0x48},      {keys::down, 0x50},
                  {keys::left, 0x4B},      {keys::right, 0x4D},   {keys::home, 0x47},
                  {keys::end, 0x4F},       {keys::page_up, 0x49}, {keys::page_down, 0x51},
                  {keys::insert, 0x52},    {keys::del, 0x53}};
  for (const auto &k : extended) EXPECT_EQ(k.named, k.scan << 8) << std::hex << k.named;
  EXPECT_EQ(keys::keypad_plus, 0x4E00 | '+');
  EXPECT_EQ(keys::keypad_minus, 0x4A00 | '-');
}

TEST(glyphs, ascii_look_alikes_keep_the_frame_readable) {
  EXPECT_EQ(ascii_look_alike(0xC2), '+');
  EXPECT_EQ(ascii_look_alike(0xCD), '-');
  EXPECT_EQ(ascii_look_alike(0xBA), '|');
  EXPECT_EQ(ascii_look_alike(0xC5), '+');
  EXPECT_EQ(ascii_look_alike(0x00), ' ');
  EXPECT_EQ(ascii_look_alike('A'), 'A');
  EXPECT_EQ(ascii_look_alike(0x82), '?');
  // The counter is an int because a uint8_t would wrap before reaching 256 and the loop would not
  // end.
  for (int code = 0; code < 256; ++code) {
    char c = ascii_look_alike((uint8_t)code);
    EXPECT_TRUE(c >= 0x20 && c < 0x7F) << code;
  }
}

}  // namespace
}  // namespace term
