// Which terminal huem install writes for when none is named: the clues
// each terminal gives, and which one decides where they disagree.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "host/schemes/install/terminal_clues.h"
#include "tests/support/case_names.h"

namespace {

// Hands sets of clues to install::identify_terminal() and checks the terminal, the version and the
// wording of the reason it returns. The rows are plain data, and the test body turns a row into
// the clues, with the environment as a lookup function, so the real environment and the terminal
// running the tests play no part. Rows whose clues disagree fix the order of belief: an XTVERSION
// answer that names a known terminal wins over variables, and so do urxvt's device attributes.
struct clue_case {
  const char *name;
  // A name missing here is unset, which differs from one set to an empty string; a row below
  // checks that the latter counts for nothing.
  std::map<std::string, std::string> environment;
  // Empty stands for a terminal that gave no answer.
  std::string version_answer, attributes_answer;
  std::vector<std::string> ancestors;
  const char *terminal;  // null: none told
  const char *version;
  // May hold text even when terminal is null, to say why none could be told.
  const char *clue;
};

void PrintTo(const clue_case &c, std::ostream *os) {
  *os << c.name;
}

class terminal_clues_case : public testing::TestWithParam<clue_case> {};

TEST_P(terminal_clues_case, names_the_terminal) {
  const clue_case &c = GetParam();
  install::terminal_clues clues;
  // Gives null for an unset name, as getenv() does. The pointers returned lead into the row's own
  // map, which outlives the call that uses them.
  clues.environment = [&c](const char *name) -> const char * {
    auto found = c.environment.find(name);
    return found == c.environment.end() ? nullptr : found->second.c_str();
  };
  clues.version_answer = c.version_answer;
  clues.attributes_answer = c.attributes_answer;
  clues.ancestors = c.ancestors;
  install::identified id = install::identify_terminal(clues);
  // Compares the text and takes two nulls as equal, which the rows with no terminal need;
  // EXPECT_EQ would compare addresses.
  EXPECT_STREQ(id.terminal, c.terminal);
  EXPECT_EQ(id.version, c.version);
  EXPECT_EQ(id.clue, c.clue);
}

// The shell's own environment under a desktop: what every case has.
const std::map<std::string, std::string> plain = {{"TERM", "xterm-256color"},
                                                  {"COLORTERM", "truecolor"}};

// insert() leaves keys that are already there alone, so a row's own TERM wins: {TERM=xterm-kitty}
// keeps it and gains only COLORTERM. Inserting the other way round would lose the row's value.
std::map<std::string, std::string> with(std::map<std::string, std::string> more) {
  more.insert(plain.begin(), plain.end());
  return more;
}

// No terminal is among these names, so in rows that use them the ancestors decide nothing.
const std::vector<std::string> shells = {"bash", "sshd", "systemd"};

// The version comes from the clue that decided. An answer gives the number after the name, cut at
// the first hyphen for WezTerm (20240203), while KONSOLE_VERSION is passed on as it stands, 221203
// and not 22.12.3. A clue that only shows a variable is set, such as ALACRITTY_WINDOW_ID, leaves
// the version empty. The Linux console row builds its environment without with(), so it has no
// COLORTERM.
INSTANTIATE_TEST_SUITE_P(
    install, terminal_clues_case,
    testing::Values(
        // What each terminal here answered in the trials under Xvfb.
        clue_case{"kitty_answer", with({{"TERM", "xterm-kitty"}, {"KITTY_WINDOW_ID", "1"}}),
                  "kitty(0.26.5)", "1;4000;29", shells, "kitty", "0.26.5",
                  "it answered XTVERSION with kitty(0.26.5)"},
        clue_case{"foot_answer", with({{"TERM", "foot"}}), "foot(1.13.1)", "1;11301;0", shells,
                  "foot", "1.13.1", "it answered XTVERSION with foot(1.13.1)"},
        clue_case{"xterm_answer", with({{"XTERM_VERSION", "XTerm(379)"}}), "XTerm(379)", "41;379;0",
                  shells, "xterm", "379", "it answered XTVERSION with XTerm(379)"},
        clue_case{"konsole_answer", with({{"KONSOLE_VERSION", "221203"}}), "Konsole 22.12.3",
                  "1;115;0", shells, "konsole", "22.12.3",
                  "it answered XTVERSION with Konsole 22.12.3"},
        clue_case{"wezterm_answer", plain, "WezTerm 20240203-110809-5046fc22", "", shells,
                  "wezterm", "20240203",
                  "it answered XTVERSION with WezTerm 20240203-110809-5046fc22"},
        // Started from kitty, xterm inherits kitty's variables: its own
        // answer is believed over them.
        clue_case{"answer_over_inherited_variables",
                  with({{"KITTY_WINDOW_ID", "3"}, {"TERM", "xterm-kitty"}}), "XTerm(379)",
                  "41;379;0", shells, "xterm", "379", "it answered XTVERSION with XTerm(379)"},
        // urxvt answers no XTVERSION; its attributes are its own.
        clue_case{"urxvt_attributes", with({{"KITTY_WINDOW_ID", "3"}}), "", "85;95;0", shells,
                  "urxvt", "", "its device attributes (85;95;0) are urxvt's"},
        clue_case{"alacritty_variable", with({{"ALACRITTY_WINDOW_ID", "94"}}), "", "0;1100;1",
                  shells, "alacritty", "", "ALACRITTY_WINDOW_ID is set"},
        clue_case{"alacritty_term", with({{"TERM", "alacritty"}}), "", "", shells, "alacritty", "",
                  "TERM=alacritty"},
        clue_case{"gnome_terminal_variable",
                  with({{"VTE_VERSION", "7006"}, {"GNOME_TERMINAL_SCREEN", "/org/x"}}), "",
                  "65;7006;1", shells, "gnome-terminal", "", "GNOME_TERMINAL_SCREEN is set"},
        clue_case{"ghostty_term_program", with({{"TERM_PROGRAM", "ghostty"}}), "", "", shells,
                  "ghostty", "", "TERM_PROGRAM=ghostty"},
        clue_case{"empty_variable_is_no_clue", with({{"KITTY_WINDOW_ID", ""}}), "", "", shells,
                  nullptr, "", ""},
        // xfce4-terminal says nothing of its own: the program above tells.
        clue_case{"xfce4_terminal_parent",
                  with({{"VTE_VERSION", "7006"}}),
                  "",
                  "65;7006;1",
                  {"bash", "xfce4-terminal", "systemd"},
                  "xfce4-terminal",
                  "",
                  "it runs under xfce4-terminal"},
        clue_case{"vte_alone", with({{"VTE_VERSION", "7006"}}), "", "65;7006;1", shells, nullptr,
                  "", "it is a VTE terminal (VTE_VERSION is set), which could be any of several"},
        // tmux answers for itself: what is outside it decides.
        clue_case{"tmux_answer_names_nothing",
                  with({{"TMUX", "/tmp/tmux-0/default,1,0"}, {"KONSOLE_VERSION", "221203"}}),
                  "tmux 3.3a",
                  "84;0;0",
                  {"tmux: server"},
                  "konsole",
                  "221203",
                  "KONSOLE_VERSION is set"},
        clue_case{"linux_console",
                  {{"TERM", "linux"}},
                  "",
                  "",
                  {"bash", "login"},
                  nullptr,
                  "",
                  "it is the Linux console, which reads no theme file: huem export vtrgb or "
                  "vt-kernel writes its colours (see huem(1))"},
        clue_case{"unknown_answer", plain, "mlterm(3.9.3)", "24;279;0", shells, nullptr, "",
                  "it answered XTVERSION with mlterm(3.9.3)"}),
    printed_name());

}  // namespace
