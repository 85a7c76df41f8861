// A palette file that another program keeps rewriting, growing and cutting
// short while the load reads it: whatever the load sees, it takes a whole
// table of levels 0-63 into both the working table and the DAC, or nothing.
// Which bytes it sees is the kernel's business: a read racing a truncation
// can even meet the zeroes the kernel writes over a cut page.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "support/power_on.h"
#include "support/temp_dir.h"

namespace {

class changing_file : public power_on_test {
 protected:
  temp_dir dir;
};

TEST_F(changing_file, a_load_takes_a_whole_table_or_nothing) {
  uint8_t a[dac_bytes], b[dac_bytes];
  for (int k = 0; k < dac_bytes; ++k) {
    a[k] = (uint8_t)(k % 64);
    b[k] = (uint8_t)(63 - k % 64);
  }
  std::vector<uint8_t> whole_a = palette_bytes(a), whole_b = palette_bytes(b);
  whole_b.insert(whole_b.end(), 50, 0xFF);
  // Each state is written over the old bytes and then cut to its length, so
  // a reader may also catch one half-way: a's start on b's tail.
  const std::vector<std::vector<uint8_t>> states = {
      whole_a, std::vector<uint8_t>(whole_a.begin(), whole_a.begin() + 400),
      whole_b, std::vector<uint8_t>(whole_b.begin(), whole_b.begin() + 5),
      {},
  };
  std::string name = dir.path("dusk");
  int fd = open(name.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (size_t k = 0; !stop; ++k) {
      const std::vector<uint8_t> &s = states[k % states.size()];
      if (!s.empty() && pwrite(fd, s.data(), s.size(), 0) != (ssize_t)s.size()) break;
      if (ftruncate(fd, (off_t)s.size()) != 0) break;
    }
  });

  for (int run = 0; run < 2000 && !HasFailure(); ++run) {
    std::vector<uint8_t> work_before(work_dac, work_dac + dac_bytes);
    std::vector<uint8_t> dac_before(pc.dac(), pc.dac() + dac_bytes);
    uint16_t result = load_palette_file(name.c_str());
    if (result == load_ok) {
      EXPECT_EQ(0, memcmp(work_dac, pc.dac(), dac_bytes)) << "run " << run;
      for (int k = 0; k < dac_bytes; ++k)
        ASSERT_LE(work_dac[k], 63) << "run " << run << " byte " << k;
    } else {
      EXPECT_TRUE(result == load_not_palette || result == load_read_error)
          << "run " << run << " result " << result;
      EXPECT_EQ(0, memcmp(work_dac, work_before.data(), dac_bytes)) << "run " << run;
      EXPECT_EQ(0, memcmp(pc.dac(), dac_before.data(), dac_bytes)) << "run " << run;
    }
  }
  stop = true;
  writer.join();
  close(fd);
}

}  // namespace
