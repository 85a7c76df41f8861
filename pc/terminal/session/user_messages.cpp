/*
 * Text goes through shown() piece by piece, and tell_line() adds the line end only afterwards. The
 * other writers here all end in tell_line(), which is false on a short write.
 */
#include "pc/terminal/session/user_messages.h"

#include <stdarg.h>

#include "platform/shown_text.h"

namespace term {

std::string shown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    char piece[shown_piece_max];
    size_t n;
    size_t took = show_piece(text.data(), text.size(), shown_utf8, piece, &n);
    out.append(piece, n);
    text.remove_prefix(took);
  }
  return out;
}

bool tell_line(FILE *stream, std::string_view line) {
  std::string out = shown(line) + "\n";
  return fwrite(out.data(), 1, out.size(), stream) == out.size();
}

bool tell_linef(FILE *stream, const char *format, ...) {
  va_list args, again;
  va_start(args, format);
  // Measuring uses up args, so the second pass needs a copy of its own.
  va_copy(again, args);
  int n = vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string line(n > 0 ? (size_t)n : 0, '\0');
  if (n > 0) vsnprintf(line.data(), line.size() + 1, format, again);
  va_end(again);
  return tell_line(stream, line);
}

bool tell_lines(FILE *stream, std::string_view text) {
  bool whole = true;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // tell_line() stands before whole, so the lines after a failed one are still tried.
    whole = tell_line(stream, text.substr(0, end)) && whole;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return whole;
}

int end_standard_output(bool whole, std::string_view who) {
  // ferror() also catches an earlier failed write that fflush() no longer reports.
  if (fflush(stdout) == 0 && whole && !ferror(stdout)) return 0;
  tell_line(stderr, std::string(who) + ": can't write to standard output");
  return 1;
}

}  // namespace term
