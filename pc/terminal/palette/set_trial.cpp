#include "pc/terminal/palette/set_trial.h"

#include "pc/terminal/session/terminal_modes.h"

namespace term {

namespace {

// The colour tried: red, whose green is moved by a quarter of the range, a
// step no terminal rounds away.
const int tried_ansi = 1;

// Some terminals answer a colour query after the device attributes that
// follow it (they answer it from another thread): the answer is waited
// for that long after whatever came last. Where it does not come the
// report is trusted, and the first edit's read-back still finds out.
const int answer_after_attributes_ms = 300;

}  // namespace

set_trial::set_trial(int ansi, rgb8 reported) : ansi_(ansi), reported_(reported) {
  trial_ = reported;
  trial_.g = (uint8_t)(reported.g ^ 0x40);
}

std::string set_trial::sequence() const {
  return colour_set(ansi_, trial_) + colour_query(ansi_) + "\x1b[c";
}

std::string set_trial::putting_back() const {
  return colour_set(ansi_, reported_);
}

bool set_trial::take(const input_event &e) {
  if (e.kind == event_kind::device_attributes) attributes_seen_ = true;
  if (e.kind == event_kind::colour && (e.ansi == ansi_ || e.ansi == -1) &&
      result_ == set_trial_result::untold)
    result_ = e.colour == reported_ ? set_trial_result::ignored : set_trial_result::taken;
  // Both, or the attributes' answer would come after the end, at the shell.
  return attributes_seen_ && result_ != set_trial_result::untold;
}

set_trial_result try_a_set(int in_fd, int out_fd, input_decoder &decoder,
                           const probe_timing &timing, const terminal_palette &reported,
                           std::vector<input_event> &others) {
  set_trial trial(tried_ansi, reported.colour[tried_ansi]);
  write_terminal(out_fd, trial.sequence());
  probe_timing after = timing;
  after.next_ms = answer_after_attributes_ms;
  await_answers(
      in_fd, decoder, after,
      [&](const input_event &e) {
        bool over = trial.take(e);
        if (e.kind != event_kind::colour && e.kind != event_kind::device_attributes)
          others.push_back(e);
        return over;
      },
      others);
  // Put back only now: a terminal that answers late would tell the
  // colour put back.
  write_terminal(out_fd, trial.putting_back());
  return trial.result();
}

}  // namespace term
