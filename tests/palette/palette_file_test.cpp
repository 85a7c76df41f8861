/*
 * Checks loading and saving of palette files against an emulated machine and a temporary folder. A
 * palette file is nine signature bytes followed by 768 level bytes, three for each of the 256 DAC
 * entries. The fixture holds two different tables: one goes into the files, the other fills the
 * working palette and the DAC beforehand, so each test can tell a completed load from a refused
 * one. Failing saves are judged by their result code and by what is left in the folder.
 */
#include "palette/palette_file.h"

#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "palette/palette_store.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

// The working palette and the machine's DAC are compared separately, because a load has to change
// both or neither.
class palette_file : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    // The remainder keeps each byte in the valid range 0 to 63, and the step of 7 makes neighbours
    // differ (3, 10, 17 and so on), so shifted or swapped bytes show.
    for (int k = 0; k < dac_bytes; ++k) table[k] = (uint8_t)((k * 7 + 3) % 64);
    // Something to be left untouched by a failed load.
    for (int k = 0; k < dac_bytes; ++k) work_dac[k] = (uint8_t)(k % 5);
    // Puts the same levels in the hardware, so that one copy in before serves for both
    // comparisons.
    write_all_dac(work_dac);
    memcpy(before, work_dac, dac_bytes);
  }
  void expect_unchanged() {
    EXPECT_EQ(0, memcmp(work_dac, before, dac_bytes));
    EXPECT_EQ(0, memcmp(pc.dac(), before, dac_bytes));
  }
  void expect_loaded() {
    EXPECT_EQ(0, memcmp(work_dac, table, dac_bytes));
    EXPECT_EQ(0, memcmp(pc.dac(), table, dac_bytes));
  }
  std::vector<uint8_t> file() { return palette_bytes(table); }
  uint16_t load(const std::string &name) { return load_palette_file(dir.path(name).c_str()); }
  uint16_t save(const std::string &name) { return save_palette_file(dir.path(name).c_str()); }

  temp_dir dir;
  uint8_t table[dac_bytes];
  uint8_t before[dac_bytes];
};

// The signature is judged before the length: 8 bytes cannot hold it and are no palette, while 9
// bytes hold it and then run out of levels, which is a read error. Bytes past 777 are ignored,
// even the 200 that would be too high for a level.
TEST_F(palette_file, load_results_by_content) {
  auto exact = file();
  auto longer = file();
  longer.insert(longer.end(), {1, 2, 3, 200});
  auto short_table = file();
  short_table.pop_back();
  auto lower = file();
  lower[0] = 'h';
  auto level_64 = file();
  level_64[9 + 500] = 64;
  auto last_signature_byte = file();
  last_signature_byte[8] = '1';
  // One after the other, so a last level left over from the file before
  // shows.
  auto last_level = [&](uint8_t level) {
    auto bytes = file();
    bytes.back() = level;
    return bytes;
  };
  struct {
    const char *what;
    std::vector<uint8_t> bytes;
    uint16_t result;
  } cases[] = {
      {"777 bytes", exact, load_ok},
      {"extra bytes after 777", longer, load_ok},
      {"776 bytes", short_table, load_read_error},
      {"8 bytes", std::vector<uint8_t>(exact.begin(), exact.begin() + 8), load_not_palette},
      {"9 bytes", std::vector<uint8_t>(exact.begin(), exact.begin() + 9), load_read_error},
      {"empty", {}, load_not_palette},
      {"signature in another case", lower, load_not_palette},
      {"a level above 63", level_64, load_not_palette},
      {"last signature byte wrong", last_signature_byte, load_not_palette},
      {"last level 63", last_level(63), load_ok},
      {"last level 0", last_level(0), load_ok},
      {"last level 64", last_level(64), load_not_palette},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.what);
    // An earlier case that loaded has changed the DAC and the working palette, so both are put
    // back before each file is tried.
    power_on();
    write_all_dac(before);
    memcpy(work_dac, before, dac_bytes);
    dir.write("p", c.bytes);
    EXPECT_EQ(load("p"), c.result);
    if (c.result == load_ok) {
      // Levels start at offset 9, straight after the signature.
      EXPECT_EQ(0, memcmp(work_dac, c.bytes.data() + 9, dac_bytes));
      EXPECT_EQ(0, memcmp(pc.dac(), c.bytes.data() + 9, dac_bytes));
    } else {
      expect_unchanged();
    }
  }
}

