// The editor on DOS: start-up and shutdown around the user's screen, the
// DAC through the real video BIOS, the mouse through INT 33h, and the
// start-up failures.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"

namespace {

class dos_editor : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DOS(); }
  dos_machine dos;
};

// Entry n of the EGA arrangement, as the panic reset builds it.
void ega_entry(int n, uint8_t *rgb) {
  rgb[0] = (uint8_t)(42 * (n >> 2 & 1) + 21 * (n >> 5 & 1));
  rgb[1] = (uint8_t)(42 * (n >> 1 & 1) + 21 * (n >> 4 & 1));
  rgb[2] = (uint8_t)(42 * (n & 1) + 21 * (n >> 3 & 1));
}

TEST_F(dos_editor, quitting_gives_the_user_everything_back) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_machine).type({keys::alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.err, "");
  expect_user_screen_back(run.report);
  EXPECT_TRUE(same_dac(run.report.before, run.report.after));
  EXPECT_EQ(0, memcmp(run.report.before.pal_regs, run.report.after.pal_regs, 17));
}

// In the event loop, on the help screen (which F10 leaves open, so Esc
// closes it) and in the dialog (Alt-P, then Esc abandons the box).
TEST_F(dos_editor, the_panic_reset_stays_in_the_dac) {
  const std::initializer_list<uint16_t> typed[] = {
      {keys::f10, keys::alt_q},
      {keys::alt_h, keys::f10, keys::esc, keys::alt_q},
      {keys::alt_l, dos_key_char('a'), keys::alt_p, keys::esc, keys::alt_q},
  };
  for (auto &typing : typed) {
    dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_machine).type(typing));
    ASSERT_TRUE(ran(run)) << typing.size() << " keys";
    expect_user_screen_back(run.report);
    for (int n = 0; n < 256; ++n) {
      uint8_t want[3] = {0, 0, 0};
      if (n < 64) ega_entry(n, want);
      ASSERT_EQ(0, memcmp(&run.report.after.dac[3 * n], want, 3))
          << "entry " << n << ", " << typing.size() << " keys";
    }
  }
}

// Attribute 3's row is screen row 5; its R button is columns 6-8 and its G
// button 10-12. A left click raises, a right click lowers, each by step 1.
TEST_F(dos_editor, clicks_on_the_table_change_the_dac_entry) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .mouse_at(1, 7, 5, 1)
                            .mouse_at(3, 7, 5, 0)
                            .mouse_at(5, 11, 5, 2)
                            .mouse_at(7, 11, 5, 0)
                            .key_at(9, keys::alt_q));
  ASSERT_TRUE(ran(run));
  expect_dac_moved(run.report, 3, 1, -1);
  expect_user_screen_back(run.report);
  EXPECT_EQ(run.report.resets, 2) << "a reset at start-up and one at shutdown";
  EXPECT_LT(run.report.cursor_level, 0) << "the mouse cursor is still shown";
}

// Clicks faster than the polls, which the driver's state never shows
// down: its counts of presses and releases still make each one a click.
TEST_F(dos_editor, clicks_between_two_polls_are_not_lost) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .click_at(2, 7, 5, 1)
                            .click_at(6, 11, 5, 2)
                            .key_at(9, keys::alt_q));
  ASSERT_TRUE(ran(run));
  expect_dac_moved(run.report, 3, 1, -1);
  expect_user_screen_back(run.report);
}

// A driver with a wheel reports its notches, once asked, beside the
// buttons: two up on R of attribute 3 raise it twice, one down on G lowers
// it, as the clicks they stand for would.
TEST_F(dos_editor, a_drivers_wheel_steps_the_table) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .wheel_at(2, 7, 5, -2)
                            .wheel_at(4, 11, 5, 1)
                            .key_at(6, keys::alt_q));
  ASSERT_TRUE(ran(run));
  expect_dac_moved(run.report, 3, 2, -1);
  expect_user_screen_back(run.report);
}

