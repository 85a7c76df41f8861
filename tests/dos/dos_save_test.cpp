// Saving from the editor on DOS: the dialog typed into, then the file the
// DOS runtime writes, replaces or refuses, and the message the user reads.
#include <ctype.h>
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "dos/fat_floppy.h"
#include "support/full_tmpfs.h"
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

// Alt-S, the name of a file that is there, Enter, Y to the question
// whether to replace it; a look at the screen, then Alt-Q. `mount` is a
// DOS command line run first.
dos_run save_over(const dos_machine &dos, const std::string &name, const std::string &mount) {
  uint16_t enter = (uint16_t)(2 + name.size());
  return dos.run(dos_script("HUEM.COM", "", run_mouse_scripted)
                     .after_command(mount)
                     .key_at(1, keys::alt_s)
                     .type_at(2, name)
                     .key_at(enter, keys::enter)
                     .key_at((uint16_t)(enter + 28), dos_key_char('y'))
                     .snapshot_at((uint16_t)(enter + 228))
                     .key_at((uint16_t)(enter + 229), keys::alt_q));
}

const char disk_full[] = "Not saved: disk full";

// Drive A: a floppy with OLD.PAL (ten clusters) and a file that takes all
// the room but `left` clusters; the new palette file needs two. On a full
// disk DOS writes what fits and says how much, with no error.
TEST_F(dos_save, a_full_floppy_fails_the_save_and_keeps_the_old_file) {
  const std::vector<uint8_t> old_file(5000, 'x');
  for (int left : {0, 1, 2}) {
    fat_floppy floppy;
    floppy.put("OLD.PAL", old_file);
    floppy.fill_leaving(left);
    dos.put("FLOPPY.IMG", floppy.bytes());
    dos_run run =
        save_over(dos, "A:\\OLD.PAL", "imgmount a " + dos.host_path("FLOPPY.IMG") + " -t floppy");
    ASSERT_TRUE(ran(run)) << left;
    bool fits = left == 2;
    EXPECT_EQ(message(run.report), fits ? "File saved OK" : disk_full) << left;
    std::map<std::string, std::vector<uint8_t>> files = fat_floppy::files(dos.get("FLOPPY.IMG"));
    std::vector<std::string> names;
    for (const auto &f : files) names.push_back(f.first);
    EXPECT_EQ(names, (std::vector<std::string>{"FILLER.BIN", "OLD.PAL"})) << left;
    EXPECT_EQ(files["OLD.PAL"], fits ? palette_bytes(run.report.before.dac) : old_file)
        << left << " clusters left: OLD.PAL has " << files["OLD.PAL"].size() << " bytes";
  }
}

// Drive D: a folder of the host on a full disk. DOSBox says it wrote every
// byte and loses them when it hands them to the host: only the file's
// length tells, before OLD.PAL is given up for it.
TEST_F(dos_save, a_full_host_disk_fails_the_save_and_keeps_the_old_file) {
  temp_dir host;
  full_tmpfs disk(host, "d");
  if (!disk.mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here (it needs root)";
  const std::vector<uint8_t> old_file(5000, 'x');
  host.write("d/OLD.PAL", old_file);
  disk.fill();
  dos_run run = save_over(dos, "D:\\OLD.PAL", "mount d " + host.path("d"));
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(message(run.report), disk_full);
  EXPECT_EQ(host.read("d/OLD.PAL"), old_file) << host.read("d/OLD.PAL").size() << " bytes";
  EXPECT_EQ(host.names("d"), (std::vector<std::string>{"OLD.PAL", "filler"}));
}

// How many cells of the two screens differ, the message field left out.
int cells_changed(const run_report &a, const run_report &b) {
  int changed = 0;
  for (int cell = 0; cell < 2000; ++cell) {
    bool message_field = cell / 80 == 8 && cell % 80 >= 47 && cell % 80 < 78;
    changed += !message_field && memcmp(&a.during[2 * cell], &b.during[2 * cell], 2) != 0;
  }
  return changed;
}

// A device is a name in every folder, whatever the extension: "CON.PAL"
// is the screen the editor is on. The save refuses it and writes nothing
// anywhere, and the screen is as a save refused for any other reason
// leaves it (a folder's). AUX, CLOCK$ and the COM ports are no devices in
// this DOSBox: a save there makes a file.
TEST_F(dos_save, refuses_a_device_and_leaves_the_screen_alone) {
  mkdir(dos.host_path("SUB").c_str(), 0777);
  dos_run folder = save_as(dos, "SUB");
  ASSERT_TRUE(ran(folder));
  ASSERT_EQ(message(folder.report), "Can't open file");
  for (const char *name :
       {"CON", "con", "CON.PAL", "SUB\\CON", "C:\\SUB\\CON.TXT", "PRN", "LPT1", "NUL", "NUL.PAL"}) {
    dos_run run = save_as(dos, name);
    ASSERT_TRUE(ran(run)) << name;
    EXPECT_EQ(message(run.report), "Not saved: name is a device") << name;
    EXPECT_EQ(cells_changed(run.report, folder.report), 0) << name;
    std::string on_host = name;
    if (on_host.rfind("C:\\", 0) == 0) on_host.erase(0, 3);
    for (char &c : on_host) c = c == '\\' ? '/' : (char)toupper((unsigned char)c);
    EXPECT_FALSE(dos.has(on_host)) << name;
  }
  EXPECT_FALSE(dos.has("HUEM00.TMP"));
  EXPECT_FALSE(dos.has("SUB/HUEM00.TMP"));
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
