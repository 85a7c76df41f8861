// Short names for the events the decoder yields, for tables of cases.
#ifndef HUEM_TESTS_TERMINAL_DECODER_EVENTS_H
#define HUEM_TESTS_TERMINAL_DECODER_EVENTS_H

#include <ostream>

#include "pc/terminal/input/input_decoder.h"

namespace term {

inline input_event key(uint16_t word) {
  return key_event(word);
}

// The press, release, motion and wheel helpers all build their events through this one.
inline input_event mouse(mouse_action action, uint16_t button, int col, int row) {
  return mouse_event(action, button, col, row);
}

inline input_event press(uint16_t button, int col, int row) {
  return mouse(mouse_action::press, button, col, row);
}
inline input_event release(uint16_t button, int col, int row) {
  return mouse(mouse_action::release, button, col, row);
}
inline input_event motion(uint16_t button, int col, int row) {
  return mouse(mouse_action::motion, button, col, row);
}

// The palette number goes in `ansi` and the three components in `colour`, each a full byte.
inline input_event colour(int ansi, uint8_t r, uint8_t g, uint8_t b) {
  input_event e{event_kind::colour};
  e.ansi = ansi;
  e.colour = {r, g, b};
  return e;
}

inline input_event device_attributes() {
  return input_event{event_kind::device_attributes};
}

// What a terminal says of itself: its XTVERSION answer, its secondary
// device attributes.
inline input_event said_of_itself(event_kind kind, const std::string &text) {
  // One builder serves both kinds because each carries its answer in `text`; the caller picks the
  // kind.
  input_event e{kind};
  e.text = text;
  return e;
}

// The direction is in the action alone, so the button is always 0.
inline input_event wheel(bool up, int col, int row) {
  return mouse(up ? mouse_action::wheel_up : mouse_action::wheel_down, 0, col, row);
}

inline input_event mode_report(int mode, int state) {
  input_event e{event_kind::mode_report};
  e.mode = mode;
  e.mode_state = state;
  return e;
}

// The kind says everything here; no other field is set.
inline input_event unshowable() {
  return input_event{event_kind::unshowable};
}

inline input_event sgr_report(uint8_t r, uint8_t g, uint8_t b) {
  input_event e{event_kind::sgr_report};
  e.colour = {r, g, b};
  return e;
}

// `which` travels in the `ansi` field that palette colours use too, so only the kind tells the two
// apart: 0 is the foreground, 1 the background.
inline input_event default_colour(int which, uint8_t r, uint8_t g, uint8_t b) {
  input_event e{event_kind::default_colour};
  e.ansi = which;
  e.colour = {r, g, b};
  return e;
}

// Lets gtest print an event in words when a comparison fails; it sits in the event's own namespace
// so that argument-dependent lookup finds it.
inline std::ostream &operator<<(std::ostream &os, const input_event &e) {
  switch (e.kind) {
    case event_kind::key:
      // std::hex stays set on a stream, so std::dec puts it back; otherwise a column of 16 printed
      // later would read 10.
      return os << "key " << std::hex << e.key << std::dec;
    case event_kind::mouse:
      return os << "mouse " << (int)e.action << " button " << e.button << " at " << e.col << ","
                << e.row;
    case event_kind::colour:
      // The casts make the bytes print as numbers: a uint8_t of 65 would come out as the letter A.
      return os << "colour " << e.ansi << " " << (int)e.colour.r << "," << (int)e.colour.g << ","
                << (int)e.colour.b;
    case event_kind::default_colour:
      return os << "default colour " << e.ansi << " " << (int)e.colour.r << "," << (int)e.colour.g
                << "," << (int)e.colour.b;
    case event_kind::device_attributes:
      return os << "device attributes";
    case event_kind::mode_report:
      return os << "mode " << e.mode << " state " << e.mode_state;
    case event_kind::unshowable:
      return os << "unshowable character";
    case event_kind::sgr_report:
      return os << "24-bit foreground " << (int)e.colour.r << "," << (int)e.colour.g << ","
                << (int)e.colour.b;
    case event_kind::terminal_version:
      return os << "terminal version " << e.text;
    case event_kind::secondary_attributes:
      return os << "secondary device attributes " << e.text;
  }
  // Reached only by a kind with no case above, which prints nothing.
  return os;
}

}  // namespace term

#endif
