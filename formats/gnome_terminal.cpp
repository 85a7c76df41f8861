// GNOME Terminal's palette: the list of sixteen "'#rrggbb'" strings that
// `gsettings set ... palette` takes and `gsettings get` or dconf show.
#include <string>
#include <vector>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"

namespace formats {

namespace {

const char *const profile_path =
    "org.gnome.Terminal.Legacy.Profile:/org/gnome/terminal/legacy/profiles:/:$profile/";

struct palette_list {
  int line = 0;
  std::vector<std::string_view> items;
};

// The quoted strings of the first "[...]" after the word palette.
bool find_list(std::string_view text, palette_list *out) {
  for (const text_line &l : split_lines(text)) {
    // `gsettings get` prints the bare list.
    size_t at = l.text.find("palette");
    std::string_view t = trim(l.text);
    bool bare = t.substr(0, 2) == "['" || t.substr(0, 2) == "[\"";
    if (at == std::string_view::npos && !bare) continue;
    // After the word palette the search starts there, so a '[' earlier in the line is not taken
    // for the list.
    size_t open = l.text.find('[', bare ? 0 : at);
    if (open == std::string_view::npos) continue;
    std::string_view rest = l.text.substr(open + 1);
    out->line = l.number;
    for (;;) {
      // Commas and spaces between the items are skipped. As each quoted string is jumped over
      // whole, a ']' inside quotes does not end the list.
      size_t q = rest.find_first_of("'\"]");
      if (q == std::string_view::npos) fail_at_line(l.number, "palette list has no closing ]");
      if (rest[q] == ']') return true;
      char quote = rest[q];
      size_t end = rest.find(quote, q + 1);
      if (end == std::string_view::npos) fail_at_line(l.number, "palette list: unclosed quote");
      out->items.push_back(rest.substr(q + 1, end - q - 1));
      rest.remove_prefix(end + 1);
    }
  }
  return false;
}

// The quoted text after `key` (a whole key: "background-color" is not the
// end of "cursor-background-color") on one of the lines, or none.
std::optional<std::string_view> setting_text(std::string_view text, std::string_view key) {
  for (const text_line &l : split_lines(text)) {
    for (size_t at = l.text.find(key); at != std::string_view::npos;
         at = l.text.find(key, at + 1)) {
      char before = at ? l.text[at - 1] : ' ';
      if (before == '-' || (before >= 'a' && before <= 'z')) continue;
      std::string_view rest = l.text.substr(at + key.size());
      size_t q = rest.find_first_of("'\"");
      if (q == std::string_view::npos) continue;
      size_t end = rest.find(rest[q], q + 1);
      if (end == std::string_view::npos) continue;
      return trim(rest.substr(q + 1, end - q - 1));
    }
  }
  return std::nullopt;
}

// The unquoted true or false after `key`, as dconf and gsettings give it.
bool setting_is(std::string_view text, std::string_view key, std::string_view value) {
  for (const text_line &l : split_lines(text)) {
    size_t at = l.text.find(key);
    if (at == std::string_view::npos) continue;
    std::string_view rest = trim(l.text.substr(at + key.size()));
    if (!rest.empty() && rest[0] == '=') rest = trim(rest.substr(1));
    if (rest == value) return true;
  }
  return false;
}

// The profile's foreground-color, background-color and, where it sets
// cursor colours, cursor-background-color; a key of none of them whose
// value is no colour is left out, and so are the profile's foreground
// and background where it shows the desktop theme's instead
// (use-theme-colors true), and its cursor where it draws the cursor in
// reverse video (cursor-colors-set false).
void take_defaults(std::string_view text, import_result &result) {
  static const char *const keys[3] = {"foreground-color", "background-color",
                                      "cursor-background-color"};
  std::optional<rgb> *slot[3] = {&result.palette.foreground, &result.palette.background,
                                 &result.palette.cursor};
  const bool unused[3] = {setting_is(text, "use-theme-colors", "true"),
                          setting_is(text, "use-theme-colors", "true"),
                          setting_is(text, "cursor-colors-set", "false")};
  for (int k = 0; k < 3; ++k) {
    if (text.find(keys[k]) == std::string_view::npos) continue;
    auto value = setting_text(text, keys[k]);
    if (value && !unused[k]) *slot[k] = parse_colour(*value);
    if (!*slot[k]) result.left_out.emplace_back(keys[k]);
  }
}

int sniff(std::string_view text) {
  palette_list list;
  // A broken list still scores 1, so that this format can be picked and read can tell the user
  // what is wrong and on which line.
  try {
    if (!find_list(text, &list) || list.items.empty()) return 0;
  } catch (const format_error &) {
    return 1;
  }
  if (text.find("org.gnome.Terminal") != std::string_view::npos) return 4;
  return list.items.size() == 16 ? 2 : 1;
}

import_result read(std::string_view text, const import_options &) {
  palette_list list;
  if (!find_list(text, &list)) fail("no palette list ['#rrggbb', ...] found");
  if (list.items.size() != 16)
    fail_at_line(list.line,
                 "the palette list has " + std::to_string(list.items.size()) + " colours, not 16");
  import_result result;
  for (int n = 0; n < 16; ++n) {
    std::string_view item = trim(list.items[n]);
    auto c = parse_colour(item);
    if (!c)
      fail_at_line(list.line, "palette colour " + std::to_string(n) + ": '" + std::string(item) +
                                  "' is not a colour as #rrggbb");
    result.palette.colour[n] = *c;
  }
  take_defaults(text, result);
  if (auto name = setting_text(text, "visible-name")) result.name = std::string(*name);
  return result;
}

std::string write(const palette16 &p, const std::string &) {
  std::string list;
  for (int n = 0; n < 16; ++n) list += (n ? ", '" : "['") + hex_colour(p.colour[n]) + "'";
  list += "]";
  std::string set = std::string("gsettings set \"") + profile_path + "\" ";
  std::string out =
      "#!/bin/sh\n"
      "# HUEM palette for GNOME Terminal's default profile: run this script.\n"
      "# Foreground and background as the scheme gives them, else colours 7 and 0.\n"
      "profile=$(gsettings get org.gnome.Terminal.ProfilesList default | tr -d \"'\")\n";
  out += set + "use-theme-colors false\n";
  out += set + "foreground-color '" + hex_colour(foreground_of(p)) + "'\n";
  out += set + "background-color '" + hex_colour(background_of(p)) + "'\n";
  // Without a cursor colour of the scheme's own the profile keeps its way
  // of drawing the cursor.
  if (p.cursor) {
    out += set + "cursor-colors-set true\n";
    out += set + "cursor-background-color '" + hex_colour(*p.cursor) + "'\n";
    out += set + "cursor-foreground-color '" + hex_colour(background_of(p)) + "'\n";
  }
  out += set + "palette \"" + list + "\"\n";
  return out;
}

}  // namespace

const scheme_format gnome_terminal_format = {
    "gnome-terminal",
    "GNOME Terminal (gsettings palette)",
    {".gsettings", ".gnome.sh"},
    sniff,
    read,
    write,
    "gsettings set ...:$profile/ palette \"['#000000', '#aa0000', ...]\"",
};

}  // namespace formats
