// `huem LOAD name` with names and files a user should not give, but can:
// each ends with the status and message of its result, quickly, and leaves
// the machine alone unless the file loaded.
#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "control/banner.h"
#include "control/entry.h"
#include "palette/palette_store.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

// What a child reports beyond huem's own status of 0 or 1.
const int changed_on_failure = 90;
const int screen_touched = 91;
const int wrong_table = 92;
// alarm() ends a hung child by SIGALRM, told here as a shell would tell it: 128 plus the signal's
// number, so 142 where SIGALRM is 14.
const int hung = 128 + SIGALRM;

struct outcome {
  int status;
  std::string err;
};

class load_names : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    // Every value stays in the DAC's six-bit range, 0 to 63: 5, 16, 27, and at k = 6, 71 wraps to
    // 7. As 11 is odd, any 64 in a row differ, so a table shifted by a byte shows.
    for (int k = 0; k < dac_bytes; ++k) table[k] = (uint8_t)((k * 11 + 5) % 64);
    testing::internal::CaptureStderr();
    print_banner();
    banner = testing::internal::GetCapturedStderr();
  }

  // Runs `huem LOAD name` from the test's folder in a child, so that a load
  // that waits for ever fails the test instead of stopping the suite.
  outcome load(const std::string &name, bool unprivileged = false) {
    std::string err_file = dir.path("stderr");
    // A test may load several times: text from the load before must not be taken for this one's.
    unlink(err_file.c_str());
    std::string root = dir.root();
    int status = run_in_child(
        [&]() {
          // 99 is no status that a test expects, so a child that could not set up its folder or
          // stderr fails the comparison.
          if (chdir(root.c_str()) != 0 || !freopen(err_file.c_str(), "w", stderr)) return 99;
          alarm(10);
          power_on();
          std::vector<uint8_t> dac(pc.dac(), pc.dac() + dac_bytes);
          std::vector<uint8_t> page(pc.page(), pc.page() + emu::page_bytes);
          pc.set_call_log(true);
          std::string typed = name;
          char program[] = "huem", keyword[] = "LOAD";
          char *argv[] = {program, keyword, typed.data(), nullptr};
          int result = huem_main(3, argv);
          fflush(stderr);
          if (memcmp(pc.page(), page.data(), page.size()) != 0 || pc.cursor_col() != 0 ||
              pc.cursor_row() != 0)
            return screen_touched;
          if (result == 0) return memcmp(pc.dac(), table, dac_bytes) == 0 ? 0 : wrong_table;
          // A failed load may not even have called the video BIOS, INT 10h: writing back the same
          // colours would pass the comparison below but not this one.
          for (const emu::call_record &c : pc.calls())
            if (c.number == 0x10) return changed_on_failure;
          if (memcmp(pc.dac(), dac.data(), dac.size()) != 0) return changed_on_failure;
          for (int k = 0; k < dac_bytes; ++k)
            if (work_dac[k] != 0) return changed_on_failure;
          return result;
        },
        unprivileged);
    std::vector<uint8_t> err = dir.read("stderr");
    return {status, std::string(err.begin(), err.end())};
  }

  std::string error(const std::string &message) { return banner + "error:" + message; }
  void write_good(const std::string &name) { dir.write(name, palette_bytes(table)); }
  // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper: the test
  // goes on.
  void make_fifo(const std::string &name) {
    ASSERT_EQ(mkfifo(dir.path(name).c_str(), 0666), 0) << name;
  }

  temp_dir dir;
  uint8_t table[dac_bytes];
  std::string banner;
};

TEST_F(load_names, odd_names_are_taken_as_typed) {
  write_good("du\nsk");
  write_good("dusk");
  std::string too_long(5000, 'n');
  // Names the file system refuses, though each part of the path exists.
  std::string dotted;
  while (dotted.size() < 4200) dotted += "./";
  // 2100 times "./" and then dusk make 4204 bytes that lead to the good file written above, so
  // only the length can be the reason for the refusal.
  dotted += "dusk";
  ASSERT_EQ(mkdir(dir.path("folder").c_str(), 0755), 0);
  ASSERT_EQ(symlink("nowhere", dir.path("dangling").c_str()), 0);
  ASSERT_EQ(symlink("loop", dir.path("loop").c_str()), 0);
  struct {
    const char *what;
    std::string name;
    int status;
    std::string err;
  } cases[] = {
      {"empty", "", 1, error("can't open file \n")},
      {"over 4096 bytes", too_long, 1, error("can't open file " + too_long + "\n")},
      {"a path over 4096 bytes to a good file", dotted, 1,
       error("can't open file " + dotted + "\n")},
      // The name told as it is would split the message: its line end shows.
      {"a newline, no such file", "da\nwn", 1, error("can't open file da\\x0awn\n")},
      {"a newline, a good file", "du\nsk", 0, ""},
      {"a folder", "folder", 1, error("can't open file folder\n")},
      {"a folder with a slash", "folder/", 1, error("can't open file folder/\n")},
      {"a dangling link", "dangling", 1, error("can't open file dangling\n")},
      {"a link to itself", "loop", 1, error("can't open file loop\n")},
  };
  for (auto &c : cases) {
    outcome o = load(c.name);
    EXPECT_EQ(o.status, c.status) << c.what;
    EXPECT_EQ(o.err, c.err) << c.what;
  }
}

// Opening a pipe to read waits until something opens it to write, and nothing here does. pipe has
// no .pal beside it; tube exists only as tube.pal, so the retry meets the pipe, yet the message
// keeps the typed name; reed is a pipe whose retry name is a good file.
TEST_F(load_names, named_pipes_are_not_opened) {
  make_fifo("pipe");
  make_fifo("tube.pal");
  make_fifo("reed");
  write_good("reed.pal");
  outcome o = load("pipe");
  // Stops at the first hang, rather than spend ten seconds on each load that follows.
  ASSERT_NE(o.status, hung) << "the load waited for a writer";
  EXPECT_EQ(o.status, 1) << "a pipe with no writer";
  EXPECT_EQ(o.err, error("can't open file pipe\n"));
  o = load("tube");
  EXPECT_EQ(o.status, 1) << "a pipe as the retry name";
  EXPECT_EQ(o.err, error("can't open file tube\n"));
  o = load("reed");
  EXPECT_EQ(o.status, 0) << "a pipe is passed over for the retry name";
  EXPECT_EQ(o.err, "");
}

// /dev/null ends at once and /dev/zero never does, yet neither gives the signature: the load must
// refuse both without waiting for an end.
TEST_F(load_names, devices_are_read_like_files) {
  for (const char *device : {"/dev/null", "/dev/zero"}) {
    if (access(device, R_OK) != 0) continue;
    outcome o = load(device);
    EXPECT_EQ(o.status, 1) << device;
    EXPECT_EQ(o.err, error(std::string(device) + " is not a HUEM file\n"));
  }
}

// Mode 0 does not keep root from reading, so these loads ask for an unprivileged child; otherwise
// a suite run as root would load the locked file.
TEST_F(load_names, unreadable_files_cannot_be_opened) {
  write_good("locked");
  chmod(dir.path("locked").c_str(), 0);
  write_good("sealed");
  chmod(dir.path("sealed").c_str(), 0);
  write_good("sealed.pal");
  outcome o = load("locked", true);
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, error("can't open file locked\n"));
  o = load("sealed", true);
  EXPECT_EQ(o.status, 0) << "the retry name is readable";
  EXPECT_EQ(o.err, "");
}

}  // namespace
