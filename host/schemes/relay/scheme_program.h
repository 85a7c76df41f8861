// Finding and running huem-schemes, the program that reads and writes
// other programs' palette files for huem. It is looked for only beside
// huem's own executable and in the folder it was installed to: never on
// PATH, never where a file or the environment points.
#ifndef HUEM_PC_TERMINAL_SCHEME_PROGRAM_H
#define HUEM_PC_TERMINAL_SCHEME_PROGRAM_H

#include <string>
#include <vector>

namespace term {

// The helper's path, or "" when it is in none of its places.
std::string scheme_program();
// Where it was looked for, for the message that it is missing.
std::string scheme_program_places();

enum class scheme_run {
  answered,   // it ran and exited 0; *answer holds what it wrote
  missing,    // no helper in its places
  failed,     // it could not start, was killed or exited non-zero
  timed_out,  // no whole answer in scheme_answer_seconds; it was stopped
};

// How long huem waits for the helper's answer.
constexpr int scheme_answer_seconds = 10;

// Runs the helper with `args` after its name, `input` (an open file, or -1
// for none) as its standard input; its standard error goes nowhere (the
// editor's screen may be the terminal). Waits at most a few seconds.
scheme_run run_scheme_program(const std::vector<std::string> &args, int input, std::string *answer);

// Replaces this process with the helper running the verb's command line
// (argv[1] on); returns only when that cannot be, having said why.
int hand_verb_to_scheme_program(int argc, char **argv);

// True when argv[1] is a verb the helper runs.
bool is_scheme_verb(const char *word);

}  // namespace term

#endif