// Function 0x1012 sets a block of DAC registers, with the count in CX. Exactly one logged call
// means that the palette registers were not written as well.
TEST_F(palette_file, load_writes_all_entries_in_one_block_without_palette_registers) {
  dir.write("p", file());
  pc.set_call_log(true);
  ASSERT_EQ(load("p"), load_ok);
  ASSERT_EQ(pc.calls().size(), 1u);
  EXPECT_EQ(pc.calls()[0].in.ax, 0x1012);
  EXPECT_EQ(pc.calls()[0].in.cx, 256);
}

// The name is tried as typed first, and only if that cannot be opened is .pal added. The first
// level, 3 in one file and 1 in the other, tells which was read.
TEST_F(palette_file, retry_name_order) {
  auto other = file();
  other[9] = 1;  // tells the two files apart
  dir.write("dusk", file());
  dir.write("dusk.pal", other);
  ASSERT_EQ(load("dusk"), load_ok);
  EXPECT_EQ(work_dac[0], table[0]);  // the name as typed wins

  dir.write("dawn.pal", file());
  EXPECT_EQ(load("dawn"), load_ok);
  expect_loaded();

  EXPECT_EQ(load("noon.pal"), load_cannot_open);  // would need noon.pal.pal
  ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
  // A folder of that name does not count as a file, and there is no folder.pal to fall back on.
  EXPECT_EQ(load("folder"), load_cannot_open);
  // The extension is added even to a name that already ends in it, so this file makes the same
  // load succeed.
  dir.write("noon.pal.pal", file());
  EXPECT_EQ(load("noon.pal"), load_ok);
}

// The retry name is 204 characters before the folder is added, so a short fixed buffer would cut
// it and miss the file.
TEST_F(palette_file, a_long_name_gets_its_full_retry_name) {
  std::string stem(200, 'n');
  dir.write(stem + ".pal", file());
  EXPECT_EQ(load(stem), load_ok);
  expect_loaded();
  EXPECT_EQ(load(std::string(200, 'm')), load_cannot_open);
}

TEST_F(palette_file, save_then_load_reproduces_all_256_entries) {
  memcpy(work_dac, table, dac_bytes);
  ASSERT_EQ(save("dusk"), save_ok);
  EXPECT_EQ(dir.read("dusk"), file());
  EXPECT_EQ(dir.names(), std::vector<std::string>{"dusk"});  // no extension, no leftovers
  // Clears the working palette, so the levels compared below can only have come from the file.
  memset(work_dac, 0, dac_bytes);
  EXPECT_EQ(load("dusk"), load_ok);
  expect_loaded();
}

TEST_F(palette_file, save_replaces_an_existing_file_whole) {
  // The old file is longer than 777 bytes, so any tail left of it would show in the comparison.
  dir.write("dusk", std::vector<uint8_t>(2000, 0xAA));
  memcpy(work_dac, table, dac_bytes);
  ASSERT_EQ(save("dusk"), save_ok);
  EXPECT_EQ(dir.read("dusk"), file());
}

TEST_F(palette_file, save_through_a_link_replaces_the_file_it_points_to) {
  ASSERT_EQ(mkdir(dir.path("real").c_str(), 0755), 0);
  dir.write("real/dusk", {1, 2, 3});
  // A relative link target is resolved from the folder holding the link, so this points to
  // real/dusk inside the temporary folder.
  ASSERT_EQ(symlink("real/dusk", dir.path("dusk").c_str()), 0);
  memcpy(work_dac, table, dac_bytes);
  ASSERT_EQ(save("dusk"), save_ok);
  struct stat st;
  // lstat looks at the link itself, where stat would follow it. A save that put a new file in the
  // link's place would fail the check below.
  ASSERT_EQ(lstat(dir.path("dusk").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("real/dusk"), file());
}

TEST_F(palette_file, save_that_cannot_create_the_file_says_why) {
  ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
  dir.write("plain", {1});
  EXPECT_EQ(save("folder"), save_is_folder);
  EXPECT_EQ(save("missing/dusk"), save_no_folder);
  EXPECT_EQ(save("plain/dusk"), save_not_folder);
  EXPECT_EQ(save(std::string(300, 'n')), save_name_too_long);
  // Called directly, so that the name stays empty and no folder is put in front of it.
  EXPECT_EQ(save_palette_file(""), save_cannot_open);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"folder", "plain"}));
}

