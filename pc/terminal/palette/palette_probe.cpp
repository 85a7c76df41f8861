#include "pc/terminal/palette/palette_probe.h"

#include <algorithm>

#include "pc/terminal/caps/direct_colour.h"
#include "pc/terminal/session/terminal_input.h"
#include "pc/terminal/session/terminal_modes.h"

namespace term {

namespace {

const char *const closing_request = "\x1b[c";
// tmux keeps its pane's bright colours under 90-97, as SGR names them.
const int tmux_bright = 90 - 8;

// Sixteen colours, then tmux's second asking of 8-15, then the question
// of 24-bit colour.
int round_count(probe_plan plan) {
  switch (plan) {
    case probe_plan::tmux_pane:
      return 16 + 8 + 1;
    case probe_plan::outside_tmux:
      return 16;
    default:
      return 16 + 1;
  }
}

// The colour round `r` asks for, and the index its query names; -1 for
// the round of 24-bit colour.
int round_colour(probe_plan plan, int r, int *asked) {
  *asked = r;
  if (r < 16) return r;
  if (plan != probe_plan::tmux_pane || r >= 24) return -1;
  *asked = r - 8 + tmux_bright;
  return r - 8;
}

}  // namespace

bool terminal_palette::complete() const {
  for (bool k : known)
    if (!k) return false;
  return true;
}

void palette_probe::take_colour(const input_event &e) {
  int asked;
  int n = round_colour(plan_, rounds_closed_, &asked);
  bool second = asked != n;
  if (e.ansi >= 0 && e.ansi != asked) {
    // A terminal that names the colour is taken at its word.
    if (e.ansi > 15) return;
    n = e.ansi;
    second = false;
  }
  if (n < 0 || (second && palette_.known[n])) return;
  palette_.known[n] = true;
  palette_.colour[n] = e.colour;
}

bool palette_probe::take(const input_event &e) {
  switch (e.kind) {
    case event_kind::device_attributes:
      if (++rounds_closed_ < round_count(plan_)) return false;
      palette_.answered = true;
      return true;
    case event_kind::colour:
      take_colour(e);
      return false;
    case event_kind::sgr_report:
      if (e.colour == direct_colour_probe) palette_.shows_direct = true;
      return false;
    default:
      others_.push_back(e);
      return false;
  }
}

std::string palette_queries(probe_plan plan) {
  std::string queries;
  for (int r = 0; r < round_count(plan); ++r) {
    int asked;
    std::string round =
        (round_colour(plan, r, &asked) < 0 ? direct_colour_query() : colour_query(asked)) +
        closing_request;
    queries += plan == probe_plan::outside_tmux ? tmux_passthrough(round) : round;
  }
  return queries;
}

void await_answers(int in_fd, input_decoder &decoder, const probe_timing &timing,
                   const std::function<bool(const input_event &)> &take,
                   std::vector<input_event> &others) {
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
      if (over)
        others.push_back(e);
      else
        over = take(e);
    }
  }
}

terminal_palette ask_palette(int in_fd, int out_fd, input_decoder &decoder,
                             const probe_timing &timing, std::vector<input_event> &others,
                             probe_plan plan) {
  write_terminal(out_fd, palette_queries(plan));
  palette_probe probe(plan);
  std::vector<input_event> after;
  await_answers(
      in_fd, decoder, timing, [&](const input_event &e) { return probe.take(e); }, after);
  others.insert(others.end(), probe.others().begin(), probe.others().end());
  others.insert(others.end(), after.begin(), after.end());
  return probe.palette();
}

}  // namespace term
