/*
 * Waits for terminal bytes and passes them to the decoder with the time they came. When none come,
 * tick() gets the time instead, so a pending sequence can settle at its deadline.
 */
#include "pc/terminal/terminal_input.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "pc/terminal/terminal_modes.h"

namespace term {

int64_t monotonic_ms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// The shorter wait wins: a timeout of 100 with the deadline 30 ms off gives 30. A negative timeout
// sets no limit of its own, a negative deadline means none is pending.
int wait_limit(const input_decoder &decoder, int timeout_ms) {
  int64_t deadline = decoder.deadline();
  if (deadline < 0) return timeout_ms;
  int64_t left = std::max<int64_t>(0, deadline - monotonic_ms());
  return timeout_ms < 0 ? (int)left : (int)std::min<int64_t>(timeout_ms, left);
}

bool read_terminal(int fd, input_decoder &decoder, int timeout_ms, std::vector<input_event> &out) {
  struct pollfd p = {fd, POLLIN, 0};
  int ready = poll(&p, 1, wait_limit(decoder, timeout_ms));
  if (ready < 0 && errno != EINTR) lose_terminal();
  // A wait cut short by a signal counts as a timeout, so the caller gets control back.
  if (ready <= 0 || !(p.revents & POLLIN)) {
    if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lose_terminal();
    decoder.tick(monotonic_ms(), out);
    return false;
  }
  char buf[4096];
  bool first = true;
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // Readable yet empty is the end of the line: the terminal is gone.
    if ((n == 0 && first) || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) lose_terminal();
    if (n <= 0) break;
    first = false;
    decoder.feed(buf, (size_t)n, monotonic_ms(), out);
    // Only a completely filled buffer suggests that more is waiting.
    if ((size_t)n < sizeof buf) break;
  }
  return true;
}

}  // namespace term
