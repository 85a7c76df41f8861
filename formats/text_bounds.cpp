#include "formats/text_bounds.h"

#include <string>
#include <vector>

#include "formats/format_error.h"

namespace formats {

namespace {

[[noreturn]] void too_deep(int line) {
  fail_at_line(line, "too deeply nested (more than " + std::to_string(max_nesting) +
                         " levels): no palette file is");
}

[[noreturn]] void too_many(int line, const char *what) {
  fail_at_line(line, "more than " + std::to_string(max_values) + " " + what +
                         ": too large for a palette file");
}

struct scanner {
  std::string_view text;
  size_t at = 0;
  int line = 1;

  bool done() const { return at >= text.size(); }
  char peek(size_t k = 0) const { return at + k < text.size() ? text[at + k] : 0; }
  bool starts(std::string_view s) const { return text.substr(at, s.size()) == s; }
  void advance() {
    if (text[at] == '\n') ++line;
    ++at;
  }
  void skip_line() {
    while (!done() && peek() != '\n') ++at;
  }
  // From an opening quote of `open` bytes to just past `close`, over
  // backslash escapes where there are; a one-line string stops before its
  // line's end (the library then says what is wrong with it).
  void skip_quoted(size_t open, std::string_view close, bool escapes, bool one_line) {
    at += open;
    while (!done()) {
      if (one_line && peek() == '\n') return;
      if (starts(close)) {
        at += close.size();
        return;
      }
      if (escapes && peek() == '\\' && at + 1 < text.size()) advance();
      advance();
    }
  }
};

}  // namespace

void bound_toml(std::string_view text) {
  struct opened {
    int depth;
    bool list;
  };
  scanner s{text};
  std::vector<opened> open;  // at most max_nesting
  int header = 0;            // the depth of the [table] the lines are in
  int dots = 0;              // in the key, or header, being read
  int value = 0;             // the depth of the value being read
  int values = 0;
  bool blank_so_far = true;  // on this line
  bool in_header = false, header_list = false;
  auto base = [&] { return open.empty() ? header : open.back().depth; };
  auto check = [&](int depth) {
    if (depth > max_nesting) too_deep(s.line);
  };
  auto count = [&] {
    if (++values > max_values) too_many(s.line, "keys, tables and values");
  };
  while (!s.done()) {
    char c = s.peek();
    bool blank = c == ' ' || c == '\t' || c == '\r';
    if (c == '#') {
      s.skip_line();
      continue;
    }
    if (s.starts("\"\"\"") || s.starts("'''")) {
      // A multi-line string may end in one or two quotes of its own.
      s.skip_quoted(3, s.text.substr(s.at, 3), c == '"', false);
      for (int k = 0; k < 2 && s.peek() == c; ++k) ++s.at;
      blank_so_far = false;
      continue;
    }
    if (c == '"' || c == '\'') {
      s.skip_quoted(1, s.text.substr(s.at, 1), c == '"', true);
      blank_so_far = false;
      continue;
    }
    if (c == '.') {
      ++dots;
    } else if (c == '\n') {
      dots = 0;
    } else if (in_header && c == '[') {
      header_list = true;
    } else if (in_header && c == ']') {
      header = dots + 1 + header_list;
      check(header);
      count();
      in_header = false;
    } else if (c == '[' && open.empty() && blank_so_far) {
      in_header = true;
      header_list = false;
      dots = 0;
    } else if (c == '=') {
      value = base() + dots + 1;
      check(value);
      count();
      dots = 0;
    } else if (c == '[' || c == '{') {
      check(value + 1);
      open.push_back({value, c == '['});
      // A list's items are one deeper than the list.
      if (c == '[') value = value + 1;
      dots = 0;
    } else if (c == ',' || c == ']' || c == '}') {
      if (c != ',' && !open.empty()) open.pop_back();
      if (!open.empty() && open.back().list) value = base() + 1;
      if (c == ',') count();
      dots = 0;
    }
    blank_so_far = c == '\n' || (blank_so_far && blank);
    s.advance();
  }
}

void bound_json(std::string_view text) {
  scanner s{text};
  int depth = 0;
  while (!s.done()) {
    char c = s.peek();
    if (c == '"') {
      s.skip_quoted(1, "\"", true, true);
      continue;
    }
    if (s.starts("//")) {
      s.skip_line();
      continue;
    }
    if (s.starts("/*")) {
      s.skip_quoted(2, "*/", false, false);
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > max_nesting) too_deep(s.line);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
    s.advance();
  }
}

namespace {

bool is_yaml_indicator(char c) {
  return c != 0 && std::string_view("[]{},:-?&*!|>%").find(c) != std::string_view::npos;
}

}  // namespace

void bound_yaml(std::string_view text) {
  // The depth of flow collections, past quoted scalars (which begin where
  // a node may: at a line's start, or after an indicator and blanks) and
  // comments (after a blank).
  scanner s{text};
  int depth = 0;
  char before = '\n';  // the last byte that was not a blank
  while (!s.done()) {
    char c = s.peek();
    bool node_start = before == '\n' || is_yaml_indicator(before);
    if (c == '#' && (s.at == 0 || s.text[s.at - 1] == ' ' || s.text[s.at - 1] == '\t' ||
                     s.text[s.at - 1] == '\n')) {
      s.skip_line();
      continue;
    }
    if ((c == '"' || c == '\'') && node_start) {
      s.skip_quoted(1, s.text.substr(s.at, 1), c == '"', false);
      // '' is a quote inside a single-quoted scalar.
      while (c == '\'' && s.peek() == '\'') s.skip_quoted(1, "'", false, false);
      before = c;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > max_nesting) too_deep(s.line);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
    if (c != ' ' && c != '\t' && c != '\r') before = c;
    s.advance();
  }
  // The count takes in every byte, quoted text and comments too, so that
  // no reading of quotes that differs from the library's can hide a node.
  int line = 1, indicators = 0;
  for (char c : text) {
    line += c == '\n';
    if (is_yaml_indicator(c) && ++indicators > max_values)
      too_many(line, "keys, items and brackets");
  }
}

}  // namespace formats
