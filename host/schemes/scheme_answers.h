// huem-schemes' side of its talk with huem (scheme_protocol.h): one
// request read from the command line, answered on standard output.
#ifndef HUEM_PC_TERMINAL_SCHEME_ANSWERS_H
#define HUEM_PC_TERMINAL_SCHEME_ANSWERS_H

namespace term {

// True when argv is a request from huem rather than a user's verb.
bool is_scheme_request(int argc, char **argv);

// Answers it; the exit status: 0 once the answer is written whole.
int answer_scheme_request(int argc, char **argv);

}  // namespace term

#endif
