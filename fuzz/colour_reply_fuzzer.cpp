// The reply to a colour query, or to a default colour's, parsed on its
// own and through the decoder.
// Byte 0 of an input picks the terminator (bit 0: ST, else BEL); the rest
// is the reply's text between "ESC ]" and the terminator. Each run checks
// the parser against the grammar of a reply, that what it accepts comes
// back the same when sent again with 8-bit levels, and that the decoder
// yields exactly what the parser makes of the text.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "pc/terminal/input/input_decoder.h"
#include "pc/terminal/palette/palette_sequences.h"

namespace {

using term::rgb8;

void require(bool holds, const char *what, const std::string &text) {
  if (holds) return;
  fprintf(stderr, "colour_reply fuzzer: %s: \"", what);
  for (unsigned char ch : text) fprintf(stderr, ch >= 0x20 && ch < 0x7F ? "%c" : "\\x%02x", ch);
  fprintf(stderr, "\"\n");
  abort();
}

// "4;" index ";" then "rgb:" and three channels or "rgba:" and four, each
// of 1-4 hex digits, apart by "/"; the index 1-4 decimal digits up to 255,
// or left out with its ";" (then -1).
// Written apart from the parser, as the grammar reads.
struct reference {
  const std::string &text;
  size_t at = 0;

  bool word(const char *w) {
    std::string s(w);
    if (text.compare(at, s.size(), s) != 0) return false;
    at += s.size();
    return true;
  }
  // Counts at most `most` + 1 digits, so that one too many shows.
  size_t digits(bool hex, size_t most, unsigned *value) {
    size_t n = 0;
    *value = 0;
    for (; at < text.size() && n <= most; ++at, ++n) {
      char c = text[at];
      unsigned d;
      if (c >= '0' && c <= '9')
        d = c - '0';
      else if (hex && c >= 'a' && c <= 'f')
        d = c - 'a' + 10;
      else if (hex && c >= 'A' && c <= 'F')
        d = c - 'A' + 10;
      else
        break;
      *value = *value * (hex ? 16 : 10) + d;
    }
    return n;
  }
  // "rgb:" and three channels or "rgba:" and four, to the end of the text.
  bool channels(rgb8 *c) {
    bool alpha = word("rgba:");
    if (!alpha && !word("rgb:")) return false;
    uint8_t levels[4];
    for (int k = 0; k < (alpha ? 4 : 3); ++k) {
      unsigned value;
      if (k > 0 && !word("/")) return false;
      size_t width = digits(true, 4, &value);
      if (width < 1 || width > 4) return false;
      // The nearest 8-bit level to the same fraction of full.
      double full = (double)((1u << (4 * width)) - 1);
      levels[k] = (uint8_t)(value / full * 255.0 + 0.5);
    }
    if (at != text.size()) return false;
    *c = {levels[0], levels[1], levels[2]};
    return true;
  }
  bool parse(int *ansi, rgb8 *c) {
    unsigned index;
    if (!word("4;")) return false;
    size_t n = digits(false, 4, &index);
    // An answer may leave the index out, as tmux's do.
    if (n == 0)
      index = (unsigned)-1;
    else if (n > 4 || index > 255 || !word(";"))
      return false;
    if (!channels(c)) return false;
    *ansi = (int)index;
    return true;
  }
  // "10;", "11;" or "12;" (the number of 1-4 decimal digits), then the
  // channels: the default foreground, background or cursor colour.
  bool parse_default(int *which, rgb8 *c) {
    unsigned number;
    size_t n = digits(false, 4, &number);
    if (n < 1 || n > 4 || number < 10 || number > 12 || !word(";") || !channels(c)) return false;
    *which = (int)number - 10;
    return true;
  }
};

// The text of a set sequence, which a terminal's reply with 8-bit levels
// matches: the parser is handed what lies between "ESC ]" and ST.
std::string reply_text(int ansi, rgb8 c) {
  std::string sequence = term::colour_set(ansi, c);
  require(sequence.compare(0, 2, "\x1b]") == 0 && sequence.size() >= 4 &&
              sequence.compare(sequence.size() - 2, 2, "\x1b\\") == 0,
          "the set sequence is not an OSC ended by ST", sequence);
  return sequence.substr(2, sequence.size() - 4);
}

std::vector<term::input_event> decode(const std::string &bytes) {
  term::input_decoder d;
  std::vector<term::input_event> out;
  d.feed(bytes.data(), bytes.size(), 0, out);
  d.tick(term::input_decoder::escape_delay_ms, out);
  return out;
}

bool ends_a_string(char ch) {
  return ch == 0x07 || ch == 0x18 || ch == 0x1A || ch == 0x1B;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const char *terminator = data[0] & 1 ? "\x1b\\" : "\x07";
  // On the heap and no larger than the bytes, so that a read past the
  // end of a long reply leaves the allocation.
  std::unique_ptr<std::string> text(new std::string((const char *)data + 1, size - 1));

  int ansi = -1;
  rgb8 c = {};
  bool accepted = term::parse_colour_reply(*text, &ansi, &c);
  int want_ansi = -1;
  rgb8 want = {};
  bool valid = reference{*text}.parse(&want_ansi, &want);
  require(accepted == valid, valid ? "a reply was refused" : "a malformed reply was accepted",
          *text);

  if (accepted) {
    require(ansi == want_ansi && c == want, "a reply was read with the wrong index or levels",
            *text);
  }
  if (accepted && ansi >= 0) {
    std::string again = reply_text(ansi, c);
    int ansi_again = -1;
    rgb8 c_again = {};
    require(term::parse_colour_reply(again, &ansi_again, &c_again), "the 8-bit reply is refused",
            again);
    require(ansi_again == ansi && c_again == c, "the 8-bit reply reads as another colour", again);
    std::vector<term::input_event> sent = decode(term::colour_set(ansi, c));
    require(sent.size() == 1 && sent[0].kind == term::event_kind::colour && sent[0].ansi == ansi &&
                sent[0].colour == c,
            "the decoder reads the 8-bit reply as something else", again);
  }

  // Only a text that does not end the string early reaches the parser whole.
  for (char ch : *text)
    if (ends_a_string(ch)) return 0;
  int which = -1;
  rgb8 d = {};
  bool a_default = term::parse_default_colour_reply(*text, &which, &d);
  int want_which = -1;
  rgb8 want_d = {};
  bool valid_default = reference{*text}.parse_default(&want_which, &want_d);
  require(a_default == valid_default,
          valid_default ? "a default colour reply was refused"
                        : "a malformed default colour reply was accepted",
          *text);
  if (a_default)
    require(which == want_which && d == want_d, "a default colour reply was read wrongly", *text);

  std::vector<term::input_event> events = decode("\x1b]" + *text + terminator);
  if (accepted)
    require(events.size() == 1 && events[0].kind == term::event_kind::colour &&
                events[0].ansi == ansi && events[0].colour == c,
            "the decoder does not yield the colour the parser reads", *text);
  else if (a_default)
    require(events.size() == 1 && events[0].kind == term::event_kind::default_colour &&
                events[0].ansi == which && events[0].colour == d,
            "the decoder does not yield the default colour the parser reads", *text);
  else
    require(events.empty(), "the decoder yields events for a reply the parser refuses", *text);
  return 0;
}
