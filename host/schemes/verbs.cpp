#include "host/schemes/verbs.h"

#include <sstream>

#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

// A new verb is one more line here.
const verb_adder verb_adders[] = {
    add_scheme_verbs,
    add_install_verb,
};

void build_app(CLI::App &app, int &status, const char *asked) {
  app.require_subcommand(1);
  auto any = [](CLI::App *) { return true; };
  for (verb_adder add : verb_adders) add(app, status, asked);
  // Not a verb of any: all of them, for CLI11's message about it.
  if (app.get_subcommands(any).empty())
    for (verb_adder add : verb_adders) add(app, status, nullptr);
}

}  // namespace

int run_verb(int argc, char **argv) {
  CLI::App app{"HUEM: the palette editor for colour text screens"};
  app.name("huem");
  int status = 0;
  build_app(app, status, argc >= 2 ? argv[1] : nullptr);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    // The parser's words quote the arguments: they go out as every message does.
    std::ostringstream out, err;
    int code = app.exit(e, out, err);
    bool whole = tell_lines(stdout, out.str());
    tell_lines(stderr, err.str());
    return end_standard_output(whole, "huem") == 0 && code == 0 ? 0 : 1;
  }
  return status;
}

}  // namespace term
