/*
 * Keeps one ordered table of formats and answers lookups by walking it: by listed name, by file
 * name, or by the text itself. File names pass through base_name and then name_match, whose result
 * is a length, so the longest claim wins. detect_format ranks by each reader's sniff score and
 * uses that length just to split equal scores. Remaining ties go to the earlier entry, so the
 * table's order matters.
 */
#include "formats/format_table.h"

#include "formats/library_formats.h"
#include "formats/line_formats.h"

namespace formats {

const std::vector<const scheme_format *> &all_formats() {
  // Built on the first call and kept. With HUEM_FORMATS_HEADER_ONLY defined the guarded entries
  // are absent, so no lookup can return them.
  static const std::vector<const scheme_format *> table = {
      &xresources_format,     &kitty_format,
      &alacritty_format,
#ifndef HUEM_FORMATS_HEADER_ONLY
      &alacritty_yaml_format, &foot_format,
      &foot_1_22_format,
#endif
      &wezterm_format,        &windows_terminal_format,
#ifndef HUEM_FORMATS_HEADER_ONLY
      &iterm_format,          &konsole_format,
#endif
      &gnome_terminal_format, &xfce_format,
      &ghostty_format,
#ifndef HUEM_FORMATS_HEADER_ONLY
      &base16_format,         &base24_format,
#endif
      &vtrgb_format,          &vt_kernel_format,
      &osc_script_format,     &hex_list_format,
      &xrdb_format,
  };
  return table;
}

const scheme_format *format_named(std::string_view name) {
  for (const scheme_format *f : all_formats())
    if (name == f->name) return f;
  return nullptr;
}

namespace {

// ASCII letters only, whatever the locale; other bytes compare as they are.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c;
}

bool ends_with_folded(std::string_view s, std::string_view end) {
  // Without this the subtraction below would wrap round for a name shorter than the ending.
  if (end.size() > s.size()) return false;
  s = s.substr(s.size() - end.size());
  for (size_t k = 0; k < end.size(); ++k)
    if (lower(s[k]) != lower(end[k])) return false;
  return true;
}

// How much of the name a format's ending or whole name covers; 0 none.
size_t name_match(const scheme_format &f, std::string_view base) {
  size_t best = 0;
  for (std::string_view n : f.names) {
    if (n.empty()) continue;
    // An entry with no leading dot must equal the whole name. "kitty.conf" scores 10 by the entry
    // "kitty.conf" and 5 by ".conf"; "my-kitty.conf" scores just 5.
    bool whole = n[0] != '.';
    bool hit =
        whole ? base.size() == n.size() && ends_with_folded(base, n) : ends_with_folded(base, n);
    if (hit && n.size() > best) best = n.size();
  }
  return best;
}

std::string_view base_name(std::string_view path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

const scheme_format *format_for_name(std::string_view file_name) {
  std::string_view base = base_name(file_name);
  const scheme_format *best = nullptr;
  size_t best_len = 0;
  for (const scheme_format *f : all_formats()) {
    size_t len = name_match(*f, base);
    if (len > best_len) best = f, best_len = len;
  }
  return best;
}

std::string name_from_file(std::string_view file_name) {
  std::string_view base = base_name(file_name);
  size_t ending = 0;
  for (const scheme_format *f : all_formats())
    for (std::string_view n : f->names)
      if (!n.empty() && n[0] == '.' && n.size() > ending && n.size() < base.size() &&
          ends_with_folded(base, n))
        ending = n.size();
  // No listed ending fits, so cut at the last dot: "Nord.abc" has 8 characters and its dot at 4,
  // so 4 are cut and "Nord" is left.
  if (!ending) {
    size_t dot = base.rfind('.');
    if (dot != std::string_view::npos && dot > 0) ending = base.size() - dot;
  }
  return std::string(base.substr(0, base.size() - ending));
}

detected detect_format(std::string_view text, std::string_view file_name) {
  std::string_view base = base_name(file_name);
  detected d;
  int best_score = 0;
  size_t best_name = 0;
  for (const scheme_format *f : all_formats()) {
    // A format without a reader could not import the text, so it is no candidate.
    if (!f->read) continue;
    int score = f->sniff(text);
    if (score == 0 || score < best_score) continue;
    size_t name = name_match(*f, base);
    if (score > best_score) {
      // A better score also clears `also`, as a tie at a lower score no longer counts.
      d = {f, nullptr, score};
      best_score = score;
      best_name = name;
    } else if (name > best_name) {
      // Same score but a longer name match: the former winner becomes the runner-up. If A scores 2
      // with no name match and B then scores 2 with a match of 5, the result is B, with A in
      // `also`.
      d = {f, d.format, score};
      best_name = name;
    } else if (!d.also) {
      d.also = f;
    }
  }
  return d;
}

}  // namespace formats
