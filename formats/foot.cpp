// foot's foot.ini: the colours of a dark and a light theme, one of which
// the file starts in. Current foot calls them [colors-dark] and
// [colors-light] and is told which by [main] initial-color-theme=dark|
// light; 1.23 called them [colors] and [colors2] (=1|2); before that there
// was [colors] only, with the cursor under [cursor].
#include <string>
#include <vector>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/ini_text.h"
#include "formats/library_formats.h"

namespace formats {

namespace {

const char *const theme_names[2] = {"dark", "light"};

// 0 dark, 1 light, -1 a section of no theme.
int theme_of_section(const std::string &section) {
  if (section == "colors-dark" || section == "colors") return 0;
  if (section == "colors-light" || section == "colors2") return 1;
  return -1;
}

// 0 dark, 1 light, -1 neither: initial-color-theme's values, old and new.
int theme_named(const std::string &value) {
  if (value == "dark" || value == "1") return 0;
  if (value == "light" || value == "2") return 1;
  return -1;
}

// 0-15 for regular0-7 and bright0-7, -1 for other keys.
int colour_key(const std::string &key) {
  int group = key.compare(0, 7, "regular") == 0 ? 0 : key.compare(0, 6, "bright") == 0 ? 8 : -1;
  if (group < 0) return -1;
  std::string digit = key.substr(group ? 6 : 7);
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7') return -1;
  return group + digit[0] - '0';
}

struct foot_reading {
  colour_slots slots[2];
  bool given[2] = {};
  std::string section[2];  // as the file names the theme, for the note
  std::vector<std::string> left_out[2];
  int initial = -1;
};

// foreground=, background= and cursor=TEXT CURSOR (the cursor's own
// colour second); false for other keys, and for values that are none.
bool take_default(const ini_entry &e, colour_slots &slots) {
  if (e.key == "foreground" || e.key == "background") {
    auto c = parse_colour(e.value, true);
    return c && slots.set_default(e.key, {"foreground", "background", nullptr}, *c);
  }
  if (e.key != "cursor" && e.key != "color") return false;
  std::string_view v = trim(e.value);
  size_t blank = v.find_first_of(" \t");
  if (blank == std::string_view::npos) return false;
  auto c = parse_colour(trim(v.substr(blank)), true);
  return c && slots.set_default("cursor", {nullptr, nullptr, "cursor"}, *c);
}

std::string take(const ini_entry &e, foot_reading &r) {
  if (e.section == "main" && e.key == "initial-color-theme") {
    r.initial = theme_named(e.value);
    if (r.initial < 0) return "[main] initial-color-theme: '" + e.value + "' is not dark or light";
    return "";
  }
  // Before 1.23 the cursor had a section of its own, for the one theme.
  bool old_cursor = e.section == "cursor" && e.key == "color";
  int theme = old_cursor ? 0 : theme_of_section(e.section);
  if (theme < 0) return "";
  int n = colour_key(e.key);
  if (n < 0) {
    if (!take_default(e, r.slots[theme])) r.left_out[theme].push_back(e.section + "." + e.key);
    return "";
  }
  auto c = parse_colour(e.value, true);
  if (!c) return "[" + e.section + "] " + e.key + ": '" + e.value + "' is not a colour as rrggbb";
  r.slots[theme].set(n, *c, "[" + e.section + "] " + e.key);
  if (!r.given[theme]) r.section[theme] = e.section;
  r.given[theme] = true;
  return "";
}

int sniff(std::string_view text) {
  bool section = text.find("[colors]") != std::string_view::npos ||
                 text.find("[colors-dark]") != std::string_view::npos ||
                 text.find("[colors-light]") != std::string_view::npos ||
                 text.find("[colors2]") != std::string_view::npos;
  bool regular = text.find("regular0") != std::string_view::npos;
  return section && regular ? 4 : regular ? 1 : 0;
}

int asked_theme(const import_options &options) {
  if (options.scheme.empty()) return -1;
  int t = options.scheme == "dark" ? 0 : options.scheme == "light" ? 1 : -1;
  if (t < 0)
    fail("a foot file holds the themes dark and light; --scheme " + options.scheme + " is neither");
  return t;
}

import_result read(std::string_view text, const import_options &options) {
  int asked = asked_theme(options);
  foot_reading r;
  read_ini(text, [&](const ini_entry &e) { return take(e, r); });
  if (!r.given[0] && !r.given[1])
    fail("no palette colours found in [colors-dark], [colors-light] or [colors]");
  int starts = r.initial < 0 ? 0 : r.initial;
  int theme = asked >= 0 ? asked : starts;
  std::string why = asked >= 0       ? "as asked"
                    : r.initial >= 0 ? "the one the file starts in"
                                     : "the one foot starts in when the file names none";
  if (!r.given[theme]) {
    int other = 1 - theme;
    if (asked >= 0)
      fail(std::string("no ") + theme_names[theme] + " theme here, only [" + r.section[other] +
           "]; leave out --scheme");
    why = std::string("its only theme; it starts in ") + theme_names[theme] +
          ", whose colours it does not give";
    theme = other;
  }
  std::string note =
      std::string("the ") + theme_names[theme] + " theme ([" + r.section[theme] + "], " + why + ")";
  if (r.given[1 - theme])
    note += std::string("; --scheme ") + theme_names[1 - theme] + " takes [" +
            r.section[1 - theme] + "]";
  import_result result;
  result.note = note;
  result.left_out = r.left_out[theme];
  result.palette = r.slots[theme].finish();
  return result;
}

// The sixteen and the default colours under a section, as foot spells them.
std::string colours(const palette16 &p) {
  std::string out = "foreground=" + bare_hex_colour(foreground_of(p)) +
                    "\nbackground=" + bare_hex_colour(background_of(p)) + "\n";
  for (int n = 0; n < 8; ++n)
    out += "regular" + std::to_string(n) + "=" + bare_hex_colour(p.colour[n]) + "\n";
  for (int n = 0; n < 8; ++n)
    out += "bright" + std::to_string(n) + "=" + bare_hex_colour(p.colour[n + 8]) + "\n";
  return out;
}

std::string cursor_pair(const palette16 &p) {
  return bare_hex_colour(background_of(p)) + " " + bare_hex_colour(cursor_of(p));
}

std::string write(const palette16 &p, const std::string &) {
  return "# HUEM palette. Foreground, background, cursor as the scheme gives them, else colours 7, "
         "0, 7.\n"
         "[colors-dark]\ncursor=" +
         cursor_pair(p) + "\n" + colours(p);
}

std::string write_before_1_23(const palette16 &p, const std::string &) {
  return "# HUEM palette. Foreground, background, cursor as the scheme gives them, else colours 7, "
         "0, 7.\n"
         "[cursor]\ncolor=" +
         cursor_pair(p) + "\n\n[colors]\n" + colours(p);
}

}  // namespace

const scheme_format foot_format = {
    "foot", "foot (INI), as current foot reads it", {"foot.ini", ".ini"}, sniff, read,
    write,  "[colors-dark] regular1=aa0000",
};

// Written only: foot_format reads it.
const scheme_format foot_1_22_format = {
    "foot-1.22",
    "foot 1.22 and older ([colors], [cursor])",
    {},
    sniff,
    nullptr,
    write_before_1_23,
    "[colors] regular1=aa0000",
};

}  // namespace formats
