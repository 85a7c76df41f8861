#include "formats/cpp_defines.h"

#include "formats/colour_text.h"

namespace formats {

namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The line with its comments left out; `in_comment` carries a "/*" that
// the line does not close on to the next.
std::string without_comments(std::string_view line, bool *in_comment) {
  std::string out;
  for (size_t k = 0; k < line.size(); ++k) {
    if (*in_comment) {
      if (line.compare(k, 2, "*/") == 0) *in_comment = false, ++k;
      continue;
    }
    if (line.compare(k, 2, "/*") == 0) {
      *in_comment = true, ++k;
      out += ' ';
      continue;
    }
    if (line.compare(k, 2, "//") == 0) break;
    out += line[k];
  }
  return out;
}

}  // namespace

std::vector<cpp_define> defines_of(std::string_view text) {
  std::vector<cpp_define> out;
  bool in_comment = false;
  for (const text_line &l : split_lines(text)) {
    // Only a line that could be a #define is copied out.
    if (!in_comment && l.text.find('#') == std::string_view::npos &&
        l.text.find("/*") == std::string_view::npos)
      continue;
    std::string line = without_comments(l.text, &in_comment);
    std::string_view s = trim(line);
    if (s.empty() || s[0] != '#') continue;
    s = trim(s.substr(1));
    if (!starts_with_word(s, "define")) continue;
    s = trim(s.substr(6));
    size_t end = 0;
    while (end < s.size() && is_name_char(s[end])) ++end;
    // "NAME(" is a macro with arguments, no colour.
    if (end == 0 || (end < s.size() && s[end] == '(')) continue;
    out.push_back({l.number, std::string(s.substr(0, end)), std::string(trim(s.substr(end)))});
  }
  return out;
}

const std::string *defined_as(const std::vector<cpp_define> &defines, std::string_view name) {
  for (size_t k = defines.size(); k-- > 0;)
    if (defines[k].name == name) return &defines[k].value;
  return nullptr;
}

}  // namespace formats
