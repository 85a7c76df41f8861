// Whether the terminal shows a colour it is set to. Some answer the colour
// queries with a palette they do not draw and ignore every set: the table
// would start from colours that were never on the screen, and Rst go back
// to them. One colour is set a step off and asked for, and put back once
// the answer is in: a single round trip, before the first frame, while
// nothing on the screen is drawn in that colour.
#ifndef HUEM_PC_TERMINAL_SET_TRIAL_H
#define HUEM_PC_TERMINAL_SET_TRIAL_H

#include <string>
#include <vector>

#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_probe.h"

namespace term {

enum class set_trial_result {
  untold,   // no answer: no refusal either
  taken,    // the colour told back was not the one of before
  ignored,  // the colour of before was told back
};

class set_trial {
 public:
  // Tries ANSI colour `ansi`, which the terminal reported as `reported`.
  set_trial(int ansi, rgb8 reported);
  std::string sequence() const;
  std::string putting_back() const;
  // Takes one event; true once the colour's answer and the attributes'
  // are in.
  bool take(const input_event &e);
  set_trial_result result() const { return result_; }
  // The colour it is set to for the trial.
  rgb8 trial_colour() const { return trial_; }

 private:
  int ansi_;
  rgb8 reported_, trial_;
  set_trial_result result_ = set_trial_result::untold;
  bool attributes_seen_ = false;
};

// Sends the trial for a palette the terminal reported in full, and waits
// for its answer. Input that is no answer goes to `others`.
set_trial_result try_a_set(int in_fd, int out_fd, input_decoder &decoder,
                           const probe_timing &timing, const terminal_palette &reported,
                           std::vector<input_event> &others);

}  // namespace term

#endif
