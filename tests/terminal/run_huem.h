// The built huem run without a terminal, its outputs read back.
#ifndef HUEM_TESTS_TERMINAL_RUN_HUEM_H
#define HUEM_TESTS_TERMINAL_RUN_HUEM_H

#include <string>
#include <vector>

struct run_result {
  int status;
  std::string out, err;
};

// Runs `program` with `args`, standard input from /dev/null, and the
// outputs read back, or standard output into `out_path` when one is given;
// in `folder` when one is given, else in the test's working folder.
run_result run_huem(const std::vector<std::string> &args, const std::vector<std::string> &env = {},
                    const char *out_path = nullptr, const std::string &program = HUEM_BINARY,
                    const char *folder = nullptr);

#endif
