/*
 * Runs huem_main in this process on different argument lists and checks its status, its error
 * output and the emulated DAC. Each run switches the call log on before the program starts, and
 * expect_dac_untouched reads that log afterwards, so it has to follow a run. Wrong lists must end
 * in the usage line, and failed loads must quote the name as it was given.
 */
#include "control/command_line.h"

#include <string.h>

#include <string>
#include <vector>

#include "control/entry.h"
#include "palette/palette_store.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

const std::string banner =
    "HUEM 1.00 colour palette editor for VGA text mode; free software, MIT licence\n";
const std::string usage = "usage: huem [LOAD filespec]\n";

class command_line : public power_on_test {
 protected:
  struct outcome {
    int status;
    std::string err;
  };
  outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), "huem");
    std::vector<char *> argv;
    // The pointers lead into the strings of args, which must not change from here on. The closing
    // null is not counted in argc.
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pc.set_call_log(true);
    testing::internal::CaptureStderr();
    int status = huem_main((int)args.size(), argv.data());
    return {status, testing::internal::GetCapturedStderr()};
  }
  void expect_dac_untouched() {
    for (auto &c : pc.calls()) EXPECT_NE(c.number, 0x10) << "video BIOS called";
  }
  temp_dir dir;
};

TEST_F(command_line, wrong_argument_lists_give_the_usage_line) {
  std::vector<std::vector<std::string>> cases = {
      {"LOAD"}, {"?"}, {"LOAD", "a", "b"}, {"LOADX", "a"}, {"LOA", "a"}, {"", "a"}, {"L0AD", "a"},
  };
  for (auto &args : cases) {
    outcome o = run(args);
    EXPECT_EQ(o.status, 1) << args[0];
    EXPECT_EQ(o.err, banner + usage) << args[0];
    expect_dac_untouched();
  }
}

TEST_F(command_line, load_in_any_letter_case_sets_all_256_entries_silently) {
  uint8_t table[dac_bytes];
  // Falls from 63 to 0 and starts again at 63 when k is 64.
  for (int k = 0; k < dac_bytes; ++k) table[k] = (uint8_t)(63 - k % 64);
  dir.write("dusk.pal", palette_bytes(table));
  for (const char *word : {"LOAD", "load", "Load", "lOaD"}) {
    power_on();
    // Only dusk.pal exists, so each load also goes through the retry with .pal.
    outcome o = run({word, dir.path("dusk")});
    EXPECT_EQ(o.status, 0) << word;
    EXPECT_EQ(o.err, "") << word;
    EXPECT_EQ(0, memcmp(pc.dac(), table, dac_bytes)) << word;
    for (auto &c : pc.calls()) EXPECT_NE(c.in.ax, 0x1009) << "palette registers read";
  }
}

TEST_F(command_line, failed_loads_name_the_file_as_typed) {
  dir.write("short", {'H', 'U', 'E'});
  // Nine bytes of signature and two of the table: this gets past the signature check and fails in
  // the table, while the three bytes of "short" fail the check itself.
  std::vector<uint8_t> truncated = {'H', 'U', 'E', 'M', 'A', 'P', '1', '0', '0', 1, 2};
  dir.write("truncated", truncated);
  struct {
    std::string name, message;
  } cases[] = {
      {dir.path("nothing"), "can't open file " + dir.path("nothing") + "\n"},
      {dir.path("short"), dir.path("short") + " is not a HUEM file\n"},
      {dir.path("truncated"), "error reading file " + dir.path("truncated") + "\n"},
  };
  for (auto &c : cases) {
    outcome o = run({"LOAD", c.name});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, banner + "error:" + c.message);
    expect_dac_untouched();
  }
}

}  // namespace
