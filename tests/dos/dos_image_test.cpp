// HUEM.COM as a program image: small enough to leave room on the smallest
// machines it is meant for, and refusing politely where DOS gives it less
// than its one segment of code, data, heap and stack.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos/dos_expect.h"
#include "dos/dos_machine.h"
#include "support/temp_dir.h"

namespace {

TEST(dos_image, fits_in_24_kib) {
  std::string why = dos_build_missing();
  if (!why.empty()) GTEST_SKIP() << why;
  struct stat st;
  ASSERT_EQ(stat(dos_program_path("HUEM.COM").c_str(), &st), 0);
  EXPECT_LE(st.st_size, 24 * 1024);
}

// Enough for DOS to load the image and its header, far less than the one
// segment the program needs.
uint16_t loadable_but_starved_kib() {
  struct stat st;
  if (stat(dos_program_path("HUEM.COM").c_str(), &st) != 0) return 24;
  return (uint16_t)((st.st_size + 256 + 1023) / 1024 + 1);
}

// The stack would otherwise lie past the end of the memory DOS gave, over
// whatever is there.
TEST(dos_image, too_little_memory_is_refused) {
  SKIP_WITHOUT_DOS();
  dos_machine dos;
  dos.put("DUSK.PAL", palette_bytes(std::vector<uint8_t>(768, 21).data()));
  dos_run starved = dos.run(dos_script("HUEM.COM", " LOAD DUSK.PAL", run_mouse_machine)
                                .leave_free_kib(loadable_but_starved_kib()));
  ASSERT_TRUE(ran(starved));
  EXPECT_EQ(starved.report.exit_status, 1);
  EXPECT_EQ(starved.err, "Not enough memory to run this program\r\n");
  EXPECT_TRUE(same_dac(starved.report.before, starved.report.after));

  dos_run fed =
      dos.run(dos_script("HUEM.COM", " LOAD DUSK.PAL", run_mouse_machine).leave_free_kib(64));
  ASSERT_TRUE(ran(fed));
  EXPECT_EQ(fed.report.exit_status, 0);
  EXPECT_EQ(fed.report.after.dac[0], 21);
}

}  // namespace
