// The palette files we ship are files the editor itself could have saved.
#include <string.h>

#include <filesystem>

#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "support/power_on.h"

namespace {

using shipped_palettes = power_on_test;

TEST_F(shipped_palettes, all_load) {
  int files = 0;
  for (auto &e : std::filesystem::directory_iterator(HUEM_PALETTE_DIR)) {
    if (e.path().extension() != ".pal") continue;
    ++files;
    EXPECT_EQ(load_palette_file(e.path().c_str()), load_ok) << e.path();
    EXPECT_EQ(std::filesystem::file_size(e.path()), 777u) << e.path();
  }
  EXPECT_GT(files, 0);
}

TEST_F(shipped_palettes, default_is_the_vga_palette_after_a_mode_set) {
  uint8_t start[dac_bytes];  // the machine's own DAC after power-on
  memcpy(start, pc.dac(), dac_bytes);
  ASSERT_EQ(load_palette_file(HUEM_PALETTE_DIR "/default.pal"), load_ok);
  EXPECT_EQ(0, memcmp(start, pc.dac(), dac_bytes));
}

}  // namespace
