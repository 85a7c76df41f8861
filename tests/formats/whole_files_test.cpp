// Every format's file compared whole, both ways: a file shaped like one
// of that terminal's own, whose sixteen colours and default colours all
// differ, read to every level; and what HUEM writes compared byte for
// byte with the file its terminal is given (fixtures/written/), then read
// back.
//
// After a deliberate change to a writer, HUEM_WRITE_FIXTURES=1 rewrites
// fixtures/written/ from the writers; read the diff before committing it.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

using formats::rgb;

// "Dusk": no two of the sixteen alike, no channel alike within a colour,
// so a swapped index, name or channel shows.
const hex16 dusk = {"1c1b22", "d9546a", "6fb85a", "d6a446", "4f86d9", "b36fd0", "45b8b0", "c8c3bc",
                    "5d5866", "ef7b8c", "92d67c", "f0c674", "7aa6f2", "cf98e8", "74d8cf", "f4f0ea"};
const rgb foreground{0xe6, 0xe1, 0xd8}, background{0x15, 0x14, 0x1a}, cursor{0xf2, 0xa9, 0x3b};

// base16 gives twelve colours twice (red is base08 for both 1 and 9);
// base24 has bright ones of its own.
const hex16 dusk_base16 = {"15141a", "d9546a", "6fb85a", "d6a446", "4f86d9", "b36fd0",
                           "45b8b0", "c8c3bc", "5d5866", "d9546a", "6fb85a", "d6a446",
                           "4f86d9", "b36fd0", "45b8b0", "f4f0ea"};
const hex16 dusk_base24 = {"15141a", "d9546a", "6fb85a", "d6a446", "4f86d9", "b36fd0",
                           "45b8b0", "c8c3bc", "5d5866", "ef7b8c", "92d67c", "f0c674",
                           "7aa6f2", "cf98e8", "74d8cf", "f4f0ea"};

enum defaults { all_three, no_cursor, none };

formats::palette16 dusk_scheme(const hex16 &colours, defaults d) {
  formats::palette16 p = palette_of(colours);
  if (d == none) return p;
  p.foreground = foreground;
  p.background = background;
  if (d == all_three) p.cursor = cursor;
  return p;
}

struct read_case {
  const char *file, *format;
  const hex16 *colours;
  defaults given;
  const char *name;  // the scheme's name as the file gives it, or ""
  std::vector<std::string> left_out;
};

void PrintTo(const read_case &c, std::ostream *os) {
  *os << c.file;
}

class whole_file : public testing::TestWithParam<read_case> {};

TEST_P(whole_file, reads_every_colour_and_default_exactly) {
  const read_case &c = GetParam();
  formats::imported i = formats::import_file(fixture_path(std::string("whole/") + c.file), {});
  EXPECT_STREQ(i.format->name, c.format);
  EXPECT_EQ(i.result.palette, dusk_scheme(*c.colours, c.given));
  EXPECT_EQ(i.result.name, c.name);
  EXPECT_EQ(i.result.left_out, c.left_out);
}

