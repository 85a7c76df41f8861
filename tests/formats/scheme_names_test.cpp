// A scheme's name kept from the file that gives one into every export that
// names its schemes, cleaned of what no terminal's file may hold; a name
// many schemes share refused, not guessed.
#include <gtest/gtest.h>

#include <string>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"

namespace {

TEST(scheme_names, real_world_files_give_theirs) {
  // A kitty file gives no name of its own; the reader leaves it empty and does not put the file's
  // name in its place.
  const std::pair<const char *, const char *> files[] = {
      {"Breeze.colorscheme", "Breeze"},    {"tango.theme", "Tango"},
      {"dracula.wezterm.toml", "Dracula"}, {"ocean.yaml", "Ocean"},
      {"dracula.base24.yaml", "Dracula"},  {"kitty.conf", ""},
  };
  for (const auto &[file, name] : files)
    EXPECT_EQ(formats::import_file(fixture_path(file), {}).result.name, name) << file;
  // This file holds several schemes, so the one wanted has to be asked for by name.
  EXPECT_EQ(formats::import_file(fixture_path("settings.json"), {"One Half Dark"}).result.name,
            "One Half Dark");
}

TEST(scheme_names, each_naming_format_writes_the_name_and_reads_it_back) {
  // On the left the name given, on the right the one read back. Escape and bell become question
  // marks, tab and line feed become spaces, and a blank name becomes HUEM. Bad bytes are replaced
  // one for one: ff, c2 and 85 give three marks, while the é after them stays. The limit is 64
  // bytes, not characters: 63 x and a two-byte ω make 65, so the ω goes whole.
  const std::pair<std::string, std::string> names[] = {
      {"Dracula Pro", "Dracula Pro"},
      {"Caf\u00e9 \u03c9", "Caf\u00e9 \u03c9"},
      {"", "HUEM"},
      {"  \t ", "HUEM"},
      // Control characters and bytes of no UTF-8 character, C1 ones too.
      {"\x1b]0;X\x07 a\tb", "?]0;X? a b"},
      {"\xff\xc2\x85\xc3\xa9", "???\xc3\xa9"},
      {"line\nbreak", "line break"},
      {std::string(70, 'x'), std::string(64, 'x')},
      // Cut before a character that would not fit whole.
      {std::string(63, 'x') + "\u03c9", std::string(63, 'x')},
  };
  for (const char *format : {"konsole", "windows-terminal", "wezterm", "xfce4-terminal"}) {
    const formats::scheme_format *f = formats::format_named(format);
    for (const auto &[name, written] : names) {
      std::string text = f->write(palette16{}, name);
      // With an empty file name the format has to be told from the text alone.
      formats::imported back = formats::import_text(text, "", {});
      EXPECT_EQ(back.format, f) << format;
      EXPECT_EQ(back.result.name, written) << format << " " << name;
    }
  }
}

TEST(scheme_names, a_name_is_taken_from_a_file_without_its_format_s_ending) {
  // The directory goes, and a double ending such as .wezterm.toml goes whole, not just its .toml.
  // A name that is nothing but an ending, like .Xresources, is kept, since nothing would be left
  // of it.
  EXPECT_EQ(formats::name_from_file("x/Dracula.wezterm.toml"), "Dracula");
  EXPECT_EQ(formats::name_from_file("One Dark.itermcolors"), "One Dark");
  EXPECT_EQ(formats::name_from_file("dusk.pal"), "dusk");
  EXPECT_EQ(formats::name_from_file("dusk"), "dusk");
  EXPECT_EQ(formats::name_from_file(".Xresources"), ".Xresources");
  EXPECT_EQ(formats::name_from_file("themes/0x96f.base24.yaml"), "0x96f");
}

TEST(scheme_names, a_name_several_schemes_share_is_refused_with_the_list) {
  std::string scheme = formats::format_named("windows-terminal")->write(palette16{}, "HUEM");
  std::string other = formats::format_named("windows-terminal")->write(palette16{}, "Dusk");
  // The same scheme stands first and last, so even two identical ones count as a clash.
  std::string settings = "{ \"schemes\": [" + scheme + "," + other + "," + scheme + "] }";
  try {
    formats::import_text(settings, "settings.json", {"HUEM"});
    ADD_FAILURE() << "took one";
  } catch (const formats::format_error &e) {
    // The whole message is compared: its list keeps the file's order and shows the shared name
    // twice.
    EXPECT_STREQ(e.what(),
                 "read as windows-terminal: 2 schemes are called \"HUEM\", and which is meant "
                 "cannot be told; rename all but one in the file. There are \"HUEM\", "
                 "\"Dusk\", \"HUEM\"");
  }
  // The clash matters only to whoever asks for that name; another scheme in the same file can
  // still be taken.
  EXPECT_EQ(formats::import_text(settings, "settings.json", {"Dusk"}).result.name, "Dusk");
}

}  // namespace
