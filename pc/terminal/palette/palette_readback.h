// After a colour change the terminal is asked for that colour again. Some
// terminals answer the queries but ignore the sets: the table would say
// one colour while the screen shows another, and nothing would stay.
#ifndef HUEM_PC_TERMINAL_PALETTE_READBACK_H
#define HUEM_PC_TERMINAL_PALETTE_READBACK_H

#include <deque>
#include <string>

#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace term {

enum class readback_verdict {
  open,     // nothing settled by this reply
  held,     // the terminal took a change: no more checks are needed
  ignored,  // it told back the old colour
};

class palette_readback {
 public:
  // Only a terminal that answered the start-up probe is asked: one that
  // never answers has nothing to tell.
  explicit palette_readback(bool asked_at_start) : checking_(asked_at_start) {}

  // After ANSI colour `ansi` was set from `before` to `after`: appends
  // its query, the first time this colour changes, until one check holds.
  void after_set(int ansi, rgb8 before, rgb8 after, std::string &out);

  // Takes a reply; once a verdict is given no more are.
  readback_verdict take(const input_event &e);

  // Queries are out that the terminal has yet to answer in full, settled
  // or not.
  bool awaiting() const { return answers_due_ > 0; }

 private:
  struct check {
    int ansi;
    rgb8 before, after;
  };

  readback_verdict settle(readback_verdict v);

  bool checking_;
  bool asked_[16] = {};
  // Each query is closed by a device-attributes request, answered in order.
  std::deque<check> open_;
  int answers_due_ = 0;  // device-attributes answers still to come
};

}  // namespace term

#endif
