// Turns the bytes a terminal sends into keys, mouse events and the replies
// to our queries. It keeps no clock of its own: it is told the time with
// every call, so it can be driven byte by byte from tests.
#ifndef HUEM_PC_TERMINAL_INPUT_DECODER_H
#define HUEM_PC_TERMINAL_INPUT_DECODER_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "pc/terminal/palette/palette_sequences.h"

namespace term {

enum class event_kind {
  key,                   // a BIOS key word
  mouse,                 // a press, a release or a motion, in text cells from 0
  colour,                // a reply to colour_query
  device_attributes,     // the reply to "ESC [ c"
  mode_report,           // a reply to mode_query: `mode` and its `mode_state`
  unshowable,            // a character typed that code page 437 has not got
  sgr_report,            // a DECRQSS reply for SGR naming a 24-bit foreground
  default_colour,        // a reply to default_colour_query, `ansi` 0-2 saying which
  terminal_version,      // the reply to XTVERSION ("ESC [ > q"): its `text`
  secondary_attributes,  // the reply to "ESC [ > c": its numbers as `text`
};

// A wheel notch is a turn, neither held nor let go: it names no button.
enum class mouse_action { press, release, motion, wheel_up, wheel_down };

// As the mouse driver numbers them.
namespace buttons {
constexpr uint16_t left = 1;
constexpr uint16_t right = 2;
constexpr uint16_t middle = 4;
}  // namespace buttons

struct input_event {
  event_kind kind;
  uint16_t key = 0;
  mouse_action action = mouse_action::motion;
  // The button pressed or released; 0 in a release that does not say
  // which (every button is up then) and in a motion.
  uint16_t button = 0;
  int col = 0, row = 0;
  int ansi = 0;      // of a colour reply; -1 when the reply does not say
  rgb8 colour = {};  // of a colour reply, or an SGR report's foreground
  int mode = 0, mode_state = 0;
  // What a terminal says of itself ("kitty(0.26.5)", "41;379;0"), as it
  // says it: text from outside, to be escaped before it is shown.
  std::string text = {};

  bool operator==(const input_event &) const = default;
};

inline input_event key_event(uint16_t word) {
  input_event e{event_kind::key};
  e.key = word;
  return e;
}

inline input_event mouse_event(mouse_action action, uint16_t button, int col, int row) {
  input_event e{event_kind::mouse};
  e.action = action;
  e.button = button;
  e.col = col;
  e.row = row;
  return e;
}

class input_decoder {
 public:
  // How long a lone ESC waits for the rest of a sequence before it counts
  // as the Esc key: long enough for a sequence split across two reads,
  // short enough that nobody notices.
  static constexpr int64_t escape_delay_ms = 50;

  // Without UTF-8 every byte from 0x80 up is one Latin-1 character.
  explicit input_decoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(const char *bytes, size_t n, int64_t now_ms, std::vector<input_event> &out);
  // Settles what the silence since the last byte has made final.
  void tick(int64_t now_ms, std::vector<input_event> &out);
  // When tick has something to settle; -1 when nothing is waiting.
  int64_t deadline() const;

 private:
  void drain(bool timed_out, std::vector<input_event> &out);
  size_t parse(size_t at, bool timed_out, std::vector<input_event> &out);
  size_t parse_escape(size_t at, bool timed_out, std::vector<input_event> &out);
  size_t parse_csi(size_t at, std::vector<input_event> &out);
  size_t parse_ss3(size_t at, std::vector<input_event> &out);
  size_t parse_string(size_t at, std::vector<input_event> &out);
  size_t parse_character(size_t at, bool timed_out, std::vector<input_event> &out);

  std::string buf_;
  int64_t last_byte_ms_ = 0;
  bool utf8_;
};

}  // namespace term

#endif
