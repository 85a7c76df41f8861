/*
 * Asks the terminal for its colours in numbered rounds and files the replies by round. round_of
 * decides what a round asks; palette_queries writes the requests from it and palette_probe reads
 * the replies against it, so both need the same plan. ask_palette sends the queries in one write,
 * then await_answers feeds events to palette_probe::take until the last round closes or time is
 * up.
 */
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

enum class round_kind { colour, default_colour, direct };

// Sixteen colours, then tmux's second asking of 8-15, then the three
// default colours, then the question of 24-bit colour.
int bright_again_rounds(probe_plan plan) {
  return plan == probe_plan::tmux_pane ? 8 : 0;
}

int round_count(probe_plan plan) {
  // The replies are counted against this, so it must match what is sent: 16 + 3 + 1 = 20 rounds
  // for a plain terminal, 28 for a tmux pane, 19 for the terminal outside tmux.
  return 16 + bright_again_rounds(plan) + default_colour_count +
         (plan == probe_plan::outside_tmux ? 0 : 1);
}

// What round `r` asks for: the colour (or default colour) it is about in
// *n, and the index of the sixteen its query names in *asked (none, -1,
// outside the colour rounds).
round_kind round_of(probe_plan plan, int r, int *n, int *asked) {
  *n = *asked = r;
  if (r < 16) return round_kind::colour;
  // In round 20 of a tmux pane, *n is 12 and the query names 12 + 82 = 94.
  if (r < 16 + bright_again_rounds(plan)) {
    *n = r - 8;
    *asked = *n + tmux_bright;
    return round_kind::colour;
  }
  *n = r - 16 - bright_again_rounds(plan);
  *asked = -1;
  return *n < default_colour_count ? round_kind::default_colour : round_kind::direct;
}

}  // namespace

bool terminal_palette::complete() const {
  for (bool k : known)
    if (!k) return false;
  return true;
}

void palette_probe::take_colour(const input_event &e) {
  int n, asked;
  bool in_colour_round = round_of(plan_, rounds_closed_, &n, &asked) == round_kind::colour;
  bool second = in_colour_round && asked != n;
  // A reply naming 94 in the round that asked for 94 passes by here and stays a second answer for
  // colour 12.
  if (e.ansi >= 0 && e.ansi != asked) {
    // A terminal that names the colour is taken at its word.
    if (e.ansi > 15) return;
    n = e.ansi;
    second = false;
  } else if (!in_colour_round) {
    return;
  }
  if (second && palette_.known[n]) return;
  palette_.known[n] = true;
  palette_.colour[n] = e.colour;
}

// Each reply names its colour, whatever round it comes in.
void palette_probe::take_default_colour(const input_event &e) {
  if (e.ansi < 0 || e.ansi >= default_colour_count) return;
  palette_.default_known[e.ansi] = true;
  palette_.default_colour[e.ansi] = e.colour;
}

bool palette_probe::take(const input_event &e) {
  switch (e.kind) {
    case event_kind::device_attributes:
      // A round closed without a colour leaves that colour unknown. If the wait ends before the
      // last round, answered stays false, but the colours taken so far are kept.
      if (++rounds_closed_ < round_count(plan_)) return false;
      palette_.answered = true;
      return true;
    case event_kind::colour:
      take_colour(e);
      return false;
    case event_kind::default_colour:
      take_default_colour(e);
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
    int n, asked;
    round_kind kind = round_of(plan, r, &n, &asked);
    // The closing request is wrapped together with its query, so that the terminal outside answers
    // both; sent bare, it would be answered by tmux itself and the rounds would fall out of step.
    std::string round = (kind == round_kind::colour           ? colour_query(asked)
                         : kind == round_kind::default_colour ? default_colour_query(n)
                                                              : direct_colour_query()) +
                        closing_request;
    queries += plan == probe_plan::outside_tmux ? tmux_passthrough(round) : round;
  }
  return queries;
}

void await_answers(int in_fd, input_decoder &decoder, const probe_timing &timing,
                   const std::function<bool(const input_event &)> &take,
                   std::vector<input_event> &others) {
  int64_t began = monotonic_ms();
  // This bound stays put, while end is set anew whenever read_terminal returns true. With
  // palette_timing, input at 300 ms moves end from 2000 to 1300 ms; input at 5500 ms gives 6000,
  // not 6500.
  int64_t last = began + timing.most_ms;
  int64_t end = std::min(last, began + timing.first_ms);
  bool over = false;
  std::vector<input_event> events;
  for (int64_t now = began; !over && now < end; now = monotonic_ms()) {
    events.clear();
    if (read_terminal(in_fd, decoder, (int)(end - now), events))
      end = std::min(last, monotonic_ms() + timing.next_ms);
    // One read may bring keys typed after the last answer; they go to others, as take is done.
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
