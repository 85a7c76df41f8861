#include "pc/terminal/palette_probe.h"

#include "pc/terminal/terminal_input.h"
#include "pc/terminal/terminal_modes.h"

namespace term {

bool terminal_palette::complete() const {
  for (bool k : known)
    if (!k) return false;
  return true;
}

bool palette_probe::take(const input_event &e) {
  if (e.kind == event_kind::device_attributes) return true;
  if (e.kind == event_kind::colour) {
    if (e.ansi >= 0 && e.ansi < 16) {
      palette_.known[e.ansi] = true;
      palette_.colour[e.ansi] = e.colour;
    }
    return false;
  }
  others_.push_back(e);
  return false;
}

std::string palette_queries() {
  std::string queries;
  for (int n = 0; n < 16; ++n) queries += colour_query(n);
  return queries + "\x1b[c";
}

terminal_palette ask_palette(int in_fd, int out_fd, input_decoder &decoder, int timeout_ms,
                             std::vector<input_event> &others) {
  write_terminal(out_fd, palette_queries());
  palette_probe probe;
  int64_t end = monotonic_ms() + timeout_ms;
  bool over = false;
  std::vector<input_event> events;
  for (int64_t now = monotonic_ms(); !over && now < end; now = monotonic_ms()) {
    events.clear();
    read_terminal(in_fd, decoder, (int)(end - now), events);
    for (const input_event &e : events) {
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
