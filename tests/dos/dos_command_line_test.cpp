// HUEM.COM LOAD on DOS: what reaches the DAC and the error stream, and the
// exit status that a batch file sees.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>

#include <ostream>
#include <string>
#include <vector>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "support/temp_dir.h"

namespace {

class dos_command_line : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DOS();
    // Six-bit values, as the DAC holds them: 1, 6, 11, and at k = 13, 66 wraps to 2.
    for (int k = 0; k < 768; ++k) table[k] = (uint8_t)((k * 5 + 1) % 64);
  }
  // tail goes in as typed after the program's name, leading blank or tab included, so the cases
  // decide what the program has to skip.
  dos_run load(const std::string &tail) {
    return dos.run(dos_script("HUEM.COM", tail.c_str(), run_mouse_machine));
  }

  dos_machine dos;
  uint8_t table[768];
};

struct loading_case {
  const char *what;
  const char *file;
  const char *tail;
};

// googletest finds this by the argument's type, so it must stay in that type's namespace; without
// it a failure would show the struct's raw bytes.
void PrintTo(const loading_case &c, std::ostream *os) {
  *os << c.what;
}

// WithParamInterface rather than TestWithParam, which would bring in a second ::testing::Test
// beside the fixture's.
class dos_loads : public dos_command_line, public ::testing::WithParamInterface<loading_case> {};

// The command-line mode touches nothing but the DAC, and says nothing.
TEST_P(dos_loads, sets_the_dac_silently) {
  dos.put(GetParam().file, palette_bytes(table));
  dos_run run = load(GetParam().tail);
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(0, memcmp(run.report.after.dac, table, sizeof table));
  expect_user_screen_back(run.report);
}

// pal_added has no file DUSK, so the load must go on to DUSK.PAL; tabs_and_blanks has a file
// without an extension, which the name as typed must find.
INSTANTIATE_TEST_SUITE_P(names, dos_loads,
                         ::testing::Values(loading_case{"as_named", "DUSK.PAL", " LOAD DUSK.PAL"},
                                           loading_case{"lower_case", "DUSK.PAL", " load dusk.pal"},
                                           loading_case{"pal_added", "DUSK.PAL", " Load DUSK"},
                                           loading_case{"tabs_and_blanks", "DUSK",
                                                        "\tLOAD  DUSK "}));

// No file is put on the disk, yet the answer is the usage and not a failed open: the arguments are
// judged first. The usage follows the banner without the "error:" of a failed load.
TEST_F(dos_command_line, other_arguments_give_the_usage) {
  for (const char *tail :
       {" LOAD", " ?", " LOAD A.PAL B.PAL", " SAVE A.PAL", " LOAD A.PAL B C D E F G H I J K"}) {
    dos_run run = load(tail);
    ASSERT_TRUE(ran(run)) << tail;
    EXPECT_EQ(run.report.exit_status, 1) << tail;
    EXPECT_EQ(run.err, dos_banner() + dos_text("usage: huem [LOAD filespec]\n")) << tail;
    EXPECT_TRUE(same_dac(run.report.before, run.report.after)) << tail;
  }
}

struct failing_case {
  const char *what;
  const char *tail;
  // A function and not the bytes, because the cases are built before SetUp() has filled the table.
  std::vector<uint8_t> (*file)(const uint8_t *table);
  const char *message;
};

void PrintTo(const failing_case &c, std::ostream *os) {
  *os << c.what;
}

// No bytes stand for no file at all: the test then skips put().
std::vector<uint8_t> no_file(const uint8_t *) {
  return {};
}
std::vector<uint8_t> signature_cut(const uint8_t *table) {
  std::vector<uint8_t> bytes = palette_bytes(table);
  bytes.resize(8);
  return bytes;
}
// Only the last byte is missing and the signature is whole, so this is a read error, where
// signature_cut's 8 bytes are no HUEM file. The DAC must not receive the part that could be read.
std::vector<uint8_t> table_cut(const uint8_t *table) {
  std::vector<uint8_t> bytes = palette_bytes(table);
  bytes.pop_back();
  return bytes;
}
// The signature is compared with regard to case: one small letter makes the file foreign.
std::vector<uint8_t> wrong_case(const uint8_t *table) {
  std::vector<uint8_t> bytes = palette_bytes(table);
  bytes[0] = 'h';
  return bytes;
}

class dos_load_fails : public dos_command_line,
                       public ::testing::WithParamInterface<failing_case> {};

TEST_P(dos_load_fails, with_its_message_and_status_1) {
  std::vector<uint8_t> bytes = GetParam().file(table);
  if (!bytes.empty()) dos.put("BAD.PAL", bytes);
  dos_run run = load(GetParam().tail);
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 1);
  EXPECT_EQ(run.err, dos_banner() + dos_text(std::string("error:") + GetParam().message));
  EXPECT_TRUE(same_dac(run.report.before, run.report.after));
}

// BAD is tried as BAD.PAL too, but the message must keep the name as typed.
INSTANTIATE_TEST_SUITE_P(
    files, dos_load_fails,
    ::testing::Values(
        failing_case{"missing", " LOAD BAD.PAL", no_file, "can't open file BAD.PAL\n"},
        failing_case{"missing_with_pal", " LOAD BAD", no_file, "can't open file BAD\n"},
        failing_case{"a_device", " LOAD CON", no_file, "can't open file CON\n"},
        // ANSI.SYS would act on the escape: it shows as text. Code page
        // 437's high bytes (9Bh is a glyph there) are left as they are.
        failing_case{"control_bytes_in_the_name", " LOAD A\x1b[2J\x07\x7f\x9b.PAL", no_file,
                     "can't open file A\\x1b[2J\\x07\\x7f\x9b.PAL\n"},
        failing_case{"short_signature", " LOAD BAD.PAL", signature_cut,
                     "BAD.PAL is not a HUEM file\n"},
        failing_case{"signature_case", " LOAD BAD.PAL", wrong_case, "BAD.PAL is not a HUEM file\n"},
        failing_case{"short_table", " LOAD BAD.PAL", table_cut, "error reading file BAD.PAL\n"}));

// DOS will not open a folder at all.
TEST_F(dos_command_line, a_folder_cannot_be_opened) {
  mkdir(dos.host_path("SUB").c_str(), 0777);
  dos_run run = load(" LOAD SUB");
  ASSERT_TRUE(ran(run));
  EXPECT_EQ(run.report.exit_status, 1);
  EXPECT_EQ(run.err, dos_banner() + dos_text("error:can't open file SUB\n"));
}

}  // namespace
