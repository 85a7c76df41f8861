// The ways real files differ from what HUEM writes, one line changed in
// a written file: colours in X's and CSS's other notations, tabs for
// blanks, comments, colour numbers past 15, levels out of range or too
// many, separators at the end. Each either reads to the very level or is
// refused saying where.
#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

using formats::rgb;

const hex16 dusk = {"1c1b22", "d9546a", "6fb85a", "d6a446", "4f86d9", "b36fd0", "45b8b0", "c8c3bc",
                    "5d5866", "ef7b8c", "92d67c", "f0c674", "7aa6f2", "cf98e8", "74d8cf", "f4f0ea"};

struct variant {
  const char *name;
  const char *format;  // whose written file is changed
  std::string from, to;
  int index;           // the colour that changes, -1 none
  const char *colour;  // what it becomes, "rrggbb"
  // Left out, or (when refused) a part of the message; "" for neither.
  const char *told;
  bool refused;
};

void PrintTo(const variant &v, std::ostream *os) {
  *os << v.name;
}

std::string file_name_of(const variant &v) {
  const formats::scheme_format *f = formats::format_named(v.format);
  return usual_name(*f);
}

class file_variant : public testing::TestWithParam<variant> {};

TEST_P(file_variant, reads_to_the_level_or_is_refused) {
  const variant &v = GetParam();
  formats::palette16 p = palette_of(dusk);
  p.foreground = rgb{0xe6, 0xe1, 0xd8};
  p.background = rgb{0x15, 0x14, 0x1a};
  p.cursor = rgb{0xf2, 0xa9, 0x3b};
  const formats::scheme_format *f = formats::format_named(v.format);
  std::string text = f->write(p, "Dusk");
  size_t at = text.find(v.from);
  ASSERT_NE(at, std::string::npos) << v.from << " in\n" << text;
  text.replace(at, v.from.size(), v.to);
  if (v.refused) {
    try {
      formats::import_text(text, file_name_of(v), {});
      ADD_FAILURE() << "read:\n" << text;
    } catch (const formats::format_error &e) {
      EXPECT_NE(std::string(e.what()).find(v.told), std::string::npos) << e.what();
    }
    return;
  }
  formats::imported i = formats::import_text(text, file_name_of(v), {});
  EXPECT_EQ(i.format, f);
  formats::palette16 want = as_kept_by(*f, p);
  if (v.index >= 0) want.colour[v.index] = *formats::parse_colour(v.colour, true);
  EXPECT_EQ(i.result.palette, want) << text;
  const auto &l = i.result.left_out;
  if (*v.told) {
    EXPECT_NE(std::find(l.begin(), l.end(), v.told), l.end()) << v.told;
  }
}