const read_case read_cases[] = {
    // A commented-out colour, a #defined name, rgb: and tabs; one
    // program's lines lose to the lines for all; colour 16 is left.
    read_case{"Dusk.Xresources", "xresources", &dusk, all_three, "", {"URxvt.color4", "*color16"}},
    read_case{"Dusk.xrdb",
              "xrdb",
              &dusk,
              all_three,
              "",
              {"Badge_Color", "Bold_Color", "Cursor_Guide_Color", "Cursor_Text_Color", "Link_Color",
               "Selected_Text_Color", "Selection_Color"}},
    read_case{"Dusk.conf",
              "kitty",
              &dusk,
              all_three,
              "",
              {"selection_foreground", "selection_background", "cursor_text_color", "url_color",
               "color16", "color255"}},
    read_case{"Dusk.toml",
              "alacritty",
              &dusk,
              all_three,
              "",
              {"colors.cursor.text", "colors.primary.dim_foreground", "colors.selection"}},
    read_case{"alacritty.yml", "alacritty-yaml", &dusk, all_three, "", {"colors.cursor.text"}},
    read_case{"Dusk.ini",
              "foot",
              &dusk,
              all_three,
              "",
              {"colors-dark.alpha", "colors-dark.selection-foreground",
               "colors-dark.selection-background", "colors-dark.urls"}},
    read_case{
        "Dusk.wezterm.toml",
        "wezterm",
        &dusk,
        all_three,
        "Dusk",
        {"colors.compose_cursor", "colors.cursor_fg", "colors.indexed", "colors.scrollbar_thumb",
         "colors.selection_bg", "colors.selection_fg", "colors.split", "colors.visual_bell"}},
    read_case{"Dusk.json", "windows-terminal", &dusk, all_three, "Dusk", {"selectionBackground"}},
    read_case{"Dusk.itermcolors",
              "iterm2",
              &dusk,
              all_three,
              "",
              {"Badge Color", "Bold Color", "Cursor Guide Color", "Cursor Text Color", "Link Color",
               "Selected Text Color", "Selection Color"}},
    // As Konsole's editor saves it: Faint and Intense sections, none of
    // them as HUEM derives them.
    read_case{"Dusk.colorscheme",
              "konsole",
              &dusk,
              no_cursor,
              "Dusk",
              {"BackgroundFaint", "BackgroundIntense", "Color0Faint", "Color1Faint", "Color2Faint",
               "Color3Faint", "Color4Faint", "Color5Faint", "Color6Faint", "Color7Faint",
               "ForegroundFaint", "ForegroundIntense"}},
    // A dconf dump of a profile, its palette in both of GTK's forms.
    read_case{"Dusk.gsettings", "gnome-terminal", &dusk, all_three, "Dusk", {}},
    read_case{"Dusk.theme",
              "xfce4-terminal",
              &dusk,
              all_three,
              "Dusk",
              {"ColorCursorForeground", "ColorSelection", "ColorBold"}},
    // The selection's text in the background colour, not the cursor's.
    read_case{"Dusk.ghostty",
              "ghostty",
              &dusk,
              all_three,
              "",
              {"cursor-text", "selection-background", "selection-foreground"}},
    read_case{"dusk.yaml",
              "base16",
              &dusk_base16,
              none,
              "Dusk",
              {"base01", "base02", "base04", "base06", "base09", "base0F"}},
    read_case{"dusk.base24.yaml",
              "base24",
              &dusk_base24,
              none,
              "Dusk",
              {"base01", "base02", "base04", "base06", "base09", "base0F", "base10", "base11"}},
    read_case{"dusk.vtrgb", "vtrgb", &dusk, none, "", {}},
    // Levels in hex and in decimal, among other arguments.
    read_case{"dusk.cmdline", "vt-kernel", &dusk, none, "", {"vt.default_utf8=1"}},
    // Each way of writing the escape and the terminator; colour 16 left.
    read_case{"dusk.sh", "osc-script", &dusk, all_three, "", {"colour 16"}},
    read_case{"dusk.hex", "hex-list", &dusk, none, "", {}},
};

INSTANTIATE_TEST_SUITE_P(formats, whole_file, testing::ValuesIn(read_cases), printed_name());

TEST(whole_file, every_format_read_has_a_case) {
  for (const formats::scheme_format *f : formats::all_formats()) {
    if (!f->read) continue;
    bool found = false;
    for (const read_case &c : read_cases) found = found || c.format == std::string(f->name);
    EXPECT_TRUE(found) << f->name;
  }
}

std::string written_path(const formats::scheme_format &f) {
  return fixture_path(std::string("written/") + f.name);
}

std::string file_text(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each writer's whole output for Dusk, named so, as its terminal gets it.
TEST(whole_file, every_writer_writes_its_terminals_file_and_reads_it_back) {
  const formats::palette16 p = dusk_scheme(dusk, all_three);
  const bool rewrite = getenv("HUEM_WRITE_FIXTURES") != nullptr;
  for (const formats::scheme_format *f : formats::all_formats()) {
    if (!f->write) continue;
    std::string text = f->write(p, "Dusk");
    if (rewrite) std::ofstream(written_path(*f), std::ios::binary) << text;
    EXPECT_EQ(text, file_text(written_path(*f))) << f->name;
    formats::imported back = formats::import_text(text, usual_name(*f), {});
    // A form for older versions of a terminal is read as today's.
    EXPECT_STREQ(back.format->name, f->read ? f->name : "foot");
    EXPECT_EQ(back.result.palette, as_kept_by(*f, p)) << f->name;
    // What it writes beside the palette it writes from it: nothing lost.
    EXPECT_EQ(back.result.left_out, std::vector<std::string>{}) << f->name;
  }
}

}  // namespace