// Ctrl-Z and Ctrl-Y come through the real keyboard BIOS as undo and redo:
// both clicks undone, then the first made again.
TEST_F(dos_editor, ctrl_z_undoes_and_ctrl_y_redoes_in_the_dac) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .mouse_at(1, 7, 5, 1)
                            .mouse_at(3, 7, 5, 0)
                            .mouse_at(5, 11, 5, 2)
                            .mouse_at(7, 11, 5, 0)
                            .key_at(9, keys::ctrl_z)
                            .key_at(10, keys::ctrl_z)
                            .key_at(11, keys::ctrl_y)
                            .key_at(12, keys::alt_q));
  ASSERT_TRUE(ran(run));
  expect_dac_moved(run.report, 3, 1, 0);
  EXPECT_EQ(run.report.exit_status, 0);
}

// With no mouse driver the editor runs by keyboard. The focus starts on
// attribute 0's number: three rows down is attribute 3, one right its R
// button (Enter raises it), one more its G button (- lowers it).
TEST_F(dos_editor, without_a_mouse_the_keys_edit_a_colour) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_none)
                            .type({keys::down, keys::down, keys::down, keys::right, keys::enter,
                                   keys::right, keys::minus, keys::alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.err, "");
  expect_dac_moved(run.report, 3, 1, -1);
  expect_user_screen_back(run.report);
}

// An EGA has no DAC: nothing may be touched there.
TEST(dos_ega, the_editor_does_not_start) {
  SKIP_WITHOUT_DOS();
  dos_machine ega("ega");
  dos_run run = ega.run(dos_script("HUEM.COM", "", run_mouse_machine).type({keys::alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.err, dos_banner() + dos_text("Sorry, HUEM requires a VGA system\n"));
  expect_user_screen_back(run.report);
}

}  // namespace

namespace {

// With the error stream on the console, a message must still be on the
// screen once the program has ended: written under the start-up box, the
// screen's restore would paint it over. The runner leaves the cursor at
// the start of row 18; the banner fills row 18 without wrapping past it.
struct message_case {
  const char *what;
  const char *machine;
  run_mouse mouse;
  bool starved;
  bool banner;
  const char *message;
};

TEST(dos_messages, stay_on_the_screen_after_the_end) {
  SKIP_WITHOUT_DOS();
  const message_case cases[] = {
      {"no VGA", "ega", run_mouse_machine, false, true, "Sorry, HUEM requires a VGA system"},
      {"too little memory", "svga_s3", run_mouse_machine, true, false,
       "Not enough memory to run this program"},
  };
  std::string banner = dos_banner();
  banner.resize(banner.size() - 2);
  for (const message_case &c : cases) {
    dos_machine dos(c.machine);
    dos_script script("HUEM.COM", "", c.mouse);
    script.errors_on_screen().type({keys::alt_q});
    if (c.starved) script.leave_free_kib(loadable_but_starved_kib());
    dos_run run = dos.run(script);
    ASSERT_TRUE(ran(run)) << c.what;
    EXPECT_EQ(run.report.exit_status, 1) << c.what;
    const uint8_t *screen = run.report.after.screen;
    int row = 18;
    if (c.banner) {
      EXPECT_EQ(screen_text(screen, row++, 0, banner.size()), banner) << c.what;
    }
    EXPECT_EQ(screen_text(screen, row++, 0, strlen(c.message)), c.message) << c.what;
    EXPECT_EQ(run.report.after.cursor_row, row) << c.what;
    EXPECT_EQ(run.report.after.cursor_col, 0) << c.what;
    EXPECT_TRUE(same_dac(run.report.before, run.report.after)) << c.what;
  }
}

// Only 80x25 colour text on page 0 is drawn on; anywhere else HUEM says so
// and touches nothing, the screen in that mode included.
TEST_F(dos_editor, other_video_modes_are_refused) {
  for (uint16_t mode : {0x01, 0x07}) {
    dos_run run = dos.run(
        dos_script("HUEM.COM", "", run_mouse_machine).in_video_mode(mode).type({keys::alt_q}));
    ASSERT_TRUE(ran(run)) << "mode " << mode;
    EXPECT_EQ(run.report.exit_status, 1) << "mode " << mode;
    EXPECT_EQ(run.err, dos_banner() +
                           dos_text("Sorry, HUEM runs in 80x25 colour text only: try MODE CO80\n"))
        << "mode " << mode;
    expect_user_screen_back(run.report);
    EXPECT_TRUE(same_dac(run.report.before, run.report.after)) << "mode " << mode;
  }
}

// MOUSE0.COM stays resident and answers a reset with AX=FFFFh, BX=0: a
// mouse with other than two buttons.
TEST_F(dos_editor, a_driver_answering_bx_0_is_a_mouse) {
  dos_run run = dos.run(
      dos_script("HUEM.COM", "", run_mouse_machine).after_command("MOUSE0").type({keys::alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.err, "");
  expect_user_screen_back(run.report);
}

// Raised as DOS raises them from the keyboard check of a pass of the loop:
// a break that DOS's own handler would end the program on, and a critical
// error that DOS's would ask about over the editor.
TEST_F(dos_editor, breaks_are_ignored_and_critical_errors_fail) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .break_at(3)
                            .critical_error_at(4)
                            .break_at(5)
                            .key_at(7, keys::alt_q));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.report.break_handler, run.report.program_psp) << "HUEM's own handler";
  EXPECT_EQ(run.report.breaks_survived, 2);
  EXPECT_EQ(run.report.critical_answer, 3) << "Fail";
  EXPECT_EQ(run.report.critical_handler, run.report.program_psp) << "HUEM's own handler";
  expect_user_screen_back(run.report);
}

// Ctrl-C is a key like any other here, and does nothing; the help screen
// says what holds on DOS, where there are no terminal colours.
TEST_F(dos_editor, ctrl_c_does_nothing_and_help_speaks_of_dos) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .key_at(1, keys::ctrl_c)
                            .key_at(3, keys::alt_h)
                            .snapshot_at(20)
                            .key_at(21, keys::esc)
                            .key_at(40, keys::alt_q));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  const uint8_t *page = run.report.during;
  EXPECT_EQ(screen_text(page, 16, 0, 36), "\263 HUEM LOAD file sets the colours  \263");
  EXPECT_EQ(screen_text(page, 17, 0, 36), "\263 from DOS or a batch file.        \263");
  EXPECT_EQ(screen_text(page, 18, 7, 64),
            " PANIC: F10 or Alt-P restores the VGA's own colours, at any time");
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(screen_text(page, row, 0, 80).find("terminal"), std::string::npos) << row;
  expect_user_screen_back(run.report);
}

