// The built huem on a terminal: what it draws, the palette it reads and
// sets, the input it takes, and the terminal it gives back.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "platform/colour_levels.h"
#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace {

using term::rgb8;

const char *const alt_q = "\x1bq";

// Attribute 3's R button: table row 5, columns 6-8.
const int red_col = 7, attr3_row = 5;

struct huem_on_a_terminal : ::testing::Test {
  void start(const session_options &options = {}) {
    session = std::make_unique<pty_session>(options);
    session->start();
    ASSERT_TRUE(session->wait_for_editor()) << session->screen().row_text(0);
  }

  void click(int col, int row, int button = 0) {
    session->send(sgr_press(col, row, button) + sgr_release(col, row, button));
  }

  bool wait_for_set(const std::string &set) {
    return session->wait_until([&] {
      const auto &sets = session->colour_sets();
      return std::find(sets.begin(), sets.end(), set) != sets.end();
    });
  }

  // Everything the editor turned on is off, the screen and cursor are the
  // user's again, the settings are as before, and the palette was left
  // as the editor made it.
  void expect_terminal_given_back() {
    EXPECT_EQ(session->dec_mode(1049), 0);
    EXPECT_EQ(session->dec_mode(1002), 0);
    EXPECT_EQ(session->dec_mode(1006), 0);
    EXPECT_NE(session->dec_mode(1036), 1);
    EXPECT_EQ(session->dec_mode(25), 1);
    struct termios before = session->settings_before(), after = session->settings();
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(session->output().find("\x1b]104"), std::string::npos);
    EXPECT_EQ(session->output().find("\x1b]R"), std::string::npos);
  }

  std::unique_ptr<pty_session> session;
};

TEST_F(huem_on_a_terminal, starts_with_the_users_palette_and_the_editors_modes) {
  session_options options;
  options.mode_states = {{1036, 2}};  // Alt as ESC reported off
  start(options);
  // The sixteen, and the trial of a set: red a step off, asked for and
  // put back.
  EXPECT_EQ(session->queries_seen(), 17);
  EXPECT_EQ(session->start_sets(), (std::vector<std::string>{"1;rgb:cd/40/00", "1;rgb:cd/00/00"}));
  EXPECT_EQ(session->dec_mode(1049), 1);
  EXPECT_EQ(session->dec_mode(1002), 1);
  EXPECT_EQ(session->dec_mode(1006), 1);
  EXPECT_TRUE(session->wait_until([&] { return session->dec_mode(1036) == 1; }));
  EXPECT_TRUE(session->colour_sets().empty()) << "nothing is set before the user changes it";
  // Attribute 7 is the terminal's e5e5e5, not the VGA's grey of 66%.
  EXPECT_EQ(session->screen().row_text(9).rfind("│   7  90  90  90", 0), 0u);
  EXPECT_EQ(session->screen().row_text(0).rfind("┌─────", 0), 0u);
}

TEST_F(huem_on_a_terminal, colours_are_the_attributes_in_ansi_order) {
  start();
  const vterm_model &screen = session->screen();
  // The first frame may come in more than one read.
  ASSERT_TRUE(session->wait_until([&] { return screen.char_at(33, 17) == U'█'; }));
  // The frame: light cyan (VGA 11) on blue (VGA 1).
  EXPECT_EQ(screen.fg_index(2, 1), vga_to_ansi(11));
  EXPECT_EQ(screen.bg_index(2, 1), vga_to_ansi(1));
  // Each row's swatch in its own attribute on black.
  for (int a = 0; a < 16; ++a) {
    EXPECT_EQ(screen.char_at(33, a + 2), U'█');
    EXPECT_EQ(screen.fg_index(33, a + 2), vga_to_ansi(a)) << a;
    EXPECT_EQ(screen.bg_index(33, a + 2), 0) << a;
  }
}

// Attribute 3 (cyan) is ANSI colour 6, the terminal's 00cdcd: one step of
// red sets that one colour; a step back gives the user's level exactly.
TEST_F(huem_on_a_terminal, click_sets_the_one_colour_that_changed) {
  start();
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  EXPECT_EQ(session->colour_sets().size(), 1u);
  click(red_col, attr3_row, 2);
  ASSERT_TRUE(wait_for_set("6;rgb:00/cd/cd"));
  EXPECT_EQ(session->colour_sets().size(), 2u);
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(session->palette[6], (rgb8{0, 0xcd, 0xcd}));
}

