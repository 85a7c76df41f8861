// The terminal's input decoder, fed the way a terminal's bytes reach it:
// in pieces, with pauses between them. An input is
//   byte 0      bit 0 set: a terminal without UTF-8
//   byte 1      how many pieces the schedule below describes
//   2 bytes     for each: the piece's length less one, then the pause after
//               it in ms (bits 0-6) and whether the program wakes at the
//               decoder's deadline within the pause (bit 7)
//   the rest    the bytes; what the schedule leaves over comes in one piece
// Every event must be one the rest of the program can take (the palette
// probe and the read-back among them), and the events
// must not depend on how the bytes were cut: each stretch between pauses of
// the Esc delay or more decodes as it would in one piece.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "pc/emulated/bios_keys.h"
#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_probe.h"
#include "pc/terminal/palette/palette_readback.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace {

using term::event_kind;
using term::input_decoder;
using term::input_event;
using term::mouse_action;
using events = std::vector<input_event>;

[[noreturn]] void fail(const char *what, const input_event *e = nullptr) {
  fprintf(stderr, "input_decoder fuzzer: %s", what);
  if (e)
    fprintf(stderr, " (kind %d, key %04X, action %d, button %u, cell %d,%d, ansi %d)", (int)e->kind,
            e->key, (int)e->action, e->button, e->col, e->row, e->ansi);
  fprintf(stderr, "\n");
  abort();
}

void require(bool holds, const char *what, const input_event *e = nullptr) {
  if (!holds) fail(what, e);
}

struct piece {
  size_t length;
  int64_t pause_ms;
  bool wake_at_deadline;
};

// Scan codes that come with no character: Ctrl-2, Shift-Tab, Alt with a
// letter or punctuation key, F1-F10, the cursor and editing keys, Alt with
// the digit row, F11 and F12.
bool extended_scan(uint8_t scan) {
  static const struct {
    uint8_t first, last;
  } ranges[] = {
      {0x03, 0x03}, {0x0F, 0x0F}, {0x10, 0x1B}, {0x1E, 0x29}, {0x2B, 0x35}, {0x3B, 0x44},
      {0x47, 0x49}, {0x4B, 0x4B}, {0x4D, 0x4D}, {0x4F, 0x53}, {0x78, 0x83}, {0x85, 0x86},
  };
  for (const auto &r : ranges)
    if (scan >= r.first && scan <= r.last) return true;
  return false;
}

uint8_t scan_of(char c) {
  return (uint8_t)(emu::ascii_key(c) >> 8);
}

// A word the keyboard BIOS could hand over: an extended key; a character
// with the scan code of the key that types it (Ctrl with a key, for the
// control characters); or, with scan code 0, a code page character no key
// types, as Alt and its code on the keypad enter it.
bool known_key_word(uint16_t word) {
  uint8_t ch = (uint8_t)word, scan = (uint8_t)(word >> 8);
  if (ch == 0) return extended_scan(scan);
  if (scan == 0) return scan_of((char)ch) == 0;
  if (ch >= 0x80) return false;
  if (ch == 0x7F) return scan == 0x0E;
  if (ch >= 0x20) return scan == scan_of((char)ch);
  return scan == scan_of((char)ch) || scan == scan_of((char)(ch + 0x40));
}

bool mouse_button(uint16_t b) {
  return b == term::buttons::left || b == term::buttons::right || b == term::buttons::middle;
}

// The decoder knows no terminal size, so a cell is bounded only by the
// largest number a report can carry.
const int largest_cell = 99999;

void check_event(const input_event &e) {
  switch (e.kind) {
    case event_kind::key:
      require(known_key_word(e.key), "a key word no keyboard gives", &e);
      break;
    case event_kind::mouse:
      require(e.col >= 0 && e.row >= 0 && e.col <= largest_cell && e.row <= largest_cell,
              "a mouse event outside the cells", &e);
      if (e.action == mouse_action::press)
        require(mouse_button(e.button), "a press of no single named button", &e);
      else if (e.action == mouse_action::wheel_up || e.action == mouse_action::wheel_down)
        require(e.button == 0, "a wheel notch that names a button", &e);
      else
        require(e.button == 0 || mouse_button(e.button), "a button that is not named", &e);
      break;
    case event_kind::colour:
      // The levels are bytes by their type; only the index can stray. An
      // answer that does not say its index has -1.
      require(e.ansi >= -1 && e.ansi <= 255, "a colour reply for no palette entry", &e);
      break;
    case event_kind::default_colour:
      require(e.ansi >= 0 && e.ansi < term::default_colour_count,
              "a default colour reply for no default colour", &e);
      break;
    case event_kind::device_attributes:
    case event_kind::unshowable:
    case event_kind::sgr_report:
    case event_kind::terminal_version:
    case event_kind::secondary_attributes:
      break;
    case event_kind::mode_report: {
      require(e.mode >= 0 && e.mode <= largest_cell && e.mode_state >= 0 && e.mode_state <= 4,
              "a mode report no terminal sends", &e);
      // Said again, plainly, it must say the same: nothing was read into
      // it that the reply did not hold.
      std::string again =
          "\x1b[?" + std::to_string(e.mode) + ";" + std::to_string(e.mode_state) + "$y";
      input_decoder d;
      events out;
      d.feed(again.data(), again.size(), 0, out);
      require(out.size() == 1 && out[0] == e, "a mode report that does not read back", &e);
      break;
    }
    default:
      fail("an event of no known kind", &e);
  }
}

