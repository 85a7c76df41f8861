#include "pc/terminal/session/terminal_input.h"

#include <errno.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "pc/terminal/session/terminal_modes.h"

namespace term {

int64_t monotonic_ms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int wait_limit(const input_decoder &decoder, int timeout_ms) {
  int64_t deadline = decoder.deadline();
  if (deadline < 0) return timeout_ms;
  int64_t left = std::max<int64_t>(0, deadline - monotonic_ms());
  return timeout_ms < 0 ? (int)left : (int)std::min<int64_t>(timeout_ms, left);
}

namespace {

// Whether a byte can be read at once; false also for a signal.
bool readable(int fd, input_decoder &decoder, int timeout_ms, std::vector<input_event> &out) {
  struct pollfd p = {fd, POLLIN, 0};
  int ready = poll(&p, 1, wait_limit(decoder, timeout_ms));
  if (ready < 0 && errno != EINTR) lose_terminal();
  if (ready > 0 && (p.revents & POLLIN)) return true;
  if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL))) lose_terminal();
  decoder.tick(monotonic_ms(), out);
  return false;
}

}  // namespace

bool read_terminal(int fd, input_decoder &decoder, int timeout_ms, std::vector<input_event> &out) {
  // The idle wait is the read itself, which the terminal's settings make
  // wait: one system call a keystroke or mouse report rather than two. A
  // sequence to be settled in time needs poll's timer.
  bool read_waits = timeout_ms == wait_as_read && decoder.deadline() < 0;
  if (!read_waits &&
      !readable(fd, decoder, timeout_ms == wait_as_read ? read_wait_ms : timeout_ms, out))
    return false;
  char buf[4096];
  for (bool first = true;; first = false) {
    // After a full buffer there may be no more: the read would wait. A
    // sequence the last read cut off waits here for its rest, or for the
    // silence that settles it: the next read may come only after a frame
    // that blocked in write, and that wait is no silence on the line.
    bool cut = decoder.deadline() >= 0;
    if (!first && !readable(fd, decoder, cut ? (int)input_decoder::escape_delay_ms : 0, out)) {
      if (cut && decoder.deadline() >= 0) continue;
      break;
    }
    ssize_t n = read(fd, buf, sizeof buf);
    // A signal (a resize, say) ends the wait, to be seen to at once.
    if (n < 0 && errno == EINTR) {
      if (first) return false;
      continue;
    }
    bool would_block = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (n < 0 && !would_block) lose_terminal();
    // Someone made the terminal non-blocking, so the read does not wait:
    // poll does, rather than the editor spinning.
    if (would_block && first)
      return read_waits && readable(fd, decoder, read_wait_ms, out) &&
             read_terminal(fd, decoder, 0, out);
    // Empty: the read's wait ran out, or the terminal is gone, which
    // poll tells.
    if (n == 0 && first) {
      if (read_waits)
        return readable(fd, decoder, 0, out) ? read_terminal(fd, decoder, 0, out) : false;
      lose_terminal();
    }
    if (n <= 0) break;
    decoder.feed(buf, (size_t)n, monotonic_ms(), out);
    if ((size_t)n < sizeof buf && decoder.deadline() < 0) break;
  }
  return true;
}

}  // namespace term
