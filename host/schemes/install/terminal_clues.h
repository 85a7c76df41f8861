// Which terminal program `huem install` writes for when none is named:
// told by what the terminal says of itself, the environment it gave the
// shell, and the programs the command runs under.
#ifndef HUEM_HOST_SCHEMES_INSTALL_TERMINAL_CLUES_H
#define HUEM_HOST_SCHEMES_INSTALL_TERMINAL_CLUES_H

#include <functional>
#include <string>
#include <vector>

namespace install {

struct terminal_clues {
  // The environment's value of a variable; null when it is not set.
  std::function<const char *(const char *)> environment;
  std::string version_answer;     // its XTVERSION answer ("kitty(0.26.5)"), or ""
  std::string attributes_answer;  // its secondary device attributes ("41;379;0"), or ""
  // The names of the processes above this one, its parent first.
  std::vector<std::string> ancestors;
};

struct identified {
  const char *terminal = nullptr;  // as --terminal names it; null: not told
  std::string version;             // where a clue says it ("0.26.5"), else ""
  // The clue, for the user: "it answered XTVERSION with kitty(0.26.5)",
  // "KITTY_WINDOW_ID is set". Said of the clue that decided, or, where
  // nothing did, of what was seen ("a VTE terminal (VTE_VERSION)").
  std::string clue;
};

// The first clue that names one: the terminal's own answer (it is the
// terminal speaking now, where the environment may be inherited from
// another), an answer only one terminal gives, the variables terminals
// set, then the programs above. tmux and screen answer for themselves, so
// their answers name nothing.
identified identify_terminal(const terminal_clues &clues);

// The clues of this process: its environment, the programs above it and,
// where it has a terminal that answers, the answers.
terminal_clues gather_clues();

}  // namespace install

#endif
