/*
 * Times a child process from just before the fork until it is reaped, and picks the median of such
 * figures.
 */
#include "bench/timed_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

namespace {

int64_t now_ns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

}  // namespace

int64_t timed_run(const std::vector<std::string> &args, int out_fd, int err_fd, long *max_rss_kib) {
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  int64_t start = now_ns();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, 1);
    if (err_fd >= 0) dup2(err_fd, 2);
    execv(argv[0], argv.data());
    // Reached only when execv fails: 127 makes the parent return -1, and _exit leaves stdio
    // buffers inherited from it unflushed.
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  int64_t took = now_ns() - start;
  // Keeps the larger value, so one variable can gather the peak of several runs.
  if (max_rss_kib) *max_rss_kib = std::max(*max_rss_kib, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Needs at least one value; of four it takes the third, not a mean.
  return v[v.size() / 2];
}
