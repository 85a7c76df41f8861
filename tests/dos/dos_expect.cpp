/*
 * Turns what a DOS run left behind into values and checks the tests can assert on. Screens are
 * read as 80-column text cells, and colours are compared through the palette registers.
 */
#include "dos/dos_expect.h"

#include <sys/stat.h>

#include "control/banner.h"

std::string dos_text(const std::string &text) {
  std::string out;
  for (char c : text) c == '\n' ? (void)(out += "\r\n") : (void)(out += c);
  return out;
}

std::string dos_banner() {
  testing::internal::CaptureStderr();
  print_banner();
  return dos_text(testing::internal::GetCapturedStderr());
}

std::string screen_text(const uint8_t *screen, int row, int col, size_t len) {
  // A cell is two bytes with the character first: row 8, column 47 starts at byte 2 * (640 + 47) =
  // 1374. Reading stops at the right edge, so the text may be shorter than len.
  std::string text;
  for (size_t k = 0; k < len && col + (int)k < 80; ++k)
    text += (char)screen[2 * (row * 80 + col + (int)k)];
  return text;
}

std::string message_field(const uint8_t *screen) {
  // An all-blank field gives npos, and npos + 1 wraps to 0, so the result is empty.
  std::string text = screen_text(screen, 8, 47, 31);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void expect_user_screen_back(const run_report &r) {
  EXPECT_TRUE(same_screen(r.before, r.after)) << "the user's screen is not back";
  EXPECT_EQ(r.after.cursor_col, r.before.cursor_col);
  EXPECT_EQ(r.after.cursor_row, r.before.cursor_row);
  EXPECT_EQ(r.after.cursor_start, r.before.cursor_start);
  EXPECT_EQ(r.after.cursor_end, r.before.cursor_end);
}

::testing::AssertionResult ran(const dos_run &run) {
  // Must come first: an unreported run keeps a zeroed report, which would pass both checks below.
  if (!run.reported)
    return ::testing::AssertionFailure() << "no report from RUNNER.COM\n" << run.log;
  if (run.report.exec_error != 0)
    return ::testing::AssertionFailure() << "EXEC failed with DOS error " << run.report.exec_error;
  if (run.report.exit_type != 0)
    return ::testing::AssertionFailure() << "ended abnormally, type " << run.report.exit_type;
  return ::testing::AssertionSuccess();
}

uint16_t loadable_but_starved_kib() {
  struct stat st;
  if (stat(dos_program_path("HUEM.COM").c_str(), &st) != 0) return 24;
  // Rounds image plus 256 bytes up to whole KiB, then adds one: 20000 bytes give 20 + 1 = 21.
  return (uint16_t)((st.st_size + 256 + 1023) / 1024 + 1);
}

void expect_dac_moved(const run_report &r, int attr, int red, int green) {
  // The attribute reaches its DAC entry through the palette register, so the two numbers may
  // differ.
  int entry = r.before.pal_regs[attr];
  uint8_t want[768];
  memcpy(want, r.before.dac, sizeof want);
  want[3 * entry] = (uint8_t)(want[3 * entry] + red);
  want[3 * entry + 1] = (uint8_t)(want[3 * entry + 1] + green);
  for (int n = 0; n < 256; ++n)
    EXPECT_EQ(0, memcmp(&r.after.dac[3 * n], &want[3 * n], 3)) << "entry " << n;
}
