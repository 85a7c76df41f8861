/*
 * Sends all the palette queries in one write, then reads events until the seventeenth
 * device-attributes reply or a deadline ends the wait. ask_palette keeps the clock and does the
 * reading, while palette_probe::take sorts each event and counts the closed rounds. The result may
 * be partial: complete() tells whether all the colours came, answered whether all the rounds
 * closed.
 */
#include "pc/terminal/palette_probe.h"

#include <algorithm>

#include "pc/terminal/direct_colour.h"
#include "pc/terminal/terminal_input.h"
#include "pc/terminal/terminal_modes.h"

namespace term {

namespace {

const char *const closing_request = "\x1b[c";
// Sixteen colours, then the question of 24-bit colour.
const int rounds = 17;

}  // namespace

bool terminal_palette::complete() const {
  for (bool k : known)
    if (!k) return false;
  return true;
}

bool palette_probe::take(const input_event &e) {
  switch (e.kind) {
    case event_kind::device_attributes:
      if (++rounds_closed_ < rounds) return false;
      palette_.answered = true;
      return true;
    case event_kind::colour: {
      // A reply without an index belongs to the round now open: after three closed rounds it is
      // colour 3. In the last round the count is 16, so the check below also keeps such a reply
      // out of the arrays.
      int n = e.ansi >= 0 ? e.ansi : rounds_closed_;
      if (n < 16) {
        palette_.known[n] = true;
        palette_.colour[n] = e.colour;
      }
      return false;
    }
    case event_kind::sgr_report:
      if (e.colour == direct_colour_probe) palette_.shows_direct = true;
      return false;
    default:
      others_.push_back(e);
      return false;
  }
}

std::string palette_queries() {
  std::string queries;
  for (int n = 0; n < 16; ++n) queries += colour_query(n) + closing_request;
  return queries + direct_colour_query() + closing_request;
}

terminal_palette ask_palette(int in_fd, int out_fd, input_decoder &decoder,
                             const probe_timing &timing, std::vector<input_event> &others) {
  write_terminal(out_fd, palette_queries());
  palette_probe probe;
  int64_t began = monotonic_ms();
  int64_t last = began + timing.most_ms;
  int64_t end = std::min(last, began + timing.first_ms);
  bool over = false;
  std::vector<input_event> events;
  for (int64_t now = began; !over && now < end; now = monotonic_ms()) {
    events.clear();
    if (read_terminal(in_fd, decoder, (int)(end - now), events))
      end = std::min(last, monotonic_ms() + timing.next_ms);
    for (const input_event &e : events) {
      // Events decoded in the same read after the last closing reply bypass take() but keep their
      // order.
      if (over)
        probe.others().push_back(e);
      else
        over = probe.take(e);
    }
  }
  others.insert(others.end(), probe.others().begin(), probe.others().end());
  return probe.palette();
}

}  // namespace term
