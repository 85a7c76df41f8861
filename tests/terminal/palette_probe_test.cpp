#include "pc/terminal/palette_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The round ends at the device-attributes reply whatever came before it,
// so a terminal that cannot tell its colours costs no waiting.
TEST(palette_probe, the_device_attributes_reply_closes_the_round) {
  struct {
    const char *what;
    std::string bytes;
    bool over, complete;
    size_t others;
  } cases[] = {
      {"only the sentinel", "\x1b[?62;22c", true, false, 0},
      {"nothing yet", "\x1b]4;1;rgb:cd/00/00\x1b\\", false, false, 0},
      {"a key typed meanwhile", "q\x1b[?1;2c", true, false, 1},
  };
  for (auto &c : cases) {
    term::input_decoder decoder;
    std::vector<term::input_event> events;
    decoder.feed(c.bytes.data(), c.bytes.size(), 0, events);
    term::palette_probe probe;
    bool over = false;
    for (auto &e : events) over = over || probe.take(e);
    EXPECT_EQ(over, c.over) << c.what;
    EXPECT_EQ(probe.palette().complete(), c.complete) << c.what;
    EXPECT_EQ(probe.others().size(), c.others) << c.what;
  }
}

TEST(palette_probe, collects_all_sixteen_answers) {
  std::string bytes;
  for (int n = 0; n < 16; ++n)
    bytes +=
        "\x1b]4;" + std::to_string(n) + ";rgb:" + (n == 7 ? "cdcd/cdcd/cdcd" : "1/2/3") + "\x07";
  bytes += "\x1b[?62c";
  term::input_decoder decoder;
  std::vector<term::input_event> events;
  decoder.feed(bytes.data(), bytes.size(), 0, events);
  term::palette_probe probe;
  bool over = false;
  for (auto &e : events) over = over || probe.take(e);
  EXPECT_TRUE(over);
  EXPECT_TRUE(probe.palette().complete());
  EXPECT_EQ(probe.palette().colour[7], (term::rgb8{0xcd, 0xcd, 0xcd}));
}

}  // namespace
