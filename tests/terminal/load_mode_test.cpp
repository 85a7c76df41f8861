// `huem LOAD file` hands the palette to the terminal on standard output;
// without a terminal the editor says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>

#include "pc/terminal/palette/palette_sequences.h"
#include "platform/colour_levels.h"
#include "tests/terminal/run_huem.h"

namespace {

std::string shipped_palette() {
  return std::string(HUEM_PALETTE_DIR) + "/default.pal";
}

// The sixteen attribute colours a palette file gives, by ANSI index.
std::map<int, term::rgb8> colours_of_file(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Attribute 6 is shown through entry 20 and attributes 8 to 15 through entries 56 to 63, so the
  // sixteen colours are not the first sixteen entries of the file.
  const int entries[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  std::map<int, term::rgb8> colours;
  for (int a = 0; a < 16; ++a) {
    // The entries start at byte 9 and take three bytes each, so attribute 6, entry 20, is read
    // from byte 9 + 60 = 69.
    const unsigned char *level = (const unsigned char *)bytes.data() + 9 + 3 * entries[a];
    colours[vga_to_ansi(a)] = {level_6_to_8(level[0]), level_6_to_8(level[1]),
                               level_6_to_8(level[2])};
  }
  return colours;
}

TEST(load_mode, writes_the_sixteen_colours_as_osc4_and_nothing_else) {
  run_result r = run_huem({"LOAD", shipped_palette()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::map<int, term::rgb8> sent;
  std::string rest = r.out;
  // Each pass takes one sequence off the front: its body lies between the two-byte opening and the
  // terminator at `at`, and the erase removes the terminator too. Anything that is not a sequence
  // stays in rest and fails a check.
  for (size_t at; (at = rest.find("\x1b\\")) != std::string::npos; rest.erase(0, at + 2)) {
    // With start position 0, rfind can match only at the very front, so this is a prefix test.
    ASSERT_EQ(rest.rfind("\x1b]", 0), 0u) << ::testing::PrintToString(rest);
    int ansi;
    term::rgb8 c;
    ASSERT_TRUE(term::parse_colour_reply(rest.substr(2, at - 2), &ansi, &c));
    // This must come before the assignment, because the map would silently overwrite a repeated
    // colour.
    EXPECT_EQ(sent.count(ansi), 0u) << "one sequence per colour";
    sent[ansi] = c;
  }
  EXPECT_EQ(rest, "");
  EXPECT_EQ(sent, colours_of_file(shipped_palette()));
}

TEST(load_mode, linux_console_gets_its_own_sequences) {
  run_result r = run_huem({"load", shipped_palette()}, {"TERM=linux"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string expected;
  for (const auto &[ansi, c] : colours_of_file(shipped_palette()))
    expected += term::linux_colour_set(ansi, c);
  // In order of attributes, not ANSI indices: compare as sets of sequences.
  ASSERT_EQ(r.out.size(), expected.size());
  // A sequence is ten bytes: three of introducer, one index digit and six colour digits. Equal
  // total size and the presence of all sixteen together rule out extra output.
  for (size_t at = 0; at < expected.size(); at += 10)
    EXPECT_NE(r.out.find(expected.substr(at, 10)), std::string::npos) << expected.substr(at, 10);
}

TEST(load_mode, failure_writes_only_the_error_lines) {
  run_result r = run_huem({"LOAD", "no-such-palette"});
  // The exit code is in the second byte of the wait status, hence the shift.
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("HUEM 1.00", 0), 0u);
  EXPECT_NE(r.err.find("\nerror:can't open file no-such-palette\n"), std::string::npos);
}

TEST(load_mode, usage_error_writes_nothing_to_the_terminal) {
  run_result r = run_huem({"LOAD"});
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("usage: huem [LOAD filespec]"), std::string::npos);
}

// A palette that never reached the terminal was not set.
TEST(load_mode, output_that_cannot_be_written_is_a_failure) {
  // On Linux this device opens normally but fails every write for lack of space, which brings out
  // the write error without filling a disk.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  run_result r = run_huem({"LOAD", shipped_palette()}, {}, "/dev/full");
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_NE(r.err.find("error:can't write the palette to standard output"), std::string::npos);
}

TEST(editor_without_a_terminal, says_it_needs_one) {
  run_result r = run_huem({});
  EXPECT_EQ(r.status >> 8, 1);
  EXPECT_EQ(r.out, "");
  // The first newline must also be the last byte. With empty output both sides would wrap to npos
  // and agree, so it is the next check that demands some text.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_NE(r.err.find("needs a terminal"), std::string::npos);
}

}  // namespace
