/*
 * Cuts text into lines and trimmed pieces, reads written colours into 8-bit levels, gathers
 * sixteen of them into a palette, and spells colours and names for output. The colour parsers
 * return nullopt for text that does not fit, leaving the message to the caller, whereas
 * colour_slots throws through fail. Lines and trimmed pieces are views, so the text behind them
 * must outlive them. Callers fill the slots first and call finish last.
 */
#include "formats/colour_text.h"

#include <stdio.h>

#include "formats/format_error.h"
#include "platform/hex_levels.h"

namespace formats {

line_range::line_range(std::string_view text) : text_(text) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
}

// Equality with end() rests on done_, so the last line must be handed out before done_ is set:
// last_ marks it, and the next step ends the walk. "a" and "a\n" both give one line.
void line_range::iterator::step() {
  if (rest_.empty() || last_) {
    done_ = true;
    return;
  }
  done_ = false;
  size_t end = rest_.find('\n');
  std::string_view line = rest_.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  line_ = {line_.number + 1, line};
  if (end == std::string_view::npos)
    last_ = true;
  else
    rest_.remove_prefix(end + 1);
}

namespace {

// By hand: find_first_not_of searches the set once for every character,
// and every line of every file import looks at goes through here.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::string_view trim(std::string_view s) {
  size_t first = 0, end = s.size();
  while (first < end && is_blank(s[first])) ++first;
  while (end > first && is_blank(s[end - 1])) --end;
  return s.substr(first, end - first);
}

// The character after the word must end it, so "define" matches "define X" but not "defined".
bool starts_with_word(std::string_view s, std::string_view word) {
  if (s.substr(0, word.size()) != word) return false;
  return s.size() == word.size() || s[word.size()] == ' ' || s[word.size()] == '\t' ||
         s[word.size()] == '=' || s[word.size()] == ':';
}

namespace {

std::optional<unsigned> parse_hex(std::string_view s) {
  if (s.empty() || s.size() > 4) return std::nullopt;
  unsigned v = 0;
  for (char c : s) {
    int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    v = v * 16 + (unsigned)d;
  }
  return v;
}

// The first two channels end at a slash and the third takes the rest, so a missing slash is
// refused. The digit count goes along with the value because the scale depends on it.
std::optional<rgb> parse_x_rgb(std::string_view s) {
  rgb c{};
  uint8_t *channel[3] = {&c.r, &c.g, &c.b};
  for (int k = 0; k < 3; ++k) {
    size_t slash = k < 2 ? s.find('/') : s.size();
    if (slash == std::string_view::npos) return std::nullopt;
    auto v = parse_hex(s.substr(0, slash));
    if (!v) return std::nullopt;
    *channel[k] = x_channel_level(*v, (unsigned)slash);
    s.remove_prefix(k < 2 ? slash + 1 : slash);
  }
  return c;
}

std::optional<rgb> parse_hash(std::string_view s) {
  size_t n = s.size();
  if (n != 3 && n != 6 && n != 9 && n != 12) return std::nullopt;
  size_t width = n / 3;
  rgb c{};
  uint8_t *channel[3] = {&c.r, &c.g, &c.b};
  for (size_t k = 0; k < 3; ++k) {
    // Three digits are shifted right by 4 and four by 8, so 0x888 gives 0x88; two stay as they
    // are.
    auto v = parse_hex(s.substr(k * width, width));
    if (!v) return std::nullopt;
    // One digit stands for itself twice (#f80 is #ff8800); wider
    // channels are fractions whose top byte is the level.
    *channel[k] = width == 1 ? (uint8_t)(*v * 17) : (uint8_t)(*v >> (4 * (width - 2)));
  }
  return c;
}

// "rgb(170,0,0)", as GTK and so GNOME Terminal and xfce4-terminal keep them.
std::optional<rgb> parse_css_rgb(std::string_view s) {
  if (s.size() < 5 || s.back() != ')') return std::nullopt;
  return parse_level_triple(s.substr(4, s.size() - 5));
}

}  // namespace

std::optional<rgb> parse_level_triple(std::string_view s) {
  rgb c{};
  uint8_t *channel[3] = {&c.r, &c.g, &c.b};
  for (int k = 0; k < 3; ++k) {
    // The last level takes all that remains, so a fourth number leaves a comma in it and
    // parse_level refuses it.
    size_t comma = k < 2 ? s.find(',') : s.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto v = parse_level(trim(s.substr(0, comma)));
    if (!v) return std::nullopt;
    *channel[k] = *v;
    s.remove_prefix(k < 2 ? comma + 1 : comma);
  }
  return c;
}

std::optional<rgb> parse_colour(std::string_view text, bool bare_hex) {
  if (text.substr(0, 4) == "rgb:") return parse_x_rgb(text.substr(4));
  if (text.substr(0, 4) == "rgb(") return parse_css_rgb(text);
  if (!text.empty() && text[0] == '#') return parse_hash(text.substr(1));
  if (bare_hex) return parse_hash(text);
  return std::nullopt;
}

