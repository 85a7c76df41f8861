// huem-schemes: other programs' palette files (terminal configurations,
// colour schemes) read and written for huem. It runs `huem export`,
// `huem import` and `huem formats`, which huem hands over, and answers
// huem's questions about a scheme file the editor or LOAD meets. Kept out
// of huem itself, so that the formats' libraries cost no start of huem
// and none of its memory.
#include <stdlib.h>

#include "host/schemes/scheme_answers.h"
#include "host/schemes/verbs.h"

int main(int argc, char **argv) {
  if (term::is_scheme_request(argc, argv)) exit(term::answer_scheme_request(argc, argv));
  exit(term::run_verb(argc, argv));
}
