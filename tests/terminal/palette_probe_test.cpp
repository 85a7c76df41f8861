#include "pc/terminal/palette/palette_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char *const da = "\x1b[?62;22c";
// The sixteen, the three default colours, the question of 24-bit colour.
const int rounds = 16 + 3 + 1;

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
      {"only the closing replies", closings(rounds), true, false, 0},
      {"one closing reply short", closings(rounds - 1), false, false, 0},
      {"a key typed meanwhile", "q" + closings(rounds), true, false, 1},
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
  run(bytes + closings(rounds - 16), &p);
  EXPECT_TRUE(p.over);
  EXPECT_TRUE(p.probe.palette().complete());
  EXPECT_EQ(p.probe.palette().colour[7], (term::rgb8{0xcd, 0xcd, 0xcd}));
}

// tmux answers only for the colours its pane was given, and without the
// index: the answer belongs to the query whose round it falls in.
TEST(palette_probe, answers_without_an_index_are_known_by_their_place) {
  std::string bytes = closings(3) + "\x1b]4;rgb:1212/3434/5656\x1b\\" + closings(rounds - 3);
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
  run(closings(8) + other + closings(8) + answer + closings(3) + answer + closings(9), &p);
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
    run(closings(rounds - 1) + c.report + da, &p);
    EXPECT_TRUE(p.over);
    EXPECT_EQ(p.probe.palette().shows_direct, c.shows) << c.report;
  }
}

// After the sixteen, the default foreground, background and cursor, each
// a round of its own; every answer names its colour, so it counts in
// whichever round it comes, and one not told stays unknown.
TEST(palette_probe, asks_for_the_three_default_colours) {
  std::string queries = term::palette_queries();
  EXPECT_NE(queries.find("\x1b]4;15;?\x1b\\\x1b[c\x1b]10;?\x1b\\\x1b[c\x1b]11;?\x1b\\\x1b[c"
                         "\x1b]12;?\x1b\\\x1b[c"),
            std::string::npos);
  EXPECT_NE(term::palette_queries(term::probe_plan::outside_tmux)
                .find(term::tmux_passthrough("\x1b]12;?\x1b\\\x1b[c")),
            std::string::npos);
  probed p;
  run(closings(17) + "\x1b]11;rgb:1b1b/2626/2e2e\x1b\\" + da +
          "\x1b]10;rgb:d3/c9/b1\x07\x1b]4;5;rgb:01/02/03\x07" + closings(2),
      &p);
  EXPECT_TRUE(p.over);
  const term::terminal_palette &got = p.probe.palette();
  EXPECT_TRUE(got.default_known[0]);
  EXPECT_EQ(got.default_colour[0], (term::rgb8{0xd3, 0xc9, 0xb1}));
  EXPECT_TRUE(got.default_known[1]);
  EXPECT_EQ(got.default_colour[1], (term::rgb8{0x1b, 0x26, 0x2e}));
  EXPECT_FALSE(got.default_known[2]);
  // A late answer of the sixteen that names its colour still counts.
  EXPECT_TRUE(got.known[5]);
  EXPECT_EQ(got.colour[5], (term::rgb8{1, 2, 3}));
}

}  // namespace