const variant variants[] = {
    // X's rgb: scales each channel from its digits to 8 bits, rounding:
    // "0a0" of 12 bits is 9.96 levels, "00ff" of 16 bits 0.99.
    {"rgb_one_digit", "kitty", "color1 #d9546a", "color1 rgb:f/8/0", 1, "ff8800", "", false},
    {"rgb_three_digits_rounded", "xresources", "*color1: #d9546a", "*color1: rgb:0a0/fff/00a", 1,
     "0aff01", "", false},
    {"rgb_four_digits_rounded", "osc-script", "4;1;#d9546a", "4;1;rgb:00ff/8000/ffff", 1, "0180ff",
     "", false},
    {"rgb_two_digits_as_they_are", "xrdb", "Ansi_1_Color #d9546a", "Ansi_1_Color rgb:d9/54/6a", -1,
     "", "", false},
    // Wider hex keeps each channel's top byte; one digit stands twice.
    {"hash_three_digits", "kitty", "color1 #d9546a", "color1 #f80", 1, "ff8800", "", false},
    {"hash_nine_digits", "xresources", "*color1: #d9546a", "*color1: #abc123def", 1, "ab12de", "",
     false},
    {"hash_twelve_digits", "ghostty", "palette = 1=#d9546a", "palette = 1=#abcd1234ef01", 1,
     "ab12ef", "", false},
    {"css_rgb", "xfce4-terminal", "#d9546a;", "rgb(217, 84, 106);", -1, "", "", false},
    {"hash_seven_digits", "kitty", "color1 #d9546a", "color1 #d9546a0", -1, "",
     "color1: '#d9546a0' is not a colour", true},
    // Tabs are blanks wherever blanks part a line.
    {"tabs_kitty", "kitty", "color1 #d9546a", "color1\t\t#d9546a", -1, "", "", false},
    {"tabs_xresources", "xresources", "*color1: #d9546a", "*color1:\t#d9546a", -1, "", "", false},
    {"tabs_ghostty", "ghostty", "palette = 1=#d9546a", "palette\t=\t1=#d9546a", -1, "", "", false},
    {"tabs_foot", "foot", "regular1=d9546a", "regular1\t=\td9546a", -1, "", "", false},
    {"tabs_kernel", "vt-kernel", " vt.default_grn=", "\tvt.default_grn=", -1, "", "", false},
    {"tabs_konsole", "konsole", "Color=217,84,106", "Color=217,\t84,\t106", -1, "", "", false},
    // Comments, with colours in them that count for nothing.
    {"comment_xresources", "xresources", "*color1: #d9546a", "! *color1: #ffffff\n*color1: #d9546a",
     -1, "", "", false},
    {"comment_xresources_unspaced", "xresources", "*color1: #d9546a",
     "*color1: #d9546a\n!*color1: #ffffff", -1, "", "", false},
    {"comment_kitty", "kitty", "color1 #d9546a", "# color1 #ffffff\ncolor1 #d9546a", -1, "", "",
     false},
    {"comment_ghostty", "ghostty", "palette = 1=#d9546a",
     "# palette = 1=#ffffff\npalette = 1=#d9546a", -1, "", "", false},
    {"comment_foot", "foot", "regular1=d9546a", "# regular1=ffffff\nregular1=d9546a", -1, "", "",
     false},
    {"comment_osc_script", "osc-script", "printf '\\033]4;1;",
     "# printf '\\033]4;1;#ffffff\\033\\\\'\nprintf '\\033]4;1;", -1, "", "", false},
    {"comment_vtrgb", "vtrgb", "28,", "# red, green, blue\n28,", -1, "", "", false},
    // Colours past the sixteen are left out, not refused.
    {"past_15_ghostty", "ghostty", "palette = 15=#f4f0ea",
     "palette = 15=#f4f0ea\npalette = 16=#ff9e64\npalette = 255=#ffffff", -1, "", "palette 255",
     false},
    {"past_15_osc_script", "osc-script", "4;15;#f4f0ea", "4;15;#f4f0ea;16;#ff9e64;255;#ffffff", -1,
     "", "colour 255", false},
    {"past_15_kitty", "kitty", "color15 #f4f0ea", "color15 #f4f0ea\ncolor255 #ffffff", -1, "",
     "color255", false},
    {"past_15_xresources", "xresources", "*color15: #f4f0ea",
     "*color15: #f4f0ea\n*color16: #ff9e64", -1, "", "*color16", false},
    // Levels out of range, and more of them than sixteen.
    {"kernel_level_256", "vt-kernel", "=28,", "=256,", -1, "", "level 0: '256' is not 0-255", true},
    {"kernel_hex_level_too_wide", "vt-kernel", "=28,", "=0x100,", -1, "",
     "level 0: '0x100' is not 0-255", true},
    {"kernel_hex_level", "vt-kernel", "=28,", "=0x1c,", -1, "", "", false},
    {"kernel_seventeen_levels", "vt-kernel", "=28,", "=28,28,", -1, "", "has 17 levels, not 16",
     true},
    {"kernel_trailing_comma", "vt-kernel", "234\n", "234,\n", -1, "", "has 17 levels, not 16",
     true},
    {"kernel_twice", "vt-kernel",
     " vt.default_grn=", " vt.default_red=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0 vt.default_grn=", -1, "",
     "vt.default_red= is given twice", true},
    {"vtrgb_fourth_line", "vtrgb", "234\n", "234\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\n", -1, "",
     "has 4 lines of levels, not 3", true},
    {"vtrgb_level_256", "vtrgb", "28,", "256,", -1, "", "red level 0: '256' is not 0-255", true},
    // xfce4-terminal ends its palette with a semicolon or not.
    {"xfce_no_trailing_separator", "xfce4-terminal", "#f4f0ea\n", "#f4f0ea;\n", -1, "", "", false},
    {"xfce_two_trailing_separators", "xfce4-terminal", "#f4f0ea\n", "#f4f0ea;;\n", -1, "",
     "ColorPalette colour 16: '' is not a colour", true},
    {"xfce_seventeen", "xfce4-terminal", "#f4f0ea\n", "#f4f0ea;#000000\n", -1, "",
     "ColorPalette has more than 16 colours", true},
    // Konsole takes a colour as #hex too.
    {"konsole_hex", "konsole", "[Color1]\nColor=217,84,106", "[Color1]\nColor=#ff8800", 1, "ff8800",
     "", false},
    {"konsole_short_hex", "konsole", "[Color1]\nColor=217,84,106", "[Color1]\nColor=#f80", 1,
     "ff8800", "", false},
};

