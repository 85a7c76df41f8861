// Saving from the editor on DOS: the dialog typed into, then the file the
// DOS runtime writes, replaces or refuses, and the message the user reads.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "support/temp_dir.h"

namespace {

// Alt-S at the first poll, the name a key a poll, Enter; a look at the
// screen once the save is surely over, then Alt-Q.
dos_run save_as(const dos_machine &dos, const std::string &name) {
  uint16_t after_name = (uint16_t)(2 + name.size());
  return dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                     .key_at(1, keys::alt_s)
                     .type_at(2, name)
                     .key_at(after_name, keys::enter)
                     .snapshot_at((uint16_t)(after_name + 200))
                     .key_at((uint16_t)(after_name + 201), keys::alt_q));
}

std::string message(const run_report &r) {
  return message_field(r.during);
}

class dos_save : public ::testing::Test {
 protected:
  void SetUp() override { SKIP_WITHOUT_DOS(); }
  dos_machine dos;
};

TEST_F(dos_save, writes_the_palette_to_a_new_file) {
  dos_run run = save_as(dos, "OUT.PAL");
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(message(run.report), "File saved OK");
  EXPECT_EQ(dos.get("OUT.PAL"), palette_bytes(run.report.before.dac));
  EXPECT_FALSE(dos.has("HUEM00.TMP"));
  expect_user_screen_back(run.report);
}

// A file by that name is found through DOS and asked about (the question
// itself is the emulated PC's to show): Y replaces
// it (DOS renames onto no existing name, so the old file goes first, and
// only once the new one is complete); N keeps it and says so. The name
// is typed with a letter too many, taken out with Home and Delete.
TEST_F(dos_save, asks_before_replacing_an_existing_file) {
  const std::vector<uint8_t> old_file(5000, 'x');
  for (char answer : {'y', 'n'}) {
    dos.put("OUT.PAL", old_file);
    dos_run run = dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                              .key_at(1, keys::alt_s)
                              .type_at(2, "xout.pal")
                              .key_at(10, keys::home)
                              .key_at(11, keys::del)
                              .key_at(12, keys::enter)
                              .key_at(40, dos_key_char(answer))
                              .snapshot_at(240)
                              .key_at(241, keys::alt_q));
    ASSERT_TRUE(ran(run)) << answer;
    EXPECT_FALSE(dos.has("XOUT.PAL"));
    if (answer == 'y') {
      EXPECT_EQ(message(run.report), "File saved OK");
      EXPECT_EQ(dos.get("OUT.PAL"), palette_bytes(run.report.before.dac));
    } else {
      EXPECT_EQ(message(run.report), "Not saved, old file kept");
      EXPECT_EQ(dos.get("OUT.PAL"), old_file);
    }
    EXPECT_FALSE(dos.has("HUEM00.TMP"));
  }
}

// With no mouse at all, a colour is edited, a second edit undone, and the
// palette saved, all by keys typed ahead (with no driver the run's clock
// has no mouse polls to count): three Downs and a Right put the focus on
// attribute 3's R, Enter raises it twice, Ctrl-Z takes the second back.
TEST_F(dos_save, without_a_mouse_an_edit_is_undone_and_saved_by_keys) {
  dos_run run =
      dos.run(dos_script("HUEM.COM", "", run_mouse_none)
                  .type({keys::down, keys::down, keys::down, keys::right, keys::enter, keys::enter,
                         keys::ctrl_z, keys::alt_s, dos_key_char('K'), keys::enter, keys::alt_q}));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  expect_dac_moved(run.report, 3, 1, 0);
  EXPECT_EQ(dos.get("K"), palette_bytes(run.report.after.dac));
  expect_user_screen_back(run.report);
}

// A name already taken by someone's file is stepped over.
TEST_F(dos_save, steps_over_a_taken_temporary_name) {
  dos.put("HUEM00.TMP", {'k', 'e', 'e', 'p'});
  dos_run run = save_as(dos, "OUT.PAL");
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(message(run.report), "File saved OK");
  EXPECT_EQ(dos.get("OUT.PAL"), palette_bytes(run.report.before.dac));
  EXPECT_EQ(dos.get("HUEM00.TMP"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
  EXPECT_FALSE(dos.has("HUEM01.TMP"));
}

// A device is written as it is: no file by its name, no file beside it.
TEST_F(dos_save, writes_to_a_device_in_place) {
  dos_run run = save_as(dos, "NUL");
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(message(run.report), "File saved OK");
  EXPECT_FALSE(dos.has("NUL"));
  EXPECT_FALSE(dos.has("HUEM00.TMP"));
}

TEST_F(dos_save, refuses_a_folder_and_a_missing_one) {
  mkdir(dos.host_path("SUB").c_str(), 0777);
  for (const char *name : {"SUB", "NOWHERE\\OUT.PAL"}) {
    dos_run run = save_as(dos, name);
    ASSERT_TRUE(ran(run)) << name;
    EXPECT_EQ(message(run.report), "Can't open file") << name;
  }
  EXPECT_FALSE(dos.has("HUEM00.TMP"));
  EXPECT_TRUE(dos.has("SUB"));
}

}  // namespace
