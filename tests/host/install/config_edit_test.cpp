// The one change --include makes to a terminal's configuration, on texts
// shaped like users' files: the line goes where the terminal reads it, a
// second install changes nothing, and a setting the user has is not
// given twice.
#include <string>

#include <gtest/gtest.h>

#include "host/schemes/install/config_edit.h"
#include "tests/support/case_names.h"

namespace {

using install::config_edit;
using install::edit_kind;
using install::edit_result;

// One edit applied to one text. The test reads the last field differently according to the
// outcome, so the two must be chosen together.
struct edit_case {
  const char *name;
  config_edit edit;
  const char *before;
  // Takes the type from the member itself, so the table follows edit_result without naming that
  // type.
  decltype(edit_result::outcome) outcome;
  const char *after;  // of a change: the whole new text; of a refusal: why
};

void PrintTo(const edit_case &c, std::ostream *os) {
  *os << c.name;
}

// Builds an edit that puts in one piece of text. The path is the same dummy for every case, since
// the test hands apply_edit the file's contents directly. A single_key names a setting the file
// may hold once; only the two alacritty edits give one.
config_edit line_edit(edit_kind kind, const char *line, const char *single_key = "") {
  config_edit e;
  e.path = "x";
  e.kind = kind;
  e.line = line;
  e.single_key = single_key;
  return e;
}

// Builds an edit that sets keys within one section, keeping their order. The separator goes
// between key and value in what is written: "=" gives DefaultProfile=HUEM.profile, " = " gives
// theme = huem.
config_edit keys_edit(const char *section, std::vector<std::pair<std::string, std::string>> keys,
                      const char *separator = "=") {
  config_edit e;
  e.path = "x";
  e.kind = edit_kind::set_keys;
  e.section = section;
  e.keys = keys;
  e.separator = separator;
  return e;
}

class config_edit_case : public testing::TestWithParam<edit_case> {};

// Runs one edit on a string and compares the whole result, so a stray blank line or lost line end
// fails as surely as a wrong setting.
TEST_P(config_edit_case, changes_only_what_it_must) {
  const edit_case &c = GetParam();
  edit_result r = install::apply_edit(c.before, c.edit);
  EXPECT_EQ(r.outcome, c.outcome);
  // When the line or keys are there already, the text must come back untouched, and the case's own
  // last field is ignored. For a refusal the same text member carries the reason instead of a new
  // file.
  if (c.outcome == edit_result::already)
    EXPECT_EQ(r.text, c.before);
  else
    EXPECT_EQ(r.text, c.after);
}

// Being last matters only when the line is added: kitty_twice has it on the first line, with a
// setting after it, and still expects no change. A file without a final line end gets one first,
// so "font_size 11" does not run into the include.
const config_edit kitty = line_edit(edit_kind::last_line, "include huem.conf");
// First_line does not mean the top of the file: the line goes just before the first section
// header, after the user's comments and top-level settings. With no such lines, as in
// alacritty_toml_top, it does become the first.
const config_edit foot = line_edit(edit_kind::first_line, "include=/h/.config/foot/huem.ini");
// Naming import makes a different top-level import a refusal, because TOML forbids giving a key
// twice. The search has to stop at the first table: import under [x] does not count, and the line
// is added.
const config_edit alacritty_toml =
    line_edit(edit_kind::first_line, "import = [\"/h/a/huem.toml\"]", "import");
// The line spans two lines of the file, so the check for an earlier install must match across the
// break. That check also has to come before the one for single_key: the installed text itself sets
// import, and a second run must answer already, not refused.
const config_edit alacritty_yaml =
    line_edit(edit_kind::first_line, "import:\n  - /h/a/huem.yml", "import");
// A missing section is added at the end of the file after a blank line. A key missing from an
// existing section goes after its last setting, before the blank line that parts it from the next.
const config_edit konsole = keys_edit("Desktop Entry", {{"DefaultProfile", "HUEM.profile"}});
const config_edit ghostty = keys_edit("", {{"theme", "huem"}}, " = ");
// Two keys, so that one edit both replaces and adds: ColorForeground changes where it stands,
// while ColorCursorUseDefault is absent and goes to the section's end.
const config_edit xfce = keys_edit(
    "Configuration", {{"ColorForeground", "#dcd8cc"}, {"ColorCursorUseDefault", "FALSE"}});

INSTANTIATE_TEST_SUITE_P(
    install, config_edit_case,
    testing::Values(
        // Later settings win in kitty.conf: the include goes last.
        edit_case{"kitty_appended", kitty, "font_size 11\n# colours\nforeground #ffffff\n",
                  edit_result::changed,
                  "font_size 11\n# colours\nforeground #ffffff\ninclude huem.conf\n"},
        edit_case{"kitty_no_final_line_end", kitty, "font_size 11", edit_result::changed,
                  "font_size 11\ninclude huem.conf\n"},
        edit_case{"kitty_twice", kitty, "include huem.conf\nfont_size 11\n", edit_result::already,
                  ""},
        edit_case{"kitty_new_file", kitty, "", edit_result::changed, "include huem.conf\n"},
        // foot's include belongs to [main], before any section.
        edit_case{
            "foot_before_sections", foot, "# mine\nfont=mono:size=9\n\n[colors]\nalpha=1\n",
            edit_result::changed,
            "# mine\nfont=mono:size=9\n\ninclude=/h/.config/foot/huem.ini\n[colors]\nalpha=1\n"},
        edit_case{"foot_twice", foot, "include=/h/.config/foot/huem.ini\n[main]\nfont=x\n",
                  edit_result::already, ""},
        // TOML's top-level keys come before its first table.
        edit_case{"alacritty_toml_top", alacritty_toml, "[window]\nopacity = 0.9\n",
                  edit_result::changed, "import = [\"/h/a/huem.toml\"]\n[window]\nopacity = 0.9\n"},
        edit_case{"alacritty_toml_has_import", alacritty_toml,
                  "import = [\"~/themes/x.toml\"]\n[window]\nopacity = 0.9\n", edit_result::refused,
                  "it sets import already"},
        // An import inside a table is another key.
        edit_case{"alacritty_toml_import_in_a_table", alacritty_toml, "[x]\nimport = 1\n",
                  edit_result::changed, "import = [\"/h/a/huem.toml\"]\n[x]\nimport = 1\n"},
        edit_case{"alacritty_yaml_has_import", alacritty_yaml,
                  "import:\n  - ~/x.yml\nfont:\n  size: 9\n", edit_result::refused,
                  "it sets import already"},
        edit_case{"alacritty_yaml_twice", alacritty_yaml, "import:\n  - /h/a/huem.yml\n",
                  edit_result::already, ""},
        // A key there is replaced in its own section only.
        edit_case{
            "konsole_replaces_default", konsole,
            "[Desktop Entry]\nDefaultProfile=Mine.profile\n\n[MainWindow]\nDefaultProfile=x\n",
            edit_result::changed,
            "[Desktop Entry]\nDefaultProfile=HUEM.profile\n\n[MainWindow]\nDefaultProfile=x\n"},
        edit_case{
            "konsole_section_missing", konsole, "[MainWindow]\nMenuBar=Disabled\n",
            edit_result::changed,
            "[MainWindow]\nMenuBar=Disabled\n\n[Desktop Entry]\nDefaultProfile=HUEM.profile\n"},
        edit_case{
            "konsole_key_added_at_section_end", konsole,
            "[Desktop Entry]\nFullScreen=false\n\n[General]\nx=1\n", edit_result::changed,
            "[Desktop Entry]\nFullScreen=false\nDefaultProfile=HUEM.profile\n\n[General]\nx=1\n"},
        edit_case{"konsole_twice", konsole, "[Desktop Entry]\nDefaultProfile=HUEM.profile\n",
                  edit_result::already, ""},
        edit_case{"ghostty_theme_replaced", ghostty, "font-size = 11\ntheme = Dracula\n",
                  edit_result::changed, "font-size = 11\ntheme = huem\n"},
        edit_case{"ghostty_theme_added", ghostty, "# mine\nfont-size = 11\n", edit_result::changed,
                  "# mine\nfont-size = 11\ntheme = huem\n"},
        // A commented-out key is the user's note, not a setting.
        edit_case{
            "xfce_keys", xfce,
            "[Configuration]\n#ColorForeground=#000000\nColorForeground=#ffffff\nFontName=Mono 9\n",
            edit_result::changed,
            "[Configuration]\n#ColorForeground=#000000\nColorForeground=#dcd8cc\nFontName=Mono "
            "9\nColorCursorUseDefault=FALSE\n"}),
    printed_name());

}  // namespace