INSTANTIATE_TEST_SUITE_P(formats, file_variant, testing::ValuesIn(variants), printed_name());

struct tie_case {
  const char *file_name, *format, *also;
};

// Two formats the text fits alike: the name's ending decides, the longer
// ending over the shorter; with none to go by the one listed first.
TEST(file_variant, a_tie_is_decided_by_the_name) {
  formats::palette16 p = palette_of(dusk);
  auto written = [&](const char *format) { return formats::format_named(format)->write(p, ""); };
  // Half of each: eight kitty colours and eight of Ghostty's.
  std::string kitty = written("kitty"), ghostty = written("ghostty");
  std::string mixed =
      kitty.substr(kitty.find("color0")).substr(0, kitty.find("color8") - kitty.find("color0")) +
      ghostty.substr(ghostty.find("palette = 8="));
  std::string toml = written("alacritty") + written("wezterm");
  const struct {
    const std::string *text;
    tie_case c;
  } cases[] = {
      {&mixed, {"x.ghostty", "ghostty", "kitty"}},
      {&mixed, {"x/kitty.conf", "kitty", "ghostty"}},
      {&mixed, {"x.txt", "kitty", "ghostty"}},
      {&toml, {"Dusk.wezterm.toml", "wezterm", "alacritty"}},
      {&toml, {"Dusk.toml", "alacritty", "wezterm"}},
  };
  for (const auto &[text, c] : cases) {
    formats::detected d = formats::detect_format(*text, c.file_name);
    ASSERT_NE(d.format, nullptr) << c.file_name;
    EXPECT_STREQ(d.format->name, c.format) << c.file_name;
    ASSERT_NE(d.also, nullptr) << c.file_name;
    EXPECT_STREQ(d.also->name, c.also) << c.file_name;
  }
}

}  // namespace

// A GNOME profile that shows the desktop theme's colours, or draws its
// cursor in reverse video, does not show the colours it keeps for them.
TEST(file_variant, gnome_profile_colours_it_does_not_show_are_left_out) {
  formats::palette16 p = palette_of(dusk);
  p.foreground = rgb{0xe6, 0xe1, 0xd8};
  p.background = rgb{0x15, 0x14, 0x1a};
  p.cursor = rgb{0xf2, 0xa9, 0x3b};
  std::string text = formats::format_named("gnome-terminal")->write(p, "");
  const std::pair<std::string, std::string> switched[] = {
      {"use-theme-colors false", "use-theme-colors true"},
      {"cursor-colors-set true", "cursor-colors-set false"}};
  for (const auto &[from, to] : switched) text.replace(text.find(from), from.size(), to);
  formats::imported i = formats::import_text(text, "theme.gsettings", {});
  EXPECT_EQ(i.result.palette, palette_of(dusk));
  EXPECT_EQ(i.result.left_out, (std::vector<std::string>{"foreground-color", "background-color",
                                                         "cursor-background-color"}));
}

// So does an xfce4-terminal theme whose cursor is in reverse video.
TEST(file_variant, xfce_cursor_in_reverse_video_is_left_out) {
  formats::palette16 p = palette_of(dusk);
  p.foreground = rgb{0xe6, 0xe1, 0xd8};
  p.background = rgb{0x15, 0x14, 0x1a};
  p.cursor = rgb{0xf2, 0xa9, 0x3b};
  std::string text = formats::format_named("xfce4-terminal")->write(p, "");
  const std::string from = "ColorCursorUseDefault=FALSE";
  text.replace(text.find(from), from.size(), "ColorCursorUseDefault=TRUE");
  formats::imported i = formats::import_text(text, "theme.theme", {});
  formats::palette16 want = p;
  want.cursor.reset();
  EXPECT_EQ(i.result.palette, want);
  EXPECT_EQ(i.result.left_out, std::vector<std::string>{"ColorCursor"});
}