// The same edit by keyboard, through the terminal's own key sequences:
// Tab brings the focus up on colour 0's number, three Downs and a Right
// put it on attribute 3's R, Enter raises it; Shift-Tab (CSI Z) goes to
// the wheels and Tab back to the same cell, where - lowers it again.
TEST_F(huem_on_a_terminal, keys_set_the_colour_a_click_would) {
  start();
  session->send("\t\x1b[B\x1b[B\x1b[B\x1b[C");
  ASSERT_TRUE(session->wait_for_text(attr3_row, "\u25ba  0\u25c4"))
      << session->screen().row_text(attr3_row);
  session->send("\r");
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  session->send("\x1b[Z");
  ASSERT_TRUE(session->wait_for_text(attr3_row, "   3   1  80"))
      << session->screen().row_text(attr3_row);
  session->send("\t-");
  ASSERT_TRUE(wait_for_set("6;rgb:00/cd/cd"));
  EXPECT_EQ(session->colour_sets().size(), 2u);
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

// Ctrl-Z and Ctrl-Y are the editor's undo and redo, not the shell's
// suspend: the terminal's suspend character is off while huem runs, so
// the bytes reach the editor, which takes the step back and makes it
// again, and the program is never stopped.
TEST_F(huem_on_a_terminal, ctrl_z_undoes_and_ctrl_y_redoes_without_suspending) {
  start();
  EXPECT_EQ(session->settings().c_cc[VSUSP], _POSIX_VDISABLE);
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  session->send("\x1a");
  ASSERT_TRUE(session->wait_for_text(8, "Undone: colour 3 step"));
  ASSERT_TRUE(wait_for_set("6;rgb:00/cd/cd"));
  session->send("\x19");
  ASSERT_TRUE(session->wait_for_text(8, "Redone: colour 3 step"));
  EXPECT_EQ(session->colour_sets().back(), "6;rgb:04/cd/cd");
  int status = 0;
  EXPECT_EQ(waitpid(session->pid(), &status, WNOHANG | WUNTRACED), 0);
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(session->palette[6], (rgb8{4, 0xcd, 0xcd}));
}

// The terminal shows its own pointer: the driver's text cursor (colours
// inverted) is drawn nowhere, neither where a press lands nor where a
// drag ends, so no cell is left looking broken.
TEST_F(huem_on_a_terminal, no_text_cursor_is_drawn_for_the_mouse) {
  start();
  // On a blank, which shows no foreground, the background is all there
  // is to see.
  auto frame_coloured = [&](int col, int row) {
    const vterm_model &screen = session->screen();
    return (screen.char_at(col, row) == U' ' || screen.fg_index(col, row) == vga_to_ansi(11)) &&
           screen.bg_index(col, row) == vga_to_ansi(1);
  };
  session->send(sgr_drag(50, 10, 3));
  session->send(sgr_press(50, 8));
  session->send(sgr_drag(51, 8) + sgr_drag(53, 10));
  session->send(sgr_release(53, 10));
  // The step control's field shows that the clicks after it were taken.
  click(27, 18);
  ASSERT_TRUE(session->wait_for_text(18, "⌂=2 "));
  for (auto [col, row] : {std::pair{50, 8}, {53, 10}, {50, 10}, {27, 18}})
    EXPECT_TRUE(frame_coloured(col, row)) << col << "," << row;
}

// Past the hue bar's end the editor puts the mouse on the other end; the
// drag goes on from there by the pointer's motion, as with a real mouse.
TEST_F(huem_on_a_terminal, hue_drag_past_the_end_winds_round) {
  start();
  const int hue_row = 21, bar_left = 14, bar_right = 73;
  auto thumb = [&] {
    for (int col = bar_left; col <= bar_right; ++col)
      if (session->screen().char_at(col, hue_row) == U'▓') return col;
    return -1;
  };
  // The first frame may come in more than one read: wait for the wheels.
  ASSERT_TRUE(session->wait_until([&] { return thumb() >= 0; }));
  int start_col = thumb();
  ASSERT_GT(start_col, bar_left + 2);
  session->send(sgr_press(start_col, hue_row));
  session->settle(100);
  session->send(sgr_drag(bar_left - 2, hue_row));
  ASSERT_TRUE(session->wait_until([&] { return thumb() == bar_right; }));
  session->send(sgr_drag(bar_left - 3, hue_row));
  ASSERT_TRUE(session->wait_until([&] { return thumb() == bar_right - 1; }));
  session->send(sgr_release(bar_left - 3, hue_row));
  // The selected attribute, 14, is ANSI colour 11.
  ASSERT_TRUE(session->wait_until([&] {
    for (const std::string &set : session->colour_sets())
      if (set.rfind("11;", 0) == 0) return true;
    return false;
  }));
}

// A notch steps what is under the pointer, once: up as a left click and
// down as a right one on the table and the step control, one position
// on a wheel; on a command button it does nothing at all.
TEST_F(huem_on_a_terminal, wheel_notches_step_what_is_under_the_pointer) {
  const int up = 64, down = 65;
  start();
  session->send(sgr_press(red_col, attr3_row, up));
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  session->send(sgr_press(red_col, attr3_row, down));
  ASSERT_TRUE(wait_for_set("6;rgb:00/cd/cd"));
  session->send(sgr_press(28, 18, up) + sgr_press(28, 18, up) + sgr_press(28, 18, down));
  ASSERT_TRUE(session->wait_for_text(18, "⌂=2 "));

  const int hue_row = 21;
  auto thumb = [&] {
    for (int col = 14; col <= 73; ++col)
      if (session->screen().char_at(col, hue_row) == U'▓') return col;
    return -1;
  };
  ASSERT_TRUE(session->wait_until([&] { return thumb() >= 0; }));
  int before = thumb();
  // The notches are taken in order: once the step control's shows, the
  // ones before it have all been.
  session->send(sgr_press(50, hue_row, up) + sgr_press(50, hue_row, up) +
                sgr_press(20, hue_row, down) + sgr_press(28, 18, up));
  ASSERT_TRUE(session->wait_for_text(18, "⌂=3 "));
  EXPECT_EQ(thumb(), before + 1);

  // Nor on what sets rather than steps: Rst, a frame colour, a marker;
  // nor on a command button.
  size_t sets = session->colour_sets().size();
  std::string row = session->screen().row_text(attr3_row);
  const int rst_col = 23, number_col = 4, bg_col = 31, quit_col = 69, quit_row = 6;
  for (auto [col, r] : {std::pair{rst_col, attr3_row},
                        {number_col, attr3_row},
                        {bg_col, attr3_row},
                        {quit_col, quit_row}})
    session->send(sgr_press(col, r, up) + sgr_press(col, r, down));
  session->send(sgr_press(28, 18, down));
  ASSERT_TRUE(session->wait_for_text(18, "⌂=2 "));
  EXPECT_EQ(session->wait_exit(0), -1) << "a scroll quit the editor";
  EXPECT_EQ(session->colour_sets().size(), sets) << "a scroll reset a colour";
  EXPECT_EQ(session->screen().row_text(attr3_row), row);
  EXPECT_EQ(session->screen().bg_index(2, 1), vga_to_ansi(1)) << "a scroll set the frame";
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

// The dialog's text cursor is the terminal's cursor; the file's colours
// reach the terminal's palette.
TEST_F(huem_on_a_terminal, alt_l_and_a_name_load_a_palette) {
  temp_dir dir;
  uint8_t table[768];
  for (int e = 0; e < 256; ++e) {
    table[3 * e] = (uint8_t)(e & 63);
    table[3 * e + 1] = (uint8_t)(63 - (e & 63));
    table[3 * e + 2] = (uint8_t)((e & 63) / 2);
  }
  dir.write("t.pal", palette_bytes(table));
  std::string name = dir.path("t.pal");
  ASSERT_LE(name.size(), 64u);

  start();
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  session->send(name);
  ASSERT_TRUE(session->wait_for_text(11, name)) << session->screen().row_text(11) << "\n" << name;
  EXPECT_TRUE(session->screen().cursor_visible());
  EXPECT_EQ(session->screen().cursor_col(), 8 + (int)name.size());
  EXPECT_EQ(session->screen().cursor_row(), 11);
  session->send("\r");
  ASSERT_TRUE(session->wait_for_text(8, "File loaded OK"));
  ASSERT_TRUE(session->wait_until([&] { return session->colour_sets().size() >= 16; }));
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int a = 0; a < 16; ++a) {
    int e = entries[a];
    rgb8 expected = {level_6_to_8((uint8_t)e), level_6_to_8((uint8_t)(63 - e)),
                     level_6_to_8((uint8_t)(e / 2))};
    EXPECT_EQ(session->palette[vga_to_ansi(a)], expected) << "attribute " << a;
  }
  EXPECT_FALSE(session->screen().cursor_visible());
}

// The field's editing keys come as the terminal's sequences (both forms
// of Home and End, Delete as CSI 3~, Backspace as DEL), and the
// terminal's cursor follows the dialog's.
TEST_F(huem_on_a_terminal, dialog_field_edits_with_the_terminals_keys) {
  start();
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  struct {
    const char *keys, *field;
    int cursor_col;
  } steps[] = {
      {"abcd", "abcd ", 12},      {"\x1b[D\x1b[DX", "abXcd ", 11}, {"\x1b[H\x1b[3~", "bXcd ", 8},
      {"\x1b[F\x7f", "bXc ", 11}, {"\x1bOH\x1b[C\x7f", "Xc ", 8},  {"\x1b[4~", "Xc ", 10},
  };
  // The field's cells from column 8, one character each.
  auto field = [&](size_t n) {
    std::string text;
    for (int col = 8; col < 8 + (int)n; ++col) text += (char)session->screen().char_at(col, 11);
    return text;
  };
  for (auto &step : steps) {
    session->send(step.keys);
    EXPECT_TRUE(session->wait_until([&] {
      return field(strlen(step.field)) == step.field &&
             session->screen().cursor_col() == step.cursor_col;
    })) << step.keys
        << ": " << field(8) << ", cursor at " << session->screen().cursor_col();
    EXPECT_TRUE(session->screen().cursor_visible());
    EXPECT_EQ(session->screen().cursor_row(), 11);
  }
  session->send("\x1b");
  ASSERT_TRUE(session->wait_until([&] { return !session->screen().cursor_visible(); }));
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

TEST_F(huem_on_a_terminal, alt_q_gives_the_terminal_back) {
  start();
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
  expect_terminal_given_back();
}

// A click on Quit ends the editor at its press; the release comes a
// moment later (at once, with a tool that clicks) and must be read by the
// editor, not typed at the shell once the terminal is given back.
TEST_F(huem_on_a_terminal, the_release_of_a_click_on_quit_is_not_left_for_the_shell) {
  start();
  const int quit_col = 69, quit_row = 6;
  session->send(sgr_press(quit_col, quit_row));
  usleep(40 * 1000);
  session->send(sgr_release(quit_col, quit_row));
  ASSERT_EQ(session->wait_exit(), 0);
  session->settle(200);
  for (int row = 0; row < 24; ++row)
    EXPECT_EQ(session->screen().row_text(row).find_first_not_of(' '), std::string::npos)
        << "row " << row << ": " << session->screen().row_text(row);
}

struct ending_case {
  const char *name;
  int sig;          // sent from outside
  const char *key;  // or typed
};

void PrintTo(const ending_case &c, std::ostream *os) {
  *os << c.name;
}

class ending : public huem_on_a_terminal, public ::testing::WithParamInterface<ending_case> {};

TEST_P(ending, gives_the_terminal_back) {
  start();
  const ending_case &c = GetParam();
  if (c.key)
    session->send(c.key);
  else
    kill(session->pid(), c.sig);
  int status = session->wait_exit();
  ASSERT_NE(status, -1);
  // A sanitizer may take a crash over and end with a status of its own.
  if (WIFSIGNALED(status) || c.sig != SIGSEGV) {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), c.sig);
  }
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(signals, ending,
                         ::testing::Values(ending_case{"sigterm", SIGTERM, nullptr},
                                           ending_case{"sighup", SIGHUP, nullptr},
                                           ending_case{"sigquit", SIGQUIT, nullptr},
                                           ending_case{"sigint", SIGINT, nullptr},
                                           ending_case{"ctrl_c", SIGINT, "\x03"},
                                           ending_case{"crash", SIGSEGV, nullptr}),
                         [](const auto &each) { return std::string(each.param.name); });

struct modes_case {
  const char *name;
  bool answer_modes;
  std::map<int, int> before;  // as the terminal reports them
  int sig;                    // the end: this signal, or Alt-Q
  int alt_as_esc, cursor_shown;
};

void PrintTo(const modes_case &c, std::ostream *os) {
  *os << c.name;
}

class modes_given_back : public huem_on_a_terminal,
                         public ::testing::WithParamInterface<modes_case> {};

// The modes are asked for before they are changed and go back as the
// terminal said they were; where it said nothing, as a terminal starts.
TEST_P(modes_given_back, as_the_terminal_reported_them) {
  const modes_case &c = GetParam();
  session_options options;
  options.answer_modes = c.answer_modes;
  options.mode_states = c.before;
  start(options);
  EXPECT_EQ(session->mode_queries_seen(), 9);
  if (c.sig)
    kill(session->pid(), c.sig);
  else
    session->send(alt_q);
  ASSERT_NE(session->wait_exit(), -1);
  EXPECT_EQ(session->dec_mode(1036), c.alt_as_esc);
  EXPECT_EQ(session->dec_mode(25), c.cursor_shown);
  EXPECT_EQ(session->dec_mode(1002), 0);
  EXPECT_EQ(session->dec_mode(1006), 0);
  EXPECT_EQ(session->dec_mode(1049), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ends, modes_given_back,
    ::testing::Values(
        modes_case{"alt_as_esc_kept", true, {{1036, 1}}, 0, 1, 1},
        modes_case{"alt_as_esc_kept_through_a_signal", true, {{1036, 1}}, SIGTERM, 1, 1},
        modes_case{"alt_as_esc_taken_and_given_back", true, {{1036, 2}}, 0, 0, 1},
        // Alt as ESC, unreported (libvterm does not know it), is not touched.
        modes_case{"hidden_cursor_kept", true, {{25, 2}}, 0, -1, 0},
        modes_case{"silent_terminal_gets_the_usual_reset", false, {{1036, 1}}, 0, -1, 1},
        // A reply that is garbage, or cut off, tells nothing.
        modes_case{"garbage_reply_changes_nothing", true, {{1036, 7}, {25, 2}}, 0, -1, 0},
        modes_case{"cut_off_reply_changes_nothing", true, {{1036, -1}}, 0, -1, 1}),
    [](const auto &each) { return std::string(each.param.name); });

// A terminal that parses no mode questions prints the last letter of
// each: on the editor's screen, which its first frame clears, never on the
// shell's line it goes back to.
TEST_F(huem_on_a_terminal, mode_questions_leave_nothing_on_the_shells_screen) {
  session_options options;
  options.prints_mode_questions = true;
  start(options);
  session->send(alt_q);
  ASSERT_NE(session->wait_exit(), -1);
  EXPECT_EQ(session->dec_mode(1049), 0);
  EXPECT_EQ(session->screen().row_text(0).find('p'), std::string::npos)
      << session->screen().row_text(0);
}

// A terminal that goes away is no reason to spin: with the hang-up
// signal ignored the editor sees the end of its input and ends.
TEST_F(huem_on_a_terminal, terminal_that_goes_away_ends_the_editor) {
  session_options options;
  options.ignore_hangup = true;
  start(options);
  session->hang_up();
  int status = session->wait_exit();
  ASSERT_NE(status, -1) << "still running";
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// The BIOS's cursor in the name field is an underline, and so is the
// terminal's while the field is open: its block would cover the empty
// field's first cell in the box's colour. The user's style comes back
// when the field closes, and on a way out that no frame follows.
TEST_F(huem_on_a_terminal, the_name_fields_cursor_is_an_underline_while_it_is_open) {
  const std::string underline = "\x1b[4 q", users = "\x1b[0 q";
  start();
  EXPECT_EQ(session->output().find(underline), std::string::npos);
  session->send("\x1bs");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
  ASSERT_TRUE(session->wait_until(
      [&] { return session->output().find("\x1b[?25h") != std::string::npos; }));
  size_t set = session->output().find(underline);
  ASSERT_NE(set, std::string::npos);
  EXPECT_LT(set, session->output().find("\x1b[?25h")) << "set before the cursor shows";
  session->send("\x1b");
  ASSERT_TRUE(
      session->wait_until([&] { return session->output().find(users, set) != std::string::npos; }));

  session->send("\x1bs");
  ASSERT_TRUE(session->wait_until(
      [&] { return session->output().rfind(underline) > session->output().rfind(users); }));
  kill(session->pid(), SIGTERM);
  session->wait_exit();
  EXPECT_GT(session->output().rfind(users), session->output().rfind(underline));
}

// A lone ESC is the Esc key once nothing follows it: the dialog closes.
TEST_F(huem_on_a_terminal, esc_alone_cancels_the_dialog) {
  start();
  session->send("\x1bl");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to LOAD"));
  session->send("abc");
  ASSERT_TRUE(session->wait_for_text(11, "abc"));
  session->send("\x1b");
  ASSERT_TRUE(session->wait_until(
      [&] { return session->screen().row_text(9).find("LOAD") == std::string::npos; }));
  EXPECT_TRUE(session->colour_sets().empty());
}

// A terminal that answers only the device attributes (and what its pen
// draws with): it is not asked to wait, and every cell is drawn in the
// DAC's colours, none set.
TEST_F(huem_on_a_terminal, terminal_that_does_not_tell_its_colours_gets_direct_colour) {
  session_options options;
  options.answer_colours = false;
  start(options);
  rgb8 fg, bg;
  ASSERT_TRUE(session->screen().fg_rgb(2, 1, &fg) && session->screen().bg_rgb(2, 1, &bg));
  EXPECT_EQ(fg, (rgb8{0x55, 0xff, 0xff}));
  EXPECT_EQ(bg, (rgb8{0, 0, 0xaa}));
  click(red_col, attr3_row);
  ASSERT_TRUE(session->wait_until([&] {
    rgb8 swatch;
    return session->screen().fg_rgb(33, attr3_row, &swatch) && swatch == rgb8{4, 0xaa, 0xaa};
  }));
  session->settle(50);
  EXPECT_TRUE(session->colour_sets().empty());
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

TEST_F(huem_on_a_terminal, terminal_that_answers_nothing_is_waited_for_a_moment_only) {
  session_options options;
  options.answer_colours = false;
  options.answer_device_attributes = false;
  options.answer_sgr_report = false;
  start(options);
  int64_t waited = session->time_of("\x1b[2J") - session->time_of("\x1b[c");
  EXPECT_GE(waited, 250);
  EXPECT_LT(waited, 10000);
  EXPECT_GE(session->screen().fg_index(2, 1), 16) << "drawn from the DAC, not the palette";
}

// tmux keeps a palette for the pane and reports it: the colours are read
// and set as on any terminal, and with passthrough off (here tmux itself
// cannot be asked) the user hears that the change stays in the pane.
TEST_F(huem_on_a_terminal, inside_tmux_the_pane_palette_is_set_and_the_user_told) {
  session_options options;
  options.env = {"TMUX=/nonexistent/huem-test,1,0", "TMUX_PANE=%0"};
  start(options);
  EXPECT_EQ(session->queries_seen(), 16);
  EXPECT_EQ(session->screen().fg_index(2, 1), vga_to_ansi(11));
  EXPECT_TRUE(session->colour_sets().empty()) << "the pane told all its colours";
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  ASSERT_TRUE(session->wait_for_text(8, "Edits kept in this pane only"));
  EXPECT_EQ(session->output().find("\x1bPtmux;"), std::string::npos);
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
  EXPECT_EQ(session->palette[6], (rgb8{4, 0xcd, 0xcd}));
}

TEST_F(huem_on_a_terminal, linux_console_gets_its_own_palette_sequence) {
  session_options options;
  options.env = {"TERM=linux"};
  session = std::make_unique<pty_session>(options);
  session->start();
  // The console's colours cannot be read here, so all sixteen are set.
  ASSERT_TRUE(session->wait_until(
      [&] { return session->output().find("\x1b]PFffffff") != std::string::npos; }));
  EXPECT_NE(session->output().find("\x1b]P0000000"), std::string::npos);
  EXPECT_EQ(session->queries_seen(), 0);
  EXPECT_EQ(session->mode_queries_seen(), 0) << "the console would print their ends";
  click(red_col, attr3_row);
  ASSERT_TRUE(session->wait_until(
      [&] { return session->output().find("\x1b]P604aaaa") != std::string::npos; }));
  // Nobody can tell what such a console shows, so the panic reset sends
  // every colour again, not only the one that changed.
  size_t before_f10 = session->output().size();
  session->send("\x1b[21~");
  ASSERT_TRUE(session->wait_until([&] {
    std::string after = session->output().substr(before_f10);
    return after.find("\x1b]P0000000") != std::string::npos &&
           after.find("\x1b]PFffffff") != std::string::npos &&
           after.find("\x1b]P600aaaa") != std::string::npos;
  }));
  // Alt-P too, with nothing changed: the machine sees the whole palette
  // set, not the key.
  size_t before_alt_p = session->output().size();
  session->send("\x1bp");
  ASSERT_TRUE(session->wait_until([&] {
    std::string after = session->output().substr(before_alt_p);
    return after.find("\x1b]P0000000") != std::string::npos &&
           after.find("\x1b]PFffffff") != std::string::npos;
  }));
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
  // The console has no alternate screen, and here none to read back:
  // the editor is cleared away and the prompt comes at the top.
  const std::string clear = "\x1b[0m\x1b[H\x1b[2J";
  const std::string &out = session->output();
  EXPECT_EQ(out.compare(out.size() - clear.size(), clear.size(), clear), 0);
}

TEST_F(huem_on_a_terminal, without_utf8_the_frame_is_drawn_in_ascii) {
  session_options options;
  options.env = {"LANG=C"};
  start(options);
  EXPECT_EQ(session->screen().row_text(0).rfind("+----", 0), 0u);
  EXPECT_EQ(session->screen().row_text(2)[0], '|');
}

TEST_F(huem_on_a_terminal, too_small_a_terminal_shows_a_message_until_it_is_large_enough) {
  session_options options;
  options.cols = 60;
  options.rows = 20;
  session = std::make_unique<pty_session>(options);
  session->start();
  ASSERT_TRUE(session->wait_for_text(0, "HUEM needs a terminal of at least 80x23"));
  EXPECT_NE(session->screen().row_text(0).find("this one is 60x20."), std::string::npos);
  EXPECT_NE(session->screen().row_text(1).find("or press q to quit"), std::string::npos);
  // What cannot be seen cannot be clicked.
  size_t sets = session->colour_sets().size();
  click(red_col, attr3_row);
  session->settle(100);
  EXPECT_EQ(session->colour_sets().size(), sets);
  session->resize(80, 25);
  ASSERT_TRUE(session->wait_for_text(1, "Attr"));
  session->resize(80, 22);
  ASSERT_TRUE(session->wait_for_text(0, "this one is 80x22"));
  session->resize(100, 30);
  ASSERT_TRUE(session->wait_for_text(3, "Attr"));
  EXPECT_EQ(session->screen().row_text(0).find("needs"), std::string::npos);
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

// In a terminal narrower than its lines (qterminal opens at 58 columns)
// the message is wrapped at its words, none of them cut or lost.
TEST_F(huem_on_a_terminal, the_size_message_fits_a_narrow_terminal) {
  const std::string words =
      "HUEM needs a terminal of at least 80x23; this one is 58x26. Make the window larger, or "
      "press q to quit.";
  for (int cols : {58, 21}) {
    session_options options;
    options.cols = cols;
    options.rows = 26;
    session = std::make_unique<pty_session>(options);
    session->start();
    ASSERT_TRUE(session->wait_for_text(0, "HUEM needs"));
    std::string joined;
    ASSERT_TRUE(session->wait_until([&] {
      joined.clear();
      for (int row = 0; row < 8; ++row) {
        std::string text = session->screen().row_text(row);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty()) joined += (joined.empty() ? "" : " ") + text;
      }
      return joined.find("quit.") != std::string::npos;
    })) << joined;
    std::string want = words;
    want.replace(want.find("58x26"), 5, std::to_string(cols) + "x26");
    EXPECT_EQ(joined, want) << cols;
    session->send("q");
    ASSERT_EQ(session->wait_exit(), 0);
  }
}

class ways_out : public huem_on_a_terminal, public ::testing::WithParamInterface<ending_case> {};

// The size message names a way out, and the usual ones work too.
TEST_P(ways_out, of_the_size_message_give_the_terminal_back) {
  session_options options;
  options.cols = 79;
  options.rows = 30;
  session = std::make_unique<pty_session>(options);
  session->start();
  ASSERT_TRUE(session->wait_for_text(0, "HUEM needs a terminal"));
  session->send(GetParam().key);
  int status = session->wait_exit();
  ASSERT_NE(status, -1) << "still running";
  if (GetParam().sig) {
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().sig);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  expect_terminal_given_back();
}

INSTANTIATE_TEST_SUITE_P(keys, ways_out,
                         ::testing::Values(ending_case{"alt_q", 0, "\x1bq"},
                                           ending_case{"esc", 0, "\x1b"}, ending_case{"q", 0, "q"},
                                           ending_case{"ctrl_c", SIGINT, "\x03"}),
                         [](const auto &each) { return std::string(each.param.name); });

struct size_case {
  const char *name;
  int cols, rows;
  int left, top;  // where the page's cell (0, 0) lands
};

void PrintTo(const size_case &c, std::ostream *os) {
  *os << c.name;
}

class terminal_size : public huem_on_a_terminal, public ::testing::WithParamInterface<size_case> {};

// Short terminals lose the frame's bottom row, then its top row; larger
// ones show the page centred on the frame's blue. Clicks land on the
// page's cells wherever they are.
TEST_P(terminal_size, places_the_page_and_takes_clicks_there) {
  const size_case &c = GetParam();
  session_options options;
  options.cols = c.cols;
  options.rows = c.rows;
  session = std::make_unique<pty_session>(options);
  session->start();
  const vterm_model &screen = session->screen();
  // The page's cells, wherever they landed.
  auto page_text = [&](int col, int row, const std::string &ascii) {
    for (size_t k = 0; k < ascii.size(); ++k)
      if (screen.char_at(col + c.left + (int)k, row + c.top) != (char32_t)ascii[k]) return false;
    return true;
  };
  ASSERT_TRUE(session->wait_until([&] {
    return page_text(2, 1, "Attr") && page_text(10, 23, "Int");
  })) << screen.row_text(1 + c.top);
  // The frame's first and last rows where they fit, the rows inside them
  // where they do not.
  int first = std::max(0, c.top), last = std::min(c.rows - 1, c.top + 24);
  EXPECT_EQ(screen.char_at(c.left, first), first == c.top ? U'┌' : U'│');
  EXPECT_EQ(screen.char_at(c.left, last), last == c.top + 24 ? U'└' : U'│');
  for (auto [col, row] : {std::pair{0, 0}, {c.cols - 1, c.rows - 1}, {c.left - 1, c.top + 5}}) {
    if (col < 0 || row < 0 || (col >= c.left && col < c.left + 80 && row >= c.top)) continue;
    EXPECT_EQ(screen.char_at(col, row), U' ') << col << "," << row;
    EXPECT_EQ(screen.bg_index(col, row), vga_to_ansi(1)) << col << "," << row;
  }
  click(red_col + c.left, attr3_row + c.top);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  // The mode box, page row 20, switches the wheels.
  click(2 + c.left, 20 + c.top);
  ASSERT_TRUE(session->wait_until([&] { return page_text(6, 21, "Red"); }));
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(sizes, terminal_size,
                         ::testing::Values(size_case{"tall_80x24", 80, 24, 0, 0},
                                           size_case{"with_a_status_line_80x23", 80, 23, 0, -1},
                                           size_case{"large_120x40", 120, 40, 20, 7},
                                           size_case{"wide_and_short_101x24", 101, 24, 10, 0}),
                         [](const auto &each) { return std::string(each.param.name); });

// In computed colour the margins are drawn in the frame's colour itself,
// not in a palette entry: an edit of that colour draws them again, all
// round the centred page.
TEST_F(huem_on_a_terminal, in_computed_colour_the_margins_follow_an_edit_of_the_frame_colour) {
  session_options options;
  options.cols = 120;
  options.rows = 40;
  options.answer_colours = false;
  options.args = {"--colour=direct"};
  session = std::make_unique<pty_session>(options);
  session->start();
  const int left = 20, top = 7, attr1_row = 3;
  auto margins_are = [&](rgb8 want) {
    for (auto [col, row] :
         {std::pair{0, 0}, {119, 39}, {left - 1, top + 5}, {left + 80, top + 5}}) {
      rgb8 bg;
      if (!session->screen().bg_rgb(col, row, &bg) || !(bg == want)) return false;
    }
    return true;
  };
  ASSERT_TRUE(session->wait_until([&] { return margins_are({0, 0, 0xaa}); }));
  click(red_col + left, attr1_row + top);
  EXPECT_TRUE(session->wait_until([&] { return margins_are({4, 0, 0xaa}); }));
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

// On a terminal larger than the page, a press in the margin right beside
// the page's first column or row does nothing, while one on that column or
// row is taken. Neither has a control under it, so each press is held and
// dragged onto the mode box: only a press that was taken switches the
// wheels there.
TEST_F(huem_on_a_terminal, presses_right_beside_the_page_do_nothing) {
  session_options options;
  options.cols = 120;
  options.rows = 40;
  const int left = 20, top = 7;  // where a 120x40 terminal puts the page
  const int box_col = left + 2, box_row = top + 20;
  session = std::make_unique<pty_session>(options);
  session->start();
  const vterm_model &screen = session->screen();
  auto wheels_show = [&](const char *label) {
    return screen.row_text(top + 21).find(label) != std::string::npos;
  };
  // Held and dragged; the driver takes the drag's motions together and
  // acts where the last one left it.
  auto press_and_drag = [&](int col, int row, int to_col, int to_row) {
    session->send(sgr_press(col, row) + sgr_drag(to_col, to_row) + sgr_release(to_col, to_row));
  };
  ASSERT_TRUE(session->wait_until([&] { return wheels_show("Hue"); }));
  // After each press beside the page, a click on a table button: once its
  // colour is set, the press before it has been dealt with.
  press_and_drag(left - 1, box_row, box_col, box_row);
  click(red_col + left, attr3_row + top);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  EXPECT_TRUE(wheels_show("Hue")) << "a press left of the page was taken";
  // Taken, a press above the page would be held at its top edge, a row
  // below the pointer, and so reach the box from the row above it.
  press_and_drag(box_col, top - 1, box_col, box_row - 1);
  click(red_col + left, attr3_row + top);
  ASSERT_TRUE(wait_for_set("6;rgb:08/cd/cd"));
  EXPECT_TRUE(wheels_show("Hue")) << "a press above the page was taken";
  press_and_drag(left, box_row, box_col, box_row);
  EXPECT_TRUE(session->wait_until([&] { return wheels_show("Red"); }))
      << "a press on the page's first column was not taken";
  press_and_drag(box_col, top, box_col, box_row);
  EXPECT_TRUE(session->wait_until([&] { return wheels_show("Hue"); }))
      << "a press on the page's first row was not taken";
  session->send(alt_q);
  ASSERT_EQ(session->wait_exit(), 0);
}

struct idle_case {
  const char *name;
  const char *input;  // what puts the editor where it idles
};

void PrintTo(const idle_case &c, std::ostream *os) {
  *os << c.name;
}

class idle : public huem_on_a_terminal, public ::testing::WithParamInterface<idle_case> {};

// Idle, the editor sleeps in poll(): a second costs it next to no CPU.
TEST_P(idle, costs_no_cpu) {
  start();
  session->send(GetParam().input);
  session->settle(200);
  double before = session->cpu_seconds();
  session->settle(1000);
  EXPECT_LT(session->cpu_seconds() - before, 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    places, idle,
    ::testing::Values(idle_case{"event_loop", ""},
                      // Held on the table's header: the loop waits for the release.
                      idle_case{"button_held", "\x1b[<0;3;2M"}, idle_case{"help_screen", "\x1bh"}),
    [](const auto &each) { return std::string(each.param.name); });

TEST_F(huem_on_a_terminal, idle_editor_answers_a_click_at_once) {
  start();
  session->settle(500);
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  int64_t clicked = (int64_t)t.tv_sec * 1000 + t.tv_nsec / 1000000;
  click(red_col, attr3_row);
  ASSERT_TRUE(wait_for_set("6;rgb:04/cd/cd"));
  // Generous, for a loaded machine: what it catches is an editor that
  // sleeps through input it has been sent.
  EXPECT_LT(session->time_of("\x1b]4;6;rgb:04/cd/cd") - clicked, 2000);
}

}  // namespace
