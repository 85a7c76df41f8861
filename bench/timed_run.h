// Whole programs timed as users start them, for the benches that set one
// program's start against another's.
#ifndef HUEM_BENCH_TIMED_RUN_H
#define HUEM_BENCH_TIMED_RUN_H

#include <stdint.h>

#include <string>
#include <vector>

// One run of args[0] (a path) with its output into `out_fd`, and its
// errors too unless `err_fd` is -1: the wall time in ns, or -1 when it
// could not run or did not end with status 0. With `max_rss_kib`, the
// largest peak memory seen so far is kept there.
int64_t timed_run(const std::vector<std::string> &args, int out_fd, int err_fd = -1,
                  long *max_rss_kib = nullptr);

double median(std::vector<double> v);

#endif
