#include "pc/terminal/palette/palette_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *const da = "\x1b[?62;22c";

std::string closings(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += da;
  return s;
}

struct probed {
  bool over;
  term::palette_probe probe;
  explicit probed(term::probe_plan plan = term::probe_plan::terminal) : probe(plan) {}
};

void run(const std::string &bytes, probed *p) {
  term::input_decoder decoder;
  std::vector<term::input_event> events;
  decoder.feed(bytes.data(), bytes.size(), 0, events);
  p->over = false;
  for (auto &e : events) p->over = p->over || p->probe.take(e);
}

// Each query has its own closing reply; the last one ends the round, so
// a terminal that cannot tell its colours costs no waiting.
TEST(palette_probe, the_last_device_attributes_reply_closes_the_round) {
  struct {
    const char *what;
    std::string bytes;
    bool over, complete;
    size_t others;
  } cases[] = {
      {"only the closing replies", closings(17), true, false, 0},
      {"one closing reply short", closings(16), false, false, 0},
      {"a key typed meanwhile", "q" + closings(17), true, false, 1},
  };
  for (auto &c : cases) {
    probed p;
    run(c.bytes, &p);
    EXPECT_EQ(p.over, c.over) << c.what;
    EXPECT_EQ(p.probe.palette().answered, c.over) << c.what;
    EXPECT_EQ(p.probe.palette().complete(), c.complete) << c.what;
    EXPECT_EQ(p.probe.others().size(), c.others) << c.what;
  }
}

TEST(palette_probe, collects_all_sixteen_answers) {
  std::string bytes;
  for (int n = 0; n < 16; ++n)
    bytes += "\x1b]4;" + std::to_string(n) + ";rgb:" + (n == 7 ? "cdcd/cdcd/cdcd" : "1/2/3") +
             "\x07" + da;
  probed p;
  run(bytes + da, &p);
  EXPECT_TRUE(p.over);
  EXPECT_TRUE(p.probe.palette().complete());
  EXPECT_EQ(p.probe.palette().colour[7], (term::rgb8{0xcd, 0xcd, 0xcd}));
}

// tmux answers only for the colours its pane was given, and without the
// index: the answer belongs to the query whose round it falls in.
TEST(palette_probe, answers_without_an_index_are_known_by_their_place) {
  std::string bytes = closings(3) + "\x1b]4;rgb:1212/3434/5656\x1b\\" + closings(14);
  probed p;
  run(bytes, &p);
  EXPECT_TRUE(p.over);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(p.probe.palette().known[n], n == 3) << n;
  EXPECT_EQ(p.probe.palette().colour[3], (term::rgb8{0x12, 0x34, 0x56}));
}

// tmux tells its pane's 8-15 only when asked as 90-97, the eight rounds
// after the sixteen; a plain answer, where one comes, stands.
TEST(palette_probe, tmux_is_asked_its_bright_colours_twice) {
  std::string queries = term::palette_queries(term::probe_plan::tmux_pane);
  EXPECT_NE(queries.find("\x1b]4;15;?\x1b\\\x1b[c\x1b]4;90;?\x1b\\\x1b[c"), std::string::npos);
  EXPECT_NE(queries.find("\x1b]4;97;?\x1b\\\x1b[c"), std::string::npos);
  const std::string answer = "\x1b]4;rgb:1212/3434/5656\x1b\\";
  const std::string other = "\x1b]4;rgb:abab/cdcd/efef\x1b\\";
  probed p(term::probe_plan::tmux_pane);
  run(closings(8) + other + closings(8) + answer + closings(3) + answer + closings(6), &p);
  EXPECT_TRUE(p.over);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(p.probe.palette().known[n], n == 8 || n == 11) << n;
  EXPECT_EQ(p.probe.palette().colour[8], (term::rgb8{0xab, 0xcd, 0xef}));
  EXPECT_EQ(p.probe.palette().colour[11], (term::rgb8{0x12, 0x34, 0x56}));
}

TEST(palette_probe, a_reported_24_bit_foreground_is_direct_colour_shown) {
  struct {
    const char *report;
    bool shows;
  } cases[] = {
      {"\x1bP1$r0;38:2::1:2:3m\x1b\\", true},
      {"\x1bP1$r0;38;5;16m\x1b\\", false},      // rounded to the 256 colours
      {"\x1bP1$r0;38:2::0:0:0m\x1b\\", false},  // not what was set
      {"", false},                              // no answer
  };
  for (auto &c : cases) {
    probed p;
    run(closings(16) + c.report + da, &p);
    EXPECT_TRUE(p.over);
    EXPECT_EQ(p.probe.palette().shows_direct, c.shows) << c.report;
  }
}

}  // namespace
