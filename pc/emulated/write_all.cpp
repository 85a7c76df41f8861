#include "pc/emulated/write_all.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

namespace emu {

namespace {

// Whether to try again once a non-blocking descriptor is full.
bool waited(int fd, int wait_ms) {
  if (wait_ms == 0) return false;
  struct pollfd p = {fd, POLLOUT, 0};
  int ready = poll(&p, 1, wait_ms);
  // Only an endless wait outlasts a signal: a bounded one is bounded.
  return ready > 0 || (ready < 0 && errno == EINTR && wait_ms < 0);
}

}  // namespace

bool write_all(int fd, const void *bytes, size_t size, write_policy policy) {
  const char *at = static_cast<const char *>(bytes);
  while (size > 0) {
    ssize_t done = policy.at < 0 ? write(fd, at, size) : pwrite(fd, at, size, policy.at);
    if (done > 0) {
      at += done;
      size -= (size_t)done;
      if (policy.at >= 0) policy.at += done;
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waited(fd, policy.wait_ms))
      continue;
    if (done == 0) errno = EIO;
    return false;
  }
  return true;
}

}  // namespace emu
