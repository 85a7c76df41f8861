// xrdb colour names (#define Ansi_N_Color) as X users keep them, alone and
// named in their resources, read whole; what is written reads back and
// names the colours as those files do.
#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

// In order from colour 0 to colour 15. Colours 0 and 7 are also the background and the foreground
// and cursor that the read test expects, so the writing test gives those five values of their own
// to tell them apart.
const hex16 colours = {"262427", "ff666d", "b3e03a", "ffc739", "00cde8", "a392e8",
                       "9deaf6", "fcfcfc", "545452", "ff7e83", "bee55e", "ffd05e",
                       "1bd5eb", "b0a3eb", "acedf8", "fdfdfd"};

struct xrdb_case {
  const char *name, *file, *format;
  // Compared as a vector, so the order of the names and any repeats count; an empty list means
  // nothing may be reported.
  std::vector<std::string> left_out;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of xrdb_case;
// without it a failure would show the parameter's raw bytes.
void PrintTo(const xrdb_case &c, std::ostream *os) {
  *os << c.name;
}

class xrdb_files : public testing::TestWithParam<xrdb_case> {};

// One expected palette serves every case: the files differ in how they are written and in what is
// left over, never in their colours.
TEST_P(xrdb_files, read_whole) {
  const xrdb_case &c = GetParam();
  formats::imported i = formats::import_file(fixture_path(std::string("xrdb/") + c.file), {});
  EXPECT_STREQ(i.format->name, c.format);
  formats::palette16 want = palette_of(colours);
  want.foreground = want.cursor = formats::rgb{0xfc, 0xfc, 0xfc};
  want.background = formats::rgb{0x26, 0x24, 0x27};
  EXPECT_EQ(i.result.palette, want);
  EXPECT_EQ(i.result.left_out, c.left_out);
}

INSTANTIATE_TEST_SUITE_P(
    xrdb, xrdb_files,
    testing::Values(xrdb_case{"as_collections_give_them",
                              "0x96f.xrdb",
                              "xrdb",
                              {"Badge_Color", "Bold_Color", "Cursor_Guide_Color",
                               "Cursor_Text_Color", "Link_Color", "Selected_Text_Color",
                               "Selection_Color"}},
                    // Blanks around # and define, tabs, comments of both kinds, and
                    // defines inside them that count for nothing.
                    xrdb_case{"spaced_and_commented", "spaced.xrdb", "xrdb", {}},
                    // The names used in resources are the resources' colours.
                    xrdb_case{"named_in_resources", "named.Xresources", "xresources", {}}),
    printed_name());

TEST(xrdb, a_name_that_is_no_colour_says_where) {
  // A valid file with one value spoilt. The colour occurs once in the palette, so find hits the
  // Ansi_3_Color line; were it absent, replace would throw out_of_range before the try block.
  std::string text = formats::format_named("xrdb")->write(palette_of(colours), "");
  text.replace(text.find("#ffc739"), 7, "yellow3");
  try {
    formats::import_text(text, "t.xrdb", {});
    ADD_FAILURE() << "read";
  } catch (const formats::format_error &e) {
    // The message counts lines from the top of the written text, so a writer that puts more or
    // fewer lines above Ansi_3_Color changes the 8 here.
    EXPECT_STREQ(e.what(),
                 "read as xrdb: line 8: Ansi_3_Color: 'yellow3' is not a colour as "
                 "#rrggbb or rgb:rr/gg/bb");
  }
}

TEST(xrdb, written_names_every_colour_as_such_files_do) {
  formats::palette16 p = palette_of(colours);
  p.colour[0] = {0x10, 0x11, 0x12};
  p.colour[7] = {0xe0, 0xe1, 0xe2};
  p.foreground = formats::rgb{0x30, 0x31, 0x32};
  p.background = formats::rgb{0x40, 0x41, 0x42};
  p.cursor = formats::rgb{0x50, 0x51, 0x52};
  std::string text = formats::format_named("xrdb")->write(p, "");
  // Searching for both lines as one string also checks that they are adjacent and in this order.
  EXPECT_NE(text.find("#define Ansi_0_Color #101112\n#define Ansi_1_Color #ff666d\n"),
            std::string::npos)
      << text;
  // Cursor_Text_Color has no field in the palette set above: it is written with the background's
  // value, 404142, not the cursor's 505152.
  EXPECT_NE(text.find("#define Ansi_15_Color #fdfdfd\n#define Background_Color #404142\n"
                      "#define Cursor_Color #505152\n#define Cursor_Text_Color #404142\n"
                      "#define Foreground_Color #303132\n"),
            std::string::npos)
      << text;
  formats::imported back = formats::import_text(text, "", {});
  EXPECT_STREQ(back.format->name, "xrdb");
  EXPECT_EQ(back.result.palette, p);
}

}  // namespace
