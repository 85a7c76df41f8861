/*
 * Expands REP byte by byte with a three-state machine. The state, the sequence begun and the last
 * printed character are members, so a sequence cut between two calls resumes in the next. Plain
 * text is copied as it comes, while an escape sequence is held until its end shows whether it is
 * copied or replaced.
 */
#include "tests/terminal/repeat_filter.h"

#include <stdlib.h>

std::string repeat_filter::expand(const std::string &bytes) {
  std::string out;
  for (char c : bytes) {
    unsigned char b = (unsigned char)c;
    switch (state_) {
      case state::ground:
        if (b == 0x1b) {
          state_ = state::escape;
          sequence_ = c;
          continue;
        }
        out += c;
        if (b >= 0x80 && b < 0xc0 && !last_.empty())
          last_ += c;  // the rest of a longer character
        else if (b >= 0x20 && b != 0x7f)
          last_ = std::string(1, c);
        else
          last_.clear();  // a control
        break;
      case state::escape:
        sequence_ += c;
        if (b == '[') {
          state_ = state::csi;
        } else {
          out += sequence_;
          last_.clear();
          state_ = state::ground;
        }
        break;
      case state::csi:
        sequence_ += c;
        if (b < 0x40 || b > 0x7e) continue;
        state_ = state::ground;
        if (b == 'b') {
          // Drops ESC [ in front and the b behind: of the five bytes of ESC [12b, "12" is left.
          std::string params = sequence_.substr(2, sequence_.size() - 3);
          if (params.find_first_not_of("0123456789") != std::string::npos) {
            fault_ = fault_.empty() ? "REP with parameters " + params : fault_;
            continue;
          }
          if (last_.empty() || (!multibyte_ && last_.size() > 1)) {
            if (fault_.empty())
              fault_ = last_.empty() ? "REP with no character before it"
                                     : "REP of a character of more than one byte";
            continue;
          }
          int n = params.empty() ? 1 : atoi(params.c_str());
          // A count of 0 repeats once, like a missing one. last_ is kept, so a second REP straight
          // after repeats the same character.
          for (int k = 0; k < (n == 0 ? 1 : n); ++k) out += last_;
          ++repeats_;
        } else {
          out += sequence_;
          last_.clear();
        }
        break;
    }
  }
  return out;
}
