/*
 * Works out a change to a configuration file purely on its text; reading and writing the file is
 * the caller's. apply_edit sends settings to set_keys and handles whole lines itself: it looks
 * first for the line being there already, then for a key that forbids adding it, and only then
 * builds the new text. Lines are kept as offsets into the text, so they hold only until the text
 * next changes.
 */
#include "host/schemes/install/config_edit.h"

#include <string_view>

namespace install {

namespace {

std::string_view trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

struct text_line {
  size_t at, size;  // the line without its end
};

// A newline at the very end starts no further line: "a\nb\n" gives {0, 1} and {2, 1}. A carriage
// return stays part of its line, and trimmed takes it off.
std::vector<text_line> lines_of(const std::string &text) {
  std::vector<text_line> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back({at, end - at});
    at = end + 1;
  }
  return lines;
}

std::string_view line_text(const std::string &text, const text_line &l) {
  return std::string_view(text).substr(l.at, l.size);
}

// "[name]" (TOML's "[[name]]" too, and a comment after it): the section's
// name; "" with false for any other line.
bool section_name(std::string_view line, std::string_view *name) {
  line = trimmed(line);
  if (line.empty() || line.front() != '[') return false;
  size_t close = line.find(']');
  if (close == std::string_view::npos) return false;
  *name = trimmed(line.substr(line.find_first_not_of('[')));
  *name = name->substr(0, name->find(']'));
  return true;
}

// The key a line sets: what stands before its = or :, trimmed.
std::string_view key_of(std::string_view line) {
  line = trimmed(line);
  // A commented-out setting has no key, so "#theme = x" is neither taken for the setting nor
  // replaced.
  if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '!') return {};
  size_t end = line.find_first_of("=:");
  return end == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, end));
}

bool has_line(const std::string &text, std::string_view wanted) {
  for (const text_line &l : lines_of(text))
    if (trimmed(line_text(text, l)) == trimmed(wanted)) return true;
  return false;
}

// Every line of `block` there already, in its order.
bool has_block(const std::string &text, const std::string &block) {
  // Several lines must be found exactly as written; a single line also counts when only the blanks
  // around it differ.
  return text.find(block) != std::string::npos ||
         (block.find('\n') == std::string::npos && has_line(text, block));
}

// Empty text stays empty, so a new file does not begin with a blank line.
std::string with_end(const std::string &text) {
  return text.empty() || text.back() == '\n' ? text : text + "\n";
}

// The offset of the first section's header, or the text's end.
size_t first_section(const std::string &text) {
  std::string_view name;
  for (const text_line &l : lines_of(text))
    if (section_name(line_text(text, l), &name)) return l.at;
  return text.size();
}

edit_result set_keys(const std::string &old_text, const config_edit &e) {
  std::string text = with_end(old_text);
  bool changed = false;
  for (const auto &[key, value] : e.keys) {
    std::string wanted = key + e.separator + value;
    // Split again for every key, as the key before may have lengthened the text and moved the
    // offsets.
    std::vector<text_line> lines = lines_of(text);
    // The section's lines: from its header (or the top) to the next header.
    bool inside = e.section.empty();
    size_t insert_at = std::string::npos;
    bool found = false;
    for (const text_line &l : lines) {
      std::string_view line = line_text(text, l), name;
      if (section_name(line, &name)) {
        if (inside) break;
        inside = name == e.section;
        if (inside) insert_at = l.at + l.size + 1;
        continue;
      }
      if (!inside) continue;
      // Blank lines don't move the place, so a new key joins the section's settings and not the
      // gap before the next header: in "[a]\nx=1\n\n[b]\n" it goes in at 8, right after x=1.
      if (!trimmed(line).empty()) insert_at = l.at + l.size + 1;
      if (key_of(line) != key) continue;
      found = true;
      if (trimmed(line) == wanted) break;
      // Keys already set in this call are dropped with the local copy, so a refusal changes
      // nothing.
      if (key == e.single_key) return {edit_result::refused, "it sets " + key + " already"};
      text.replace(l.at, l.size, wanted);
      changed = true;
      break;
    }
    if (found) continue;
    changed = true;
    // The top holds no line with anything on it, so the key becomes the file's first line.
    if (insert_at == std::string::npos && e.section.empty()) insert_at = 0;
    // No header matched. The section is added at the end with this key, and the keys after it find
    // it there on their own pass.
    if (insert_at == std::string::npos) {
      text += (text.empty() ? "[" : "\n[") + e.section + "]\n" + wanted + "\n";
    } else {
      if (insert_at > text.size()) insert_at = text.size();
      text.insert(insert_at, wanted + "\n");
    }
  }
  if (!changed) return {edit_result::already, old_text};
  return {edit_result::changed, text};
}

}  // namespace

edit_result apply_edit(const std::string &old_text, const config_edit &e) {
  if (e.kind == edit_kind::set_keys) return set_keys(old_text, e);
  if (has_block(old_text, e.line)) return {edit_result::already, old_text};
  if (!e.single_key.empty()) {
    // For a line that goes before the sections only a key up there would clash; the same word
    // under a [section] is another setting. For a last line the whole text is searched.
    size_t top = e.kind == edit_kind::first_line ? first_section(old_text) : old_text.size();
    for (const text_line &l : lines_of(old_text))
      if (l.at < top && key_of(line_text(old_text, l)) == e.single_key)
        return {edit_result::refused, "it sets " + e.single_key + " already"};
  }
  std::string line = with_end(e.line);
  if (e.kind == edit_kind::last_line) return {edit_result::changed, with_end(old_text) + line};
  std::string text = old_text;
  text.insert(first_section(old_text), line);
  return {edit_result::changed, text};
}

}  // namespace install
