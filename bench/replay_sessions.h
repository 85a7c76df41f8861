// The sessions the benchmark replays on the emulated PC, as scripted
// input: each starts once the editor's first screen is up and ends with
// Alt-Q.
#ifndef HUEM_BENCH_REPLAY_SESSIONS_H
#define HUEM_BENCH_REPLAY_SESSIONS_H

#include <functional>
#include <string>
#include <vector>

#include "pc/emulated/script.h"

namespace bench {

// Called from the script: where the part that is measured begins and
// where it ends.
struct session_marks {
  std::function<void()> begin, end;
};

const std::vector<std::string> &session_names();

// False for a name that is not one of session_names().
bool build_session(const std::string &name, const session_marks &marks, emu::script &s);

// The number of mouse motions the hue drag is made of.
int hue_drag_steps();

}  // namespace bench

#endif
