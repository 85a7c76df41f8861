#include "pc/terminal/session/terminal_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace term {
namespace {

// A read that ends inside a sequence is not left for the next read to
// judge: that may come long after (a frame blocked in write), when the
// rest has long been waiting, and the time between would pass for a
// silence that cut the sequence in two. It waits for the rest, and only
// a silence seen settles it.
TEST(read_terminal, a_sequence_cut_off_by_the_read_is_settled_before_it_returns) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  input_decoder decoder;
  std::vector<input_event> out;
  const std::string cut = "\x1b[<0;5;";
  ASSERT_EQ(write(p[1], cut.data(), cut.size()), (ssize_t)cut.size());
  int64_t began = monotonic_ms();
  EXPECT_TRUE(read_terminal(p[0], decoder, 0, out));
  EXPECT_GE(monotonic_ms() - began, input_decoder::escape_delay_ms);
  EXPECT_EQ(decoder.deadline(), -1);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].kind, event_kind::key);
  close(p[0]);
  close(p[1]);
}

}  // namespace
}  // namespace term