// What the bytes give in one piece, once silence has settled them.
events decode_whole(const std::string &bytes, bool utf8) {
  input_decoder d(utf8);
  events out;
  if (!bytes.empty()) d.feed(bytes.data(), bytes.size(), 0, out);
  if (d.deadline() >= 0) d.tick(d.deadline(), out);
  return out;
}

// The program's loop: it sleeps until input comes or until the decoder's
// deadline, whichever is first, and asks to be told what silence settled.
// Returns the events, and in `expected` what each stretch between long
// pauses gives in one piece.
events decode_in_pieces(const std::string &bytes, const std::vector<piece> &pieces, bool utf8,
                        events &expected) {
  input_decoder d(utf8);
  events out;
  int64_t now = 0, last_byte = 0;
  std::string stretch;
  size_t at = 0;
  for (const piece &p : pieces) {
    if (!stretch.empty() && now - last_byte >= input_decoder::escape_delay_ms) {
      events settled = decode_whole(stretch, utf8);
      expected.insert(expected.end(), settled.begin(), settled.end());
      stretch.clear();
    }
    d.feed(bytes.data() + at, p.length, now, out);
    stretch.append(bytes, at, p.length);
    at += p.length;
    last_byte = now;
    int64_t deadline = d.deadline();
    require(deadline < 0 || deadline == now + input_decoder::escape_delay_ms,
            "the deadline is not the Esc delay after the last byte");
    if (p.wake_at_deadline && deadline >= 0 && deadline <= now + p.pause_ms) {
      size_t before = out.size();
      d.tick(deadline - 1, out);
      require(out.size() == before, "silence settled something before the deadline");
      d.tick(deadline, out);
      require(d.deadline() < 0, "silence past the deadline left bytes waiting");
    }
    now += p.pause_ms;
  }
  if (d.deadline() >= 0) d.tick(d.deadline(), out);
  require(d.deadline() < 0, "the final silence left bytes waiting");
  events settled = decode_whole(stretch, utf8);
  expected.insert(expected.end(), settled.begin(), settled.end());
  return out;
}

// Whatever a terminal answers, the start-up probe and the read-back take
// it without harm: the probe's palette holds colours only where answers
// came, and the read-back gives its verdict once at most.
void check_replies(const events &all) {
  term::palette_probe probe;
  for (const input_event &e : all)
    if (probe.take(e)) break;
  const term::terminal_palette &p = probe.palette();
  for (int n = 0; n < 16; ++n)
    require(p.known[n] || p.colour[n] == term::rgb8{}, "a colour known without an answer");
  term::palette_readback readback(true);
  std::string queries;
  readback.after_set(6, {0, 0xcd, 0xcd}, {4, 0xcd, 0xcd}, queries);
  readback.after_set(1, {0xcd, 0, 0}, {0xd3, 0, 0}, queries);
  require(!queries.empty(), "no read-back query was sent");
  int verdicts = 0;
  for (const input_event &e : all)
    if (readback.take(e) != term::readback_verdict::open) ++verdicts;
  require(verdicts <= 1, "the read-back gave more than one verdict");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  bool utf8 = !(data[0] & 1);
  size_t scheduled = data[1];
  size_t at = 2;
  std::vector<std::pair<size_t, uint8_t>> schedule;
  for (size_t k = 0; k < scheduled && at + 2 <= size; ++k, at += 2)
    schedule.push_back({(size_t)data[at] + 1, data[at + 1]});
  std::string bytes((const char *)data + at, size - at);

  std::vector<piece> pieces, short_pauses;
  size_t cut = 0;
  for (const auto &[length, pause] : schedule) {
    if (cut == bytes.size()) break;
    size_t n = std::min(length, bytes.size() - cut);
    pieces.push_back({n, pause & 0x7F, (pause & 0x80) != 0});
    short_pauses.push_back({n, (pause & 0x7F) % input_decoder::escape_delay_ms, false});
    cut += n;
  }
  if (cut < bytes.size()) {
    pieces.push_back({bytes.size() - cut, 0, true});
    short_pauses.push_back(pieces.back());
  }

  events whole = decode_whole(bytes, utf8);
  for (const input_event &e : whole) check_event(e);
  check_replies(whole);

  events unused;
  events quick = decode_in_pieces(bytes, short_pauses, utf8, unused);
  require(quick == whole, "pieces without a long pause decode unlike the whole");

  events expected;
  events paused = decode_in_pieces(bytes, pieces, utf8, expected);
  for (const input_event &e : paused) check_event(e);
  require(paused == expected, "a stretch between long pauses decodes unlike itself in one piece");
  return 0;
}
