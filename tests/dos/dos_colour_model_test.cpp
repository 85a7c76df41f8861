// The colour model on DOS: the x87 there must give the numbers the host
// gives, for every triple of levels, hue 237 for (0, 1, 11) among them.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "dos/dos_machine.h"
#include "palette/palette_store.h"
#include "support/power_on.h"
#include "tests/dos/testbed/colour_sweep.h"

namespace {

class dos_colour_model : public power_on_test {};

TEST_F(dos_colour_model, matches_the_host_on_every_triple) {
  std::string why = dos_exact_fpu_missing();
  if (!why.empty()) GTEST_SKIP() << why;
  dos_machine dos;
  ASSERT_EQ(dos.command("COLOURS", 240), "");
  std::vector<uint8_t> sweep = dos.get(COLOUR_SWEEP_FILE);
  // The loops below walk the file by pointer without a bounds check, so all 262144 records must be
  // there.
  ASSERT_EQ(sweep.size(), (size_t)64 * 64 * 64 * colour_sweep_record);
  const uint8_t *dos_record = sweep.data();
  int mismatches = 0;
  // Records carry no levels of their own to match by: blue runs fastest, then green, then red.
  // Levels (0, 1, 11) are record 64 + 11 = 75.
  for (int red = 0; red < 64; ++red)
    for (int green = 0; green < 64; ++green)
      for (int blue = 0; blue < 64; ++blue, dos_record += colour_sweep_record) {
        uint8_t host[colour_sweep_record];
        sweep_colour((uint8_t)red, (uint8_t)green, (uint8_t)blue, host);
        // Equal records are not counted. The first five mismatches are printed; from the sixth on
        // they only add to the count checked at the end.
        if (memcmp(host, dos_record, sizeof host) == 0 || ++mismatches > 5) continue;
        // A record holds the hue in two bytes, low byte first, then intensity, saturation and the
        // three levels converted back. The plus signs make the bytes print as numbers.
        ADD_FAILURE() << "levels (" << red << ", " << green << ", " << blue << "): host hue "
                      << (host[0] | host[1] << 8) << " int " << +host[2] << " sat " << +host[3]
                      << " back (" << +host[4] << ", " << +host[5] << ", " << +host[6]
                      << "), DOS hue " << (dos_record[0] | dos_record[1] << 8) << " int "
                      << +dos_record[2] << " sat " << +dos_record[3] << " back (" << +dos_record[4]
                      << ", " << +dos_record[5] << ", " << +dos_record[6] << ")";
      }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