std::optional<uint8_t> parse_level(std::string_view text) {
  // Three digits keep v at 999 or less; "007" passes, "0255" does not.
  if (text.empty() || text.size() > 3) return std::nullopt;
  unsigned v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (unsigned)(c - '0');
  }
  if (v > 255) return std::nullopt;
  return (uint8_t)v;
}

std::string bare_hex_colour(rgb c) {
  char out[8];
  snprintf(out, sizeof out, "%02x%02x%02x", c.r, c.g, c.b);
  return out;
}

std::string hex_colour(rgb c) {
  return "#" + bare_hex_colour(c);
}

void colour_slots::set(int index, rgb c, const std::string &where) {
  // The range is checked before the arrays are indexed, and fail throws before anything is stored,
  // so a refused colour leaves the earlier one in place.
  if (index < 0 || index > 15) fail(where + ": colour " + std::to_string(index) + " is not 0-15");
  if (given_[index])
    fail(where + ": colour " + std::to_string(index) + " is given twice (first at " +
         where_[index] + ")");
  given_[index] = true;
  where_[index] = where;
  palette_.colour[index] = c;
}

void colour_slots::replace(int index, rgb c, const std::string &where) {
  // Without clearing the mark, set would refuse the second colour as a duplicate.
  given_[index] = false;
  set(index, c, where);
}

palette16 colour_slots::finish() const {
  std::string missing;
  int count = 0;
  for (int n = 0; n < 16; ++n) {
    if (given_[n]) continue;
    missing += (count++ ? ", " : "") + std::to_string(n);
  }
  if (count == 16) fail("no palette colours found");
  if (count) fail("colour" + std::string(count > 1 ? "s " : " ") + missing + " missing");
  return palette_;
}

namespace {

// The length of the UTF-8 character at the start of `s`, 0 for a byte
// that starts none (or a C1 control, U+0080-U+009F).
size_t utf8_length(std::string_view s) {
  // Past the end this reads 0, which is no continuation byte, so a character cut short is refused.
  auto byte = [&](size_t k) { return k < s.size() ? (unsigned char)s[k] : 0u; };
  unsigned c = byte(0);
  size_t n = c < 0x80             ? 1
             : (c & 0xE0) == 0xC0 ? 2
             : (c & 0xF0) == 0xE0 ? 3
             : (c & 0xF8) == 0xF0 ? 4
                                  : 0;
  if (n == 0 || (n == 2 && c < 0xC2) || (n == 4 && c > 0xF4)) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  if (n == 2 && c == 0xC2 && byte(1) < 0xA0) return 0;
  // Refuses second bytes that would make an overlong form (after E0 or, below, F0), a surrogate
  // (after ED) or a value above U+10FFFF (after F4).
  if (n == 3 && ((c == 0xE0 && byte(1) < 0xA0) || (c == 0xED && byte(1) >= 0xA0))) return 0;
  if (n == 4 && ((c == 0xF0 && byte(1) < 0x90) || (c == 0xF4 && byte(1) >= 0x90))) return 0;
  return n;
}

}  // namespace

std::string scheme_name(std::string_view name) {
  std::string out;
  // Each pass takes at least one byte off name, a bad byte counting as one. A character that would
  // overrun 64 bytes is left out whole: after 63 bytes a two-byte one ends the loop.
  while (!name.empty() && out.size() < 64) {
    size_t n = utf8_length(name);
    unsigned char c = (unsigned char)name[0];
    if (n == 1 && (c == '\t' || c == '\n' || c == '\r'))
      out += ' ';
    else if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7F)))
      out += '?', n = n ? n : 1;
    else if (out.size() + n <= 64)
      out.append(name.substr(0, n));
    else
      break;
    name.remove_prefix(n);
  }
  std::string_view kept = trim(out);
  return kept.empty() ? "HUEM" : std::string(kept);
}

// An entry of names may be null and is tested before the comparison, which needs a real string. A
// repeated key overwrites the earlier colour.
bool take_default_colour(palette16 &p, std::string_view key, const default_names &names, rgb c) {
  std::optional<rgb> *slot[3] = {&p.foreground, &p.background, &p.cursor};
  for (int k = 0; k < 3; ++k)
    if (names[k] && key == names[k]) {
      *slot[k] = c;
      return true;
    }
  return false;
}

std::string list_left_out(const std::vector<std::string> &names) {
  const size_t shown = 4;
  std::string out;
  for (size_t k = 0; k < names.size() && k < shown; ++k) out += (k ? ", " : "") + names[k];
  if (names.size() > shown) out += " and " + std::to_string(names.size() - shown) + " more";
  return out;
}

}  // namespace formats
