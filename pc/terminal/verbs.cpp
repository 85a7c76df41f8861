/*
 * Builds the command line parser from the table of adders and runs it; verbs report through the
 * status they hold by reference.
 */
#include "pc/terminal/verbs.h"

namespace term {

namespace {

// A new verb is one more line here.
const verb_adder verb_adders[] = {
    add_scheme_verbs,
};

void build_app(CLI::App &app, int &status) {
  app.require_subcommand(1);
  for (verb_adder add : verb_adders) add(app, status);
}

}  // namespace

int run_verb(int argc, char **argv) {
  CLI::App app{"HUEM: the palette editor for colour text screens"};
  app.name("huem");
  int status = 0;
  build_app(app, status);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    // Help also arrives as a ParseError, with code 0; other codes become 1.
    return app.exit(e) == 0 ? 0 : 1;
  }
  return status;
}

}  // namespace term
