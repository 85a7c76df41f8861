// Reading the terminal's sixteen colours at start-up, so the editor starts
// from (and Rst goes back to) the palette the user had, and asking whether
// it shows 24-bit colour as sent.
#ifndef HUEM_PC_TERMINAL_PALETTE_PROBE_H
#define HUEM_PC_TERMINAL_PALETTE_PROBE_H

#include <functional>
#include <vector>

#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace term {

// The sixteen colours in ANSI order, with which of them came; and the
// default foreground, background and cursor beside them.
struct terminal_palette {
  bool known[16] = {};
  rgb8 colour[16] = {};
  bool default_known[default_colour_count] = {};
  rgb8 default_colour[default_colour_count] = {};
  bool answered = false;      // every query's round was closed
  bool shows_direct = false;  // it reported the 24-bit colour it was set to
  bool complete() const;
};

// Who is asked. tmux answers for its pane: only for the colours the pane
// was given, without saying which, and for 8-15 only when they are asked
// as 90-97 (the numbers it keeps the bright colours under); so these are
// asked as well, and count where the plain question had no answer.
enum class probe_plan {
  terminal,      // the sixteen, the three defaults and the question of 24-bit colour
  tmux_pane,     // the same, and 8-15 once more as 90-97
  outside_tmux,  // the sixteen and the defaults, passed through tmux to the terminal outside
};

// Collects the answers to the queries. Each query is followed by a
// device-attributes request, which every terminal answers, and answers in
// order: the reply closes that query's round, so an answer that does not
// say which colour it is (as tmux gives them) is known by its place, and
// a terminal that cannot tell its colours costs no waiting.
class palette_probe {
 public:
  explicit palette_probe(probe_plan plan = probe_plan::terminal) : plan_(plan) {}
  // Takes one event; true once the last round is over. Anything that is
  // no answer (a key typed meanwhile) is kept for later.
  bool take(const input_event &e);
  const terminal_palette &palette() const { return palette_; }
  std::vector<input_event> &others() { return others_; }

 private:
  void take_colour(const input_event &e);
  void take_default_colour(const input_event &e);

  probe_plan plan_;
  terminal_palette palette_;
  int rounds_closed_ = 0;
  std::vector<input_event> others_;
};

// The queries and their closing requests, in one piece.
std::string palette_queries(probe_plan plan = probe_plan::terminal);

// How long the probe waits: for a first answer, for each next one, and at
// most in all. A slow line keeps the wait going while answers keep coming.
struct probe_timing {
  int first_ms, next_ms, most_ms;
};

// A terminal that answers at all ends the wait at once with its last
// device-attributes reply, so the bounds cost nothing there; only one
// that answers nothing waits the first of them out. They are set for a
// terminal on a loaded machine, which may take a second or more to read
// its first input while it draws its first frame (a terminal drawing
// with software OpenGL does), and far longer than a slow line: a first
// answer at 1200 baud comes back in some 330 ms, and at 9600 baud the
// whole round takes well under a second.
constexpr probe_timing palette_timing = {2000, 1000, 6000};

// Reads the terminal until `take` says the last answer has come, within
// `timing`; what comes after that goes to `others`.
void await_answers(int in_fd, input_decoder &decoder, const probe_timing &timing,
                   const std::function<bool(const input_event &)> &take,
                   std::vector<input_event> &others);

// Sends the queries and waits for the answers. Input that is no answer
// goes to `others`.
terminal_palette ask_palette(int in_fd, int out_fd, input_decoder &decoder,
                             const probe_timing &timing, std::vector<input_event> &others,
                             probe_plan plan = probe_plan::terminal);

}  // namespace term

#endif