// Keys come from the BIOS, so the check for one asks the BIOS too. DOS's
// check would answer for a redirected standard input instead, and would
// write "^C" over the editor on Ctrl-C: none may reach DOS.
TEST_F(dos_editor, the_key_check_does_not_go_through_dos) {
  dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                            .mouse_at(1, 7, 5, 1)
                            .mouse_at(3, 7, 5, 0)
                            .key_at(5, keys::alt_q));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_GE(run.report.polls, 5);
  EXPECT_EQ(run.report.dos_status_calls, 0);
}

// CON would wait for a typed line and echo it over the table: a device is
// no palette file, with or without the .pal that a failed name is retried
// with.
TEST_F(dos_editor, loading_a_device_cannot_open_it) {
  for (std::string name : {"CON", "con.pal"}) {
    uint16_t after_name = (uint16_t)(2 + name.size());
    dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                              .key_at(1, keys::alt_l)
                              .type_at(2, name)
                              .key_at(after_name, keys::enter)
                              .snapshot_at((uint16_t)(after_name + 100))
                              .key_at((uint16_t)(after_name + 101), keys::alt_q));
    ASSERT_TRUE(ran(run)) << name;
    EXPECT_EQ(message_field(run.report.during), "Can't open file") << name;
    EXPECT_TRUE(same_dac(run.report.before, run.report.after)) << name;
  }
}

}  // namespace
