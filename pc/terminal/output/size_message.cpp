/*
 * Fills lines greedily, word by word, wrapping the message's two sentences separately so that the
 * second starts a new line.
 */
#include "pc/terminal/output/size_message.h"

#include <stddef.h>

namespace term {

namespace {

// `text`'s words in lines of at most `width` characters.
std::string wrapped(const std::string &text, size_t width) {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    // The 1 is the joining space: at width 10 "HUEM needs" just fits, and "a" would make 12.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      out += line + "\r\n";
      line.clear();
    }
    // Wider than a line: cut where the line ends.
    while (word.size() > width) {
      // `line` is empty by now: a word this wide has just flushed it.
      out += word.substr(0, width) + "\r\n";
      word.erase(0, width);
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return out + line;
}

}  // namespace

std::string size_message(int cols, int rows, int need_cols, int need_rows) {
  // At width 0 the cutting loop in wrapped() would never shorten a word, nor end.
  size_t width = cols > 0 ? (size_t)cols : 1;
  return wrapped("HUEM needs a terminal of at least " + std::to_string(need_cols) + "x" +
                     std::to_string(need_rows) + "; this one is " + std::to_string(cols) + "x" +
                     std::to_string(rows) + ".",
                 width) +
         "\r\n" + wrapped("Make the window larger, or press q to quit.", width);
}

}  // namespace term
