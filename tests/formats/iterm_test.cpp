// .itermcolors colours in Display P3 shown as a colour-managed reader
// shows them in sRGB; spaces that cannot be converted exactly taken as
// sRGB and said so.
#include <gtest/gtest.h>

#include <string>

#include "formats/colour_spaces.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

struct p3_case {
  const char *name;
  double r, g, b;
  const char *srgb;
};

void PrintTo(const p3_case &c, std::ostream *os) {
  *os << c.name;
}

class display_p3 : public testing::TestWithParam<p3_case> {};

TEST_P(display_p3, converts_to_the_srgb_levels_known_for_it) {
  const p3_case &c = GetParam();
  EXPECT_EQ(formats::bare_hex_colour(formats::display_p3_to_srgb(c.r, c.g, c.b)), c.srgb);
}

INSTANTIATE_TEST_SUITE_P(p3, display_p3,
                         testing::Values(
                             // sRGB's primaries as P3 gives them (CSS Color 4's examples).
                             p3_case{"srgb_red", 0.9175, 0.2003, 0.1386, "ff0000"},
                             p3_case{"srgb_green", 0.4584, 0.9853, 0.2983, "00ff00"},
                             p3_case{"srgb_blue", 0, 0, 0.9596, "0000ff"},
                             // The red of 0x96f, 0xff 0x72 0x72 in P3.
                             p3_case{"scheme_red", 1.0, 0x72 / 255.0, 0x72 / 255.0, "ff666d"},
                             p3_case{"mid_colour", 0.2, 0.4, 0.6, "1b689d"},
                             // P3's own primaries lie outside sRGB: clipped to its edge.
                             p3_case{"p3_green_clipped", 0, 1, 0, "00ff00"},
                             p3_case{"white", 1, 1, 1, "ffffff"},
                             p3_case{"black", 0, 0, 0, "000000"}),
                         printed_name());

struct iterm_case {
  const char *name, *file;
  hex16 want;
  const char *note;
};

void PrintTo(const iterm_case &c, std::ostream *os) {
  *os << c.name;
}

class iterm_files : public testing::TestWithParam<iterm_case> {};

TEST_P(iterm_files, read_in_srgb_whole) {
  const iterm_case &c = GetParam();
  formats::imported i = formats::import_file(fixture_path(std::string("iterm/") + c.file), {});
  formats::palette16 want = palette_of(c.want);
  // Foreground and cursor white, background colour 0's, in both spaces.
  want.foreground = want.cursor = formats::rgb{0xff, 0xff, 0xff};
  want.background = formats::rgb{0x26, 0x24, 0x27};
  EXPECT_EQ(i.result.palette, want);
  EXPECT_EQ(i.result.note, c.note);
}

INSTANTIATE_TEST_SUITE_P(
    iterm, iterm_files,
    testing::Values(
        iterm_case{"all_p3",
                   "0x96f.itermcolors",
                   {"262427", "ff666d", "b3e03a", "ffc739", "00cde8", "a392e8", "a5d0ea", "ffffff",
                    "545452", "ff7e83", "bee55e", "ffd05e", "1bd5eb", "b0a5ed", "b2d9ee", "fdfdfd"},
                   "colours 0-15 converted from Display P3 to sRGB"},
        // sRGB as it stands; Generic RGB and no space at all as sRGB.
        iterm_case{"mixed_spaces",
                   "mixed.itermcolors",
                   {"262427", "ff7272", "bcdf59", "ffca58", "00cde8", "a392e8", "a5d0ea", "ffffff",
                    "545452", "ff8787", "bee55e", "ffd05e", "1bd5eb", "b0a5ed", "b2d9ee", "fdfdfd"},
                   "colours 4-7, 10-14 converted from Display P3 to sRGB; colours 8, 9, 15 "
                   "taken as sRGB, their colour space being none or 'Calibrated'"}),
    printed_name());

}  // namespace
