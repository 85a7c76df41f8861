// Another program run for what it prints: a terminal's `--version`, a
// settings tool. Bounded in time, so a program that hangs cannot hang
// the command.
#ifndef HUEM_HOST_SCHEMES_INSTALL_PROGRAM_RUN_H
#define HUEM_HOST_SCHEMES_INSTALL_PROGRAM_RUN_H

#include <string>
#include <vector>

namespace install {

struct program_result {
  bool ran = false;  // found on PATH and started
  int status = -1;   // its exit status; -1 when it was killed or did not end
  std::string output;
};

// Runs `args` (found on PATH), its input empty, its errors discarded;
// killed after `limit_ms`.
program_result run_program(const std::vector<std::string> &args, int limit_ms = 3000);

// Whether a program of this name is on PATH.
bool on_path(const std::string &program);

}  // namespace install

#endif
