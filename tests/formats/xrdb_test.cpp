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

const hex16 colours = {"262427", "ff666d", "b3e03a", "ffc739", "00cde8", "a392e8",
                       "9deaf6", "fcfcfc", "545452", "ff7e83", "bee55e", "ffd05e",
                       "1bd5eb", "b0a3eb", "acedf8", "fdfdfd"};

struct xrdb_case {
  const char *name, *file, *format;
  std::vector<std::string> left_out;
};

void PrintTo(const xrdb_case &c, std::ostream *os) {
  *os << c.name;
}

class xrdb_files : public testing::TestWithParam<xrdb_case> {};

TEST_P(xrdb_files, read_whole) {
  const xrdb_case &c = GetParam();
  formats::imported i = formats::import_file(fixture_path(std::string("xrdb/") + c.file), {});
  EXPECT_STREQ(i.format->name, c.format);
  EXPECT_EQ(i.result.palette, palette_of(colours));
  EXPECT_EQ(i.result.left_out, c.left_out);
}

INSTANTIATE_TEST_SUITE_P(
    xrdb, xrdb_files,
    testing::Values(xrdb_case{"as_collections_give_them",
                              "0x96f.xrdb",
                              "xrdb",
                              {"Background_Color", "Badge_Color", "Bold_Color", "Cursor_Color",
                               "Cursor_Guide_Color", "Cursor_Text_Color", "Foreground_Color",
                               "Link_Color", "Selected_Text_Color", "Selection_Color"}},
                    // Blanks around # and define, tabs, comments of both kinds, and
                    // defines inside them that count for nothing.
                    xrdb_case{"spaced_and_commented",
                              "spaced.xrdb",
                              "xrdb",
                              {"Foreground_Color", "Background_Color", "Cursor_Color"}},
                    // The names used in resources are the resources' colours.
                    xrdb_case{"named_in_resources",
                              "named.Xresources",
                              "xresources",
                              {"*foreground", "*background", "*cursorColor"}}),
    printed_name());

TEST(xrdb, a_name_that_is_no_colour_says_where) {
  std::string text = formats::format_named("xrdb")->write(palette_of(colours), "");
  text.replace(text.find("#ffc739"), 7, "yellow3");
  try {
    formats::import_text(text, "t.xrdb", {});
    ADD_FAILURE() << "read";
  } catch (const formats::format_error &e) {
    EXPECT_STREQ(e.what(),
                 "read as xrdb: line 7: Ansi_3_Color: 'yellow3' is not a colour as "
                 "#rrggbb or rgb:rr/gg/bb");
  }
}

TEST(xrdb, written_names_every_colour_as_such_files_do) {
  formats::palette16 p = palette_of(colours);
  p.colour[0] = {0x10, 0x11, 0x12};
  p.colour[7] = {0xe0, 0xe1, 0xe2};
  std::string text = formats::format_named("xrdb")->write(p, "");
  EXPECT_NE(text.find("#define Ansi_0_Color #101112\n#define Ansi_1_Color #ff666d\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("#define Ansi_15_Color #fdfdfd\n#define Background_Color #101112\n"
                      "#define Cursor_Color #e0e1e2\n#define Cursor_Text_Color #101112\n"
                      "#define Foreground_Color #e0e1e2\n"),
            std::string::npos)
      << text;
  formats::imported back = formats::import_text(text, "", {});
  EXPECT_STREQ(back.format->name, "xrdb");
  EXPECT_EQ(back.result.palette, p);
}

}  // namespace
