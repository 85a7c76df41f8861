// The pieces of text every line format is made of: lines with their
// numbers, colours written in hex, and the sixteen gathered with a check
// that each comes once.
#ifndef HUEM_FORMATS_COLOUR_TEXT_H
#define HUEM_FORMATS_COLOUR_TEXT_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/palette16.h"

namespace formats {

struct text_line {
  int number;             // from 1
  std::string_view text;  // without its line end (LF or CRLF)
};

// A text's lines, one at a time as a loop asks for them: a file of a
// million empty lines costs no list of them. A byte-order mark at the
// start is dropped.
class line_range {
 public:
  class iterator {
   public:
    explicit iterator(std::string_view rest) : rest_(rest) { step(); }
    iterator() = default;
    const text_line &operator*() const { return line_; }
    iterator &operator++() {
      step();
      return *this;
    }
    bool operator==(const iterator &o) const {
      return done_ == o.done_ && (done_ || line_.number == o.line_.number);
    }

   private:
    void step();
    std::string_view rest_;
    text_line line_{0, {}};
    bool last_ = false, done_ = true;
  };
  explicit line_range(std::string_view text);
  iterator begin() const { return iterator(text_); }
  iterator end() const { return iterator(); }

 private:
  std::string_view text_;
};

inline line_range split_lines(std::string_view text) {
  return line_range(text);
}
std::string_view trim(std::string_view s);
bool starts_with_word(std::string_view s, std::string_view word);

// "#rgb", "#rrggbb", "#rrrgggbbb", "#rrrrggggbbbb" (the leading # optional
// when `bare_hex` allows it) and X's "rgb:r/g/b" with 1-4 hex digits a
// channel, and GTK's "rgb(170,0,0)". Wider channels keep their top eight
// bits; X's rgb: form scales.
std::optional<rgb> parse_colour(std::string_view text, bool bare_hex = false);
// A level 0-255 written in decimal, nothing else around it.
std::optional<uint8_t> parse_level(std::string_view text);
// Three such levels parted by commas, blanks allowed around each:
// "170, 0,0" (GTK's rgb() and Konsole keep colours so).
std::optional<rgb> parse_level_triple(std::string_view text);

std::string hex_colour(rgb c);       // "#rrggbb"
std::string bare_hex_colour(rgb c);  // "rrggbb"

// The default foreground, background and cursor colour under the names
// a format gives them, in that order.
using default_names = const char *const[3];

// Takes `c` into `p` where `key` is one of the three `names`; false for
// any other key.
bool take_default_colour(palette16 &p, std::string_view key, const default_names &names, rgb c);

// The sixteen colours as a file gives them, one at a time, and the
// default colours beside them.
class colour_slots {
 public:
  // `where` names the colour in the file ("line 4", "key colors.ansi[2]")
  // for the message when it comes twice.
  void set(int index, rgb c, const std::string &where);
  // Takes a colour the file gives again, in a way that overrides.
  void replace(int index, rgb c, const std::string &where);
  bool has(int index) const { return given_[index]; }
  // Takes a default colour (see take_default_colour); false for a key of
  // none of them.
  bool set_default(std::string_view key, const default_names &names, rgb c) {
    return take_default_colour(palette_, key, names, c);
  }
  // All sixteen, or a format_error naming the missing ones.
  palette16 finish() const;

 private:
  palette16 palette_{};
  bool given_[16] = {};
  std::string where_[16];
};

// A scheme's name as a written file gives it: valid UTF-8 with no control
// character (others become "?", line ends and tabs blanks), blanks at
// either end dropped, at most 64 bytes; "HUEM" for one that is empty.
std::string scheme_name(std::string_view name);

// "foreground, cursor and 3 more": what left_out says, kept short.
std::string list_left_out(const std::vector<std::string> &names);

}  // namespace formats

#endif
