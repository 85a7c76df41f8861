// foot files as current foot, 1.23 and older ones keep their colours: the
// theme the file starts in, the one asked for, and what is wrong said.
#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

// The suite below tells the two themes apart by the address of this array, so a dark case has to
// point at it and not at an equal copy.
const hex16 dark = {"262427", "ff666d", "b3e03a", "ffc739", "00cde8", "a392e8", "9deaf6", "fcfcfc",
                    "545452", "ff7e83", "bee55e", "ffd05e", "1bd5eb", "b0a3eb", "acedf8", "fdfdfd"};
const hex16 light = {"fafafa", "e45649", "50a14f", "c18401", "0184bc", "a626a4",
                     "0997b3", "383a42", "4f525e", "e06c75", "98c379", "e5c07b",
                     "61afef", "c678dd", "56b6c2", "202227"};

struct foot_case {
  const char *name, *file, *scheme;
  const hex16 *want;  // null: refused
  const char *told;   // in the note, or in the message when refused
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// foot_case; without it a failing case would be printed as raw bytes.
void PrintTo(const foot_case &c, std::ostream *os) {
  *os << c.name;
}

class foot_files : public testing::TestWithParam<foot_case> {};

TEST_P(foot_files, read_the_theme_foot_would_show) {
  const foot_case &c = GetParam();
  std::string path = fixture_path(std::string("foot/") + c.file);
  // Refused cases end here, before c.want is dereferenced. Only format_error is caught, so another
  // exception fails the test by itself.
  if (!c.want) {
    try {
      formats::import_file(path, {c.scheme});
      ADD_FAILURE() << "read";
    } catch (const formats::format_error &e) {
      EXPECT_NE(std::string(e.what()).find(c.told), std::string::npos) << e.what();
    }
    return;
  }
  formats::imported i = formats::import_file(path, {c.scheme});
  EXPECT_STREQ(i.format->name, "foot");
  formats::palette16 want = palette_of(*c.want);
  // A null want has already returned, so whatever is not dark counts as light. The default colours
  // set below differ from all sixteen of their palette, so a reader that filled them in from
  // entries 7 and 0 would fail.
  bool is_dark = c.want == &dark;
  want.foreground = *formats::parse_colour(is_dark ? "eeeeec" : "2e3038", true);
  want.background = *formats::parse_colour(is_dark ? "1e1c1f" : "f5f5f5", true);
  want.cursor = *formats::parse_colour(is_dark ? "ffb000" : "526eff", true);
  EXPECT_EQ(i.result.palette, want);
  EXPECT_NE(i.result.note.find(c.told), std::string::npos) << i.result.note;
  // What is left out is the read theme's own.
  std::string section = i.result.note.substr(i.result.note.find("([") + 2);
  // For a note holding "([colors2], the one" the first cut leaves "colors2], the one" and this one
  // "colors2.". The dot ends the name: without it "colors" would also match keys of colors2 or
  // colors-dark.
  section = section.substr(0, section.find(']')) + ".";
  // Without this the loop would pass on an empty list, so each file that is read needs at least
  // one setting the reader leaves out.
  EXPECT_FALSE(i.result.left_out.empty());
  for (const std::string &key : i.result.left_out) EXPECT_EQ(key.rfind(section, 0), 0u) << key;
}

// Files used twice show the request at work: both.ini and foot-1.23.ini give light by themselves
// but dark when asked, and light-only.ini is read without a request yet refused when dark is
// wanted.
INSTANTIATE_TEST_SUITE_P(
    foot, foot_files,
    testing::Values(
        foot_case{
            "current_dark", "0x96f.ini", "", &dark,
            "the dark theme ([colors-dark], the one foot starts in when the file names none)"},
        foot_case{
            "current_both_starts_light", "both.ini", "", &light,
            "the light theme ([colors-light], the one the file starts in); --scheme dark takes "
            "[colors-dark]"},
        foot_case{"current_both_dark_asked", "both.ini", "dark", &dark,
                  "the dark theme ([colors-dark], as asked); --scheme light"},
        foot_case{
            "current_both_none_chosen", "both-unselected.ini", "", &dark,
            "the dark theme ([colors-dark], the one foot starts in when the file names none)"},
        foot_case{"foot_1_23_starts_in_2", "foot-1.23.ini", "", &light,
                  "the light theme ([colors2], the one the file starts in); --scheme dark takes "
                  "[colors]"},
        foot_case{"foot_1_23_dark_asked", "foot-1.23.ini", "dark", &dark, "([colors], as asked)"},
        foot_case{"light_only_taken", "light-only.ini", "", &light,
                  "its only theme; it starts in dark, whose colours it does not give"},
        foot_case{"light_only_dark_asked", "light-only.ini", "dark", nullptr,
                  "no dark theme here, only [colors-light]; leave out --scheme"},
        foot_case{"no_such_theme", "both.ini", "sepia", nullptr,
                  "holds the themes dark and light; --scheme sepia is neither"},
        foot_case{"bad_initial_theme", "bad-theme.ini", "", nullptr,
                  "line 2: [main] initial-color-theme: 'sepia' is not dark or light"},
        foot_case{"old_and_new_name_alike", "twice.ini", "", nullptr,
                  "[colors-dark] regular1: colour 1 is given twice (first at [colors] regular1)"}),
    printed_name());

// Today's form for today's foot, the older one for foot before 1.23: each
// reads back whole, with the default colours and cursor where that
// version looks for them.
TEST(foot, both_forms_written_read_back_whole) {
  formats::palette16 p = palette_of(dark);
  p.foreground = formats::rgb{0xfc, 0xfc, 0xfc};
  p.background = formats::rgb{0x26, 0x24, 0x27};
  // This colour is in none of the sixteen, so "cursor=262427 aabbcc" can only mean the background
  // first and the cursor's own colour second.
  p.cursor = formats::rgb{0xaa, 0xbb, 0xcc};
  std::string today = formats::format_named("foot")->write(p, "");
  // Equality with the position after the first line break demands that the block start on the
  // second line, right below a one-line heading. A block that is not found gives npos and fails
  // too.
  EXPECT_EQ(today.find("[colors-dark]\ncursor=262427 aabbcc\nforeground=fcfcfc\n"
                       "background=262427\nregular0=262427\nregular1=ff666d\n"),
            today.find('\n') + 1)
      << today;
  EXPECT_EQ(today.find("[colors]"), std::string::npos);
  std::string old = formats::format_named("foot-1.22")->write(p, "");
  EXPECT_NE(old.find("[cursor]\ncolor=262427 aabbcc\n\n[colors]\nforeground=fcfcfc\n"),
            std::string::npos)
      << old;
  EXPECT_EQ(old.find("[colors-dark]"), std::string::npos);
  // Neither text needs a scheme named, and the older one has to be reported as foot although
  // foot-1.22 wrote it.
  for (const std::string &text : {today, old}) {
    formats::imported i = formats::import_text(text, "foot.ini", {});
    EXPECT_STREQ(i.format->name, "foot");
    EXPECT_EQ(i.result.palette, p);
  }
}

}  // namespace