TEST_F(palette_file, failed_saves_keep_the_old_file_and_leave_no_temporary) {
  std::vector<uint8_t> old = {'o', 'l', 'd'};
  ASSERT_EQ(mkdir(dir.path("locked").c_str(), 0777), 0);
  dir.write("locked/dusk", old);
  // chmod sets the modes exactly, where those given at creation are cut down by the umask.
  chmod(dir.path("locked/dusk").c_str(), 0644);
  chmod(dir.path("locked").c_str(), 0555);
  dir.write("readonly", old);
  chmod(dir.path("readonly").c_str(), 0444);
  dir.write("full", old);
  chmod(dir.path("full").c_str(), 0666);

  std::string locked = dir.path("locked/dusk"), readonly = dir.path("readonly"),
              full = dir.path("full"), fresh = dir.path("locked/new");
  // Wraps a save to be run later in the child. The name is captured by value, so the closure does
  // not depend on the argument's lifetime.
  auto save_as = [](const std::string &name) {
    return [name] { return (int)save_palette_file(name.c_str()); };
  };
  EXPECT_EQ(run_in_child(save_as(locked), true), save_file_read_only) << "read-only folder";
  EXPECT_EQ(run_in_child(save_as(fresh), true), save_denied) << "new file, read-only folder";
  EXPECT_EQ(run_in_child(save_as(readonly), true), save_file_read_only) << "read-only file";
  // The limit of 100 is below the 777 bytes of a palette, so the save fails part way and the old
  // contents must survive.
  EXPECT_EQ(run_in_child(save_as(full), false, 100), save_too_large) << "over the size limit";

  // Removing anything from a folder needs write permission on it, so this is given back before the
  // test ends.
  chmod(dir.path("locked").c_str(), 0777);
  EXPECT_EQ(dir.read("locked/dusk"), old);
  EXPECT_EQ(dir.read("readonly"), old);
  EXPECT_EQ(dir.read("full"), old);
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"full", "locked", "readonly"}));
  EXPECT_EQ(dir.names("locked"), std::vector<std::string>{"dusk"});
}

// Saves side by side in one folder, each to a file of its own, as fast
// as they go: none takes the name another is about to use, and none gives
// up when a name it saw taken is gone the next moment. (huem import's
// loops show the same, slower: tests/terminal/import_save_test.cpp.)
TEST_F(palette_file, parallel_saves_in_one_folder_all_succeed) {
  const int loops = 8, saves = 500;
  std::vector<pid_t> children;
  for (int n = 0; n < loops; ++n) {
    std::string out = dir.path("out" + std::to_string(n) + ".pal");
    children.push_back(fork());
    if (children.back() == 0) {
      // A child that hangs is ended by the alarm signal. It then has no exit status, and the
      // parent counts all 500 of its saves as failed.
      alarm(60);
      int failed = 0;
      for (int k = 0; k < saves; ++k) failed += save_palette_file(out.c_str()) != save_ok;
      // An exit status keeps eight bits, so 256 failures would read as 0 without the cap. _exit
      // also skips the parent's exit handlers and destructors, which the child must not run.
      _exit(failed > 255 ? 255 : failed);
    }
  }
  int failed = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed += WIFEXITED(status) ? WEXITSTATUS(status) : saves;
  }
  EXPECT_EQ(failed, 0) << failed << " of " << loops * saves << " saves failed";
  EXPECT_EQ(dir.names().size(), (size_t)loops) << "temporaries left behind";
}

// On Linux, writes to /dev/full fail with the no-space error though opening it works, so this
// reaches the failure without filling a disk.
TEST_F(palette_file, save_to_a_full_device_says_the_disk_is_full) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  EXPECT_EQ(save_palette_file("/dev/full"), save_no_space);
}

}  // namespace
