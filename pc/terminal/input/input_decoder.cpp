#include "pc/terminal/input/input_decoder.h"

#include <string.h>

#include "pc/emulated/cp437.h"
#include "pc/terminal/caps/direct_colour.h"
#include "pc/terminal/input/key_words.h"
#include "platform/keyboard.h"

namespace term {

namespace {

const char esc = 0x1B;
// Nothing we understand is longer; a longer one is noise and is dropped
// rather than buffered for ever.
const size_t max_csi_bytes = 64;
const size_t max_string_bytes = 4096;

void add_key(std::vector<input_event> &out, uint16_t word) {
  if (word != 0) out.push_back(key_event(word));
}

// The two low bits of a report's button code: left, middle, right, none.
uint16_t reported_button(int code) {
  static const uint16_t bits[4] = {buttons::left, buttons::middle, buttons::right, 0};
  return bits[code & 3];
}

// Wheel turns carry bit 6, the extra buttons bit 7; a PC mouse has
// neither, so a notch up or down is passed on as such and the rest is
// dropped, as is a drag with the wheel's "button" held.
void add_mouse(std::vector<input_event> &out, int code, bool release, int col, int row) {
  if (code < 0 || (code & 128) || col < 0 || row < 0) return;
  if (code & 64) {
    int wheel = code & ~(4 | 8 | 16);  // the modifier bits change nothing
    if (release || (wheel != 64 && wheel != 65)) return;
    out.push_back(
        mouse_event(wheel == 64 ? mouse_action::wheel_up : mouse_action::wheel_down, 0, col, row));
    return;
  }
  uint16_t button = reported_button(code);
  if (code & 32)
    out.push_back(mouse_event(mouse_action::motion, button, col, row));
  else if (release)
    out.push_back(mouse_event(mouse_action::release, button, col, row));
  else if (button != 0)
    out.push_back(mouse_event(mouse_action::press, button, col, row));
  else
    // The old encoding's release names no button.
    out.push_back(mouse_event(mouse_action::release, 0, col, row));
}

// A sequence's numbers: all are counted, the first few kept, which is as
// many as any sequence we take has. Every mouse report has some, so they
// are kept without the heap.
struct param_list {
  static const size_t kept = 8;
  int value[kept];
  size_t count = 0;
  size_t size() const { return count; }
  int operator[](size_t k) const { return k < count && k < kept ? value[k] : -1; }
  void push_back(int v) {
    if (count < kept) value[count] = v;
    ++count;
  }
};

param_list split_params(const char *text, size_t length) {
  param_list params;
  int value = -1;
  bool sub = false;
  for (const char *end = text + length; text < end; ++text) {
    char ch = *text;
    if (ch == ';') {
      params.push_back(value);
      value = -1;
      sub = false;
    } else if (ch == ':') {
      sub = true;
    } else if (ch >= '0' && ch <= '9' && !sub) {
      value = (value < 0 ? 0 : value) * 10 + (ch - '0');
      if (value > 99999) value = 99999;
    }
  }
  params.push_back(value);
  return params;
}

uint16_t tilde_key(int code) {
  switch (code) {
    case 1:
    case 7:
      return keys::home;
    case 2:
      return keys::insert;
    case 3:
      return keys::del;
    case 4:
    case 8:
      return keys::end;
    case 5:
      return keys::page_up;
    case 6:
      return keys::page_down;
    default:
      break;
  }
  // F1-F12 number 11-15, 17-21, 23, 24, with gaps where old keyboards had
  // keys of their own.
  static const int f_codes[12] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  for (int f = 0; f < 12; ++f)
    if (f_codes[f] == code) return function_key(f + 1);
  return 0;
}

// The final letter shared by CSI and SS3 key sequences; modifiers are
// left out, as the editor never asks for them.
uint16_t letter_key(char f) {
  switch (f) {
    case 'A':
      return keys::up;
    case 'B':
      return keys::down;
    case 'C':
      return keys::right;
    case 'D':
      return keys::left;
    case 'H':
      return keys::home;
    case 'F':
      return keys::end;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return function_key(f - 'P' + 1);
    default:
      return 0;
  }
}

// Every character from 0xA0 up is a character, never an Alt key: Meta
// that sets the eighth bit would make the letters of half of Europe Alt
// keys, and Alt comes as an ESC prefix from every terminal we turn that on
// in. What the text page cannot show is refused aloud, not dropped.
void add_code_point(std::vector<input_event> &out, char32_t c) {
  if (c < 0xA0) return;  // C1 controls
  int code = emu::unicode_to_cp437(c);
  if (code > 0)
    add_key(out, character_key((uint8_t)code));
  else
    out.push_back(input_event{event_kind::unshowable});
}

// "CSI ? Ps ; Pm $ y": the state of one private mode, and nothing else
// after the number and the state.
void add_mode_report(std::vector<input_event> &out, const param_list &params) {
  if (params.size() != 2 || params[0] < 0 || params[1] < 0 || params[1] > 4) return;
  input_event e{event_kind::mode_report};
  e.mode = params[0];
  e.mode_state = params[1];
  out.push_back(e);
}

}  // namespace

void input_decoder::feed(const char *bytes, size_t n, int64_t now_ms,
                         std::vector<input_event> &out) {
  // What waited through a silence before these bytes is settled first,
  // however late the caller comes back.
  tick(now_ms, out);
  buf_.append(bytes, n);
  last_byte_ms_ = now_ms;
  drain(false, out);
}

void input_decoder::tick(int64_t now_ms, std::vector<input_event> &out) {
  if (!buf_.empty() && now_ms - last_byte_ms_ >= escape_delay_ms) drain(true, out);
}

int64_t input_decoder::deadline() const {
  return buf_.empty() ? -1 : last_byte_ms_ + escape_delay_ms;
}

void input_decoder::drain(bool timed_out, std::vector<input_event> &out) {
  size_t at = 0;
  while (at < buf_.size()) {
    size_t used = parse(at, timed_out, out);
    if (used == 0) break;
    at += used;
  }
  buf_.erase(0, at);
}

size_t input_decoder::parse(size_t at, bool timed_out, std::vector<input_event> &out) {
  if (buf_[at] == esc) return parse_escape(at, timed_out, out);
  return parse_character(at, timed_out, out);
}

size_t input_decoder::parse_escape(size_t at, bool timed_out, std::vector<input_event> &out) {
  if (at + 1 >= buf_.size()) {
    if (!timed_out) return 0;
    add_key(out, keys::esc);
    return 1;
  }
  char second = buf_[at + 1];
  size_t used;
  switch (second) {
    case '[':
      used = parse_csi(at, out);
      break;
    case 'O':
      used = parse_ss3(at, out);
      break;
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      used = parse_string(at, out);
      break;
    default:
      if (second >= 0x20 && second < 0x7F) {
        add_key(out, alt_key(second));
        return 2;
      }
      // ESC before another control or ESC is the Esc key on its own.
      add_key(out, keys::esc);
      return 1;
  }
  if (used != 0 || !timed_out) return used;
  // A start that silence cut short was typed, not sent: Alt and the key,
  // and what follows is read afresh.
  add_key(out, alt_key(second));
  return 2;
}

size_t input_decoder::parse_csi(size_t at, std::vector<input_event> &out) {
  size_t n = buf_.size();
  size_t i = at + 2;
  if (i >= n) return 0;
  if (buf_[i] == '[') {
    // The Linux console's F1-F5.
    if (i + 1 >= n) return 0;
    char f = buf_[i + 1];
    if (f >= 'A' && f <= 'E') add_key(out, function_key(f - 'A' + 1));
    return 4;
  }
  if (buf_[i] == 'M') {
    // The old mouse encoding, from a terminal that knows no other: three
    // raw bytes, each offset by 32, positions counted from 1.
    if (at + 6 > n) return 0;
    const unsigned char *p = (const unsigned char *)buf_.data() + at + 3;
    add_mouse(out, p[0] - 32, false, p[1] - 33, p[2] - 33);
    return 6;
  }
  char leader = 0;
  if (buf_[i] != 0 && strchr("<=>?", buf_[i])) leader = buf_[i++];
  // The scan stops at the limit, so that what is dropped is the same
  // whether the bytes past it have come yet or not.
  size_t limit = at + max_csi_bytes + 1;
  size_t params_at = i;
  while (i < n && i < limit && buf_[i] >= 0x30 && buf_[i] <= 0x3F) ++i;
  size_t params_end = i;
  while (i < n && i < limit && buf_[i] >= 0x20 && buf_[i] <= 0x2F) ++i;
  bool intermediates = i != params_end;
  if (i == limit) return i - at;
  if (i >= n) return 0;
  char f = buf_[i];
  // A broken sequence is dropped up to the byte that broke it.
  if (f < 0x40 || f > 0x7E) return i - at;
  param_list params = split_params(buf_.data() + params_at, params_end - params_at);
  size_t used = i - at + 1;
  if (leader == '?' && f == 'y' && i - params_end == 1 && buf_[params_end] == '$') {
    std::string text = buf_.substr(params_at, params_end - params_at);
    if (text.find_first_not_of("0123456789;") == std::string::npos) add_mode_report(out, params);
    return used;
  }
  if (intermediates) return used;
  if (leader == '<' && (f == 'M' || f == 'm') && params.size() >= 3) {
    add_mouse(out, params[0], f == 'm', params[1] - 1, params[2] - 1);
  } else if (leader == '?' && f == 'c') {
    out.push_back(input_event{event_kind::device_attributes});
  } else if (leader == '>' && f == 'c') {
    input_event e{event_kind::secondary_attributes};
    e.text = buf_.substr(params_at, params_end - params_at);
    out.push_back(e);
  } else if (leader == 0) {
    if (f == '~')
      add_key(out, tilde_key(params[0]));
    else if (f == 'Z')
      add_key(out, keys::shift_tab);
    else
      add_key(out, letter_key(f));
  }
  return used;
}

size_t input_decoder::parse_ss3(size_t at, std::vector<input_event> &out) {
  size_t n = buf_.size();
  size_t i = at + 2;
  while (i < n && i - at < 8 && ((buf_[i] >= '0' && buf_[i] <= '9') || buf_[i] == ';')) ++i;
  if (i >= n) return 0;
  char f = buf_[i];
  if (f < 0x40 || f > 0x7E) return i - at;
  add_key(out, f == 'M' ? keys::enter : letter_key(f));
  return i - at + 1;
}

// OSC, DCS and their kind run to BEL or ST. Only colour replies, SGR
// reports and the terminal's name and version mean anything to us.
size_t input_decoder::parse_string(size_t at, std::vector<input_event> &out) {
  size_t n = buf_.size();
  size_t end = at + 2;
  size_t used = 0;
  // Bounded like a CSI's scan, and for the same reason.
  size_t limit = at + max_string_bytes + 1;
  for (; end < n && end < limit; ++end) {
    char ch = buf_[end];
    if (ch == 0x07) {
      used = end - at + 1;
      break;
    }
    if (ch == 0x18 || ch == 0x1A) return end - at + 1;  // cancelled
    if (ch == esc) {
      if (end + 1 >= n) return 0;
      // Any other ESC ends the string too and starts what comes next.
      used = buf_[end + 1] == '\\' ? end - at + 2 : end - at;
      break;
    }
  }
  if (used == 0) return end == limit ? end - at : 0;
  std::string text = buf_.substr(at + 2, end - at - 2);
  if (buf_[at + 1] == ']') {
    input_event e{event_kind::colour};
    if (parse_colour_reply(text, &e.ansi, &e.colour)) out.push_back(e);
    e.kind = event_kind::default_colour;
    if (parse_default_colour_reply(text, &e.ansi, &e.colour)) out.push_back(e);
  } else if (buf_[at + 1] == 'P' && text.starts_with(">|")) {
    input_event e{event_kind::terminal_version};
    e.text = text.substr(2);
    out.push_back(e);
  } else if (buf_[at + 1] == 'P') {
    input_event e{event_kind::sgr_report};
    if (parse_sgr_report(text, &e.colour)) out.push_back(e);
  }
  return used;
}

size_t input_decoder::parse_character(size_t at, bool timed_out, std::vector<input_event> &out) {
  unsigned char lead = (unsigned char)buf_[at];
  if (lead < 0x20 || lead == 0x7F) {
    add_key(out, control_key(lead));
    return 1;
  }
  if (lead < 0x80) {
    add_key(out, character_key(lead));
    return 1;
  }
  if (!utf8_) {
    add_code_point(out, lead);
    return 1;
  }
  int more = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (more < 0) return 1;
  char32_t c = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    if (at + k >= buf_.size()) return timed_out ? 1 : 0;
    unsigned char next = (unsigned char)buf_[at + k];
    if ((next & 0xC0) != 0x80) return 1;
    c = (c << 6) | (next & 0x3F);
  }
  static const char32_t smallest[4] = {0, 0x80, 0x800, 0x10000};
  bool valid = c >= smallest[more] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  if (valid) add_code_point(out, c);
  return (size_t)more + 1;
}

}  // namespace term
