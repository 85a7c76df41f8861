// Whole-program sessions for the attribute table whose cases differ only in
// numbers: each case is written out as a session and played.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "sessions/session.h"
#include "support/temp_dir.h"

namespace {

// Indexed by attribute, giving the DAC entry it shows: attribute 6 uses entry 20 and attribute 8
// uses entry 56. Session lines that check the DAC need the entry, while screen rows go by the
// attribute.
const int power_on_regs[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The VGA's power-on level of one component of DAC entry n.
int ega_level(int n, int component) {
  // Bits 2, 1 and 0 of n add 42 to red, green and blue, and bits 5, 4 and 3 add 21. Entry 20 is
  // binary 010100, so red gets 42, green 21 and blue 0, which the table shows as 66, 33 and 0
  // percent.
  int strong = 2 - component, weak = 5 - component;
  return 42 * ((n >> strong) & 1) + 21 * ((n >> weak) & 1);
}

std::string dac_check(int entry, const int levels[3]) {
  std::ostringstream out;
  out << "dac " << entry << " " << levels[0] << " " << levels[1] << " " << levels[2] << "\n";
  return out.str();
}

// A count of 0 gives an empty string, so a case with no clicks on one button adds nothing to its
// session.
std::string clicks(int count, int col, int row, bool right = false) {
  std::string out;
  for (int k = 0; k < count; ++k)
    out += "click " + std::to_string(col) + " " + std::to_string(row) + (right ? " right\n" : "\n");
  return out;
}

// Left clicks on the step control from 1 up to `step`.
std::string step_to(int step) {
  // The program starts with step 1, so one click fewer than the target is needed: step 64 takes 63
  // clicks. This holds only while the session has not yet touched the step.
  return clicks(step - 1, 29, 18);
}

// The setup lines, then the body from the first pass of the event loop.
void play(const std::string &body, const std::string &setup = "") {
  temp_dir dir;
  std::string path = dir.path("case.session");
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before play_session reads it. The final Alt-Q is added here, so a body must
  // not quit by itself.
  std::ofstream(path) << setup << "wait 1\n" << body << "key alt-q\n";
  // Failures are reported without stopping, so one run can show several, and the caller's
  // SCOPED_TRACE tells which case they belong to.
  for (auto &failure : play_session(path)) ADD_FAILURE() << failure;
}

// The columns 27 to 30 are spread over the cases to show that the whole control takes clicks.
// Clicks past a limit must not be remembered: 64 left clicks stop at 64, and one right click then
// gives 63. In the last case 1 + 9 - 3 gives 7.
TEST(table_session, step_control_counts_between_its_limits) {
  struct {
    int col, lefts, rights, step;
    const char *field;
  } cases[] = {
      {27, 0, 1, 1, "1 "},   {30, 1, 0, 2, "2 "},   {28, 63, 0, 64, "64"},
      {29, 64, 0, 64, "64"}, {27, 64, 1, 63, "63"}, {30, 9, 3, 7, "7 "},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.lefts << " left, " << c.rights << " right at " << c.col);
    // The mouse is moved off the control and a pass is waited for before the text is compared, so
    // that the cursor does not stand on the cells being read.
    play(clicks(c.lefts, c.col, 18) + clicks(c.rights, c.col, 18, true) + "move 40 14\nwait 1\n" +
         "state step " + std::to_string(c.step) + "\ntext 27 18 \"⌂=" + c.field + "\" 1B\n" +
         "dac-unchanged\nstate sel_fg 14\n");
  }
}

// A step of 64 is larger than the whole range of 0 to 63, so one click takes any level to its
// limit: 0 + 64 is held at 63, and 63 - 64 at 0.
TEST(table_session, all_row_component_with_step_64_reaches_both_limits) {
  const int cols[3] = {7, 11, 15};
  for (int component = 0; component < 3; ++component) {
    SCOPED_TRACE(component);
    for (int sense = 0; sense < 2; ++sense) {
      std::string body = step_to(64) + clicks(1, cols[component], 18, sense == 1);
      for (int a = 0; a < 16; ++a) {
        int levels[3];
        for (int k = 0; k < 3; ++k) levels[k] = ega_level(power_on_regs[a], k);
        // Only the clicked column is replaced in the expected levels; the other two keep their
        // power-on values, so a click that spills into another component fails.
        levels[component] = sense == 0 ? 63 : 0;
        body += dac_check(power_on_regs[a], levels);
        // Attribute a stands on row a + 2, and each percentage fills three cells from column 6, 10
        // or 14, padded on the left.
        body += "text " + std::to_string(6 + 4 * component) + " " + std::to_string(a + 2) +
                (sense == 0 ? " \"100\"\n" : " \"  0\"\n");
      }
      play(body + "state sel_fg 14\nstate sel_bg 5\nstate step 64\n");
    }
  }
}

// Each component moves by the step of 10 and is clamped on its own, so the ratios between them may
// change: 63 20 0 becomes 63 30 0. In the fourth case green goes 20, 10, 0, and the last left
// click finds nothing left to raise.
TEST(table_session, intensity_moves_only_the_nonzero_components) {
  struct {
    const char *setup;  // attribute 3's colour
    const char *clicks;
    const char *expected;
  } cases[] = {
      {"63 20 0", "click 19 5\n", "63 30 0"},
      {"5 20 0", "click 19 5 right\n", "0 10 0"},
      // red, once at 0, stays there whichever way Int goes after
      {"5 20 0", "click 19 5 right\nclick 19 5\n", "0 20 0"},
      {"5 20 0", "click 19 5 right\nclick 20 5 right\nclick 18 5\n", "0 0 0"},
      {"63 63 60", "click 19 5\n", "63 63 63"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.setup << " then " << c.clicks);
    // The FG selection is checked before and after because a click on Int also selects its row: it
    // goes from 14 to 3 while BG stays on 5.
    std::string body = std::string("state sel_fg 14\n") + step_to(10) + c.clicks + "dac 3 " +
                       c.expected + "\nwork_dac 3 " + c.expected +
                       "\nstate sel_fg 3\nstate sel_bg 5\n";
    // Attribute 3 uses DAC entry 3 at power-on, so the same number serves for the setup and for
    // both checks.
    play(body, std::string("setup dac 3 ") + c.setup + "\n");
  }
}

TEST(table_session, all_row_intensity_leaves_black_and_the_selection) {
  std::string body = step_to(10) + clicks(1, 19, 18);
  for (int a = 0; a < 16; ++a) {
    int levels[3];
    for (int k = 0; k < 3; ++k) {
      int v = ega_level(power_on_regs[a], k);
      // A zero stays zero, so black remains black; otherwise 21 becomes 31, 42 becomes 52 and 63
      // is held at 63.
      levels[k] = v == 0 ? 0 : v + 10 > 63 ? 63 : v + 10;
    }
    body += dac_check(power_on_regs[a], levels);
  }
  // Unlike a click in a single row, the All row must leave the FG marker on attribute 14, which is
  // row 16.
  play(body + "state sel_fg 14\nstate sel_bg 5\ncell 27 16 ■ 1B\n");
}

// Rows 1-18 of the editor as it starts, for the cells that must not act.
const char initial_table[] =
    "rows 1\n"
    "│ Attr  R   G   B Int Rst FG  BG   │         Sample: marked FG and BG          │\n"
    "│   0   0   0   0  ≡   ≡   ·   · █ │     Now is the time for all good men      │\n"
    "│   1   0   0  66  ≡   ≡   ·   · █ │     to come to the aid of their party     │\n"
    "│   2   0  66   0  ≡   ≡   ·   · █ ├───────────── Contrast 5.9:1 ──────────────┤\n"
    "│   3   0  66  66  ≡   ≡   ·   · █ │                   ≡ Help                  │\n"
    "│   4  66   0   0  ≡   ≡   ·   · █ │       ≡ Load      ≡ Save      ≡ Quit      │\n"
    "│   5  66   0  66  ≡   ≡   ·   ■ █ ├───────────────────────────────────────────┤\n"
    "│   6  66  33   0  ≡   ≡   ·   · █ │ Message:                                  │\n"
    "│   7  66  66  66  ≡   ≡   ·   · █ ├───────────────────────────────────────────┤\n"
    "│   8  33  33  33  ≡   ≡   ·   · █ │                                           │\n"
    "│   9  33  33 100  ≡   ≡   ·   · █ │                 HUEM 1.00                 │\n"
    "│  10  33 100  33  ≡   ≡   ·   · █ │  Palette editor for VGA colour text mode  │\n"
    "│  11  33 100 100  ≡   ≡   ·   · █ │ Edit all sixteen colours, live on screen  │\n"
    "│  12 100  33  33  ≡   ≡   ·   · █ │    Free software under the MIT licence    │\n"
    "│  13 100  33 100  ≡   ≡   ·   · █ │  Copy it, change it and share it freely   │\n"
    "│  14 100 100  33  ≡   ≡   ■   · █ │                                           │\n"
    "│  15 100 100 100  ≡   ≡   ·   · █ │    Alt-H or click on HELP for help info   │\n"
    "│ All  ≡   ≡   ≡   ≡   ≡   ⌂=1     │                                           │\n"
    "end\n";

TEST(table_session, cells_without_a_button_only_latch) {
  // Besides the header and the blanks, the list takes in the gaps between neighbouring buttons,
  // such as column 9 between R and G, where a hit range one cell too wide would show.
  const int cells[][2] = {
      {1, 1},  {3, 1},  {7, 1},   {19, 1},  {27, 1}, {31, 1},  {34, 1},  // header
      {1, 5},  {2, 5},  {5, 5},   {9, 5},   {13, 5}, {17, 5},  {21, 5},  {25, 5},
      {28, 5},                                                                      // blanks
      {29, 5}, {32, 5}, {33, 5},  {34, 5},  {5, 17}, {29, 2},                       //
      {3, 18}, {4, 18}, {26, 18}, {31, 18}, {1, 18}, {21, 18}, {25, 18}, {34, 18},  // All row
  };
  for (auto &c : cells) {
    for (const char *button : {"left", "right"}) {
      SCOPED_TRACE(testing::Message() << c[0] << "," << c[1] << " " << button);
      std::string at = std::to_string(c[0]) + " " + std::to_string(c[1]);
      // Still held, the press slides onto R of attribute 3: latched, it
      // must not act there either.
      play("press " + at + " " + button + "\nwait 1\nstate click_latch 1\n" +
           "move 7 5\nwait 2\nrelease\nwait 1\nstate click_latch 0\nmove 40 14\nwait 1\n" +
           initial_table +
           "dac-unchanged\nstate sel_fg 14\nstate sel_bg 5\nstate step 1\n"
           "state screen_fg 11\nstate screen_bg 1\nattrs 0 0 32 24 1B\n");
    }
  }
}

}  // namespace
