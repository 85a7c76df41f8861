// Reading the terminal's sixteen colours at start-up, so the editor starts
// from (and Rst goes back to) the palette the user had.
#ifndef HUEM_PC_TERMINAL_PALETTE_PROBE_H
#define HUEM_PC_TERMINAL_PALETTE_PROBE_H

#include <vector>

#include "pc/terminal/input_decoder.h"
#include "pc/terminal/palette_sequences.h"

namespace term {

// The sixteen colours in ANSI order, with which of them came.
struct terminal_palette {
  bool known[16] = {};
  rgb8 colour[16] = {};
  bool complete() const;
};

// Collects the answers to the colour queries; the device-attributes reply
// asked for behind them closes the round, as every terminal answers that
// and answers in order.
class palette_probe {
 public:
  // Takes one event; true once the round is over. Anything that is no
  // answer (a key typed meanwhile) is kept for later.
  bool take(const input_event &e);
  const terminal_palette &palette() const { return palette_; }
  std::vector<input_event> &others() { return others_; }

 private:
  terminal_palette palette_;
  std::vector<input_event> others_;
};

// The queries and the closing request, in one piece.
std::string palette_queries();

// Sends the queries and waits for the answers, at most `timeout_ms` for a
// terminal that answers nothing at all. Input that is no answer goes to
// `others`.
terminal_palette ask_palette(int in_fd, int out_fd, input_decoder &decoder, int timeout_ms,
                             std::vector<input_event> &others);

}  // namespace term

#endif
