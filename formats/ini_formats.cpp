// The INI formats, through inih: Konsole's .colorscheme and foot's
// configuration.
#include <set>
#include <string>

#include <ini.h>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"

namespace formats {

namespace {

struct ini_entry {
  std::string section, key, value;
};

// What a format makes of one entry: "" when it took it, else why not.
using take_entry = std::string (*)(const ini_entry &e, colour_slots &slots, import_result &result);

// What on_entry needs between calls, handed through the library's void pointer. `seen` spans the
// whole text, and `error` holds the first message because the callback can only return success or
// failure.
struct ini_reading {
  take_entry take;
  colour_slots slots;
  import_result result;
  std::set<std::pair<std::string, std::string>> seen;
  std::string error;
};

// Called by inih for each key and value. Nonzero means the entry was taken; 0 marks its line as
// bad.
int on_entry(void *user, const char *section, const char *key, const char *value) {
  auto *r = static_cast<ini_reading *>(user);
  ini_entry e{section, key, value};
  // A repeat is refused before the format sees it, even when the section was closed and opened
  // again in between.
  if (!r->seen.insert({e.section, e.key}).second) {
    if (r->error.empty()) r->error = "[" + e.section + "] " + e.key + " is given twice";
    return 0;
  }
  std::string problem = r->take(e, r->slots, r->result);
  // The library reads on after a bad line; its first one is the one to tell.
  if (!problem.empty() && r->error.empty()) r->error = problem;
  return problem.empty();
}

import_result read_ini(std::string_view text, take_entry take) {
  ini_reading r{take, {}, {}, {}, {}};
  std::string copy(text);
  // The library gets a C string, which would end at the first NUL and silently lose the rest.
  if (copy.find('\0') != std::string::npos) fail("holds a NUL byte: not a text file");
  // inih returns 0 when all went well, the number of the first bad line, or a negative number for
  // a failure that belongs to no line.
  int line = ini_parse_string(copy.c_str(), on_entry, &r);
  if (line > 0)
    fail_at_line(line,
                 r.error.empty() ? "not an INI line, or longer than 199 characters" : r.error);
  if (line < 0) fail("out of memory");
  r.result.palette = r.slots.finish();
  return r.result;
}

// --- Konsole ---

std::optional<rgb> parse_triple(std::string_view s) {
  // A leading # chooses the hex form; anything else must be three decimal levels.
  if (!s.empty() && s[0] == '#') return parse_colour(s);
  rgb c{};
  uint8_t *channel[3] = {&c.r, &c.g, &c.b};
  for (int k = 0; k < 3; ++k) {
    // The first two levels end at a comma and the third takes all that remains. "170,0,0" gives
    // 170, 0 and 0, while "1,2,3,4" leaves "3,4" for the last level, which parse_level refuses.
    size_t comma = k < 2 ? s.find(',') : s.size();
    if (comma == std::string_view::npos) return std::nullopt;
    auto v = parse_level(trim(s.substr(0, comma)));
    if (!v) return std::nullopt;
    *channel[k] = *v;
    s.remove_prefix(k < 2 ? comma + 1 : comma);
  }
  return c;
}

// [Color3] is ANSI colour 3, [Color3Intense] colour 11; -1 for the rest.
int konsole_number(const std::string &section) {
  // The length is checked first because the digit at index 5 is read next.
  if (section.size() < 6 || section.compare(0, 5, "Color") != 0) return -1;
  char d = section[5];
  if (d < '0' || d > '7') return -1;
  std::string rest = section.substr(6);
  // "Color3" gives 3 and "Color3Intense" 3 + 8 = 11; any other tail, as in "Color3Faint", gives
  // -1.
  return rest.empty() ? d - '0' : rest == "Intense" ? d - '0' + 8 : -1;
}

std::string take_konsole(const ini_entry &e, colour_slots &slots, import_result &result) {
  // Other keys of a section are ignored without a note.
  if (e.key != "Color") return "";
  int n = konsole_number(e.section);
  if (n < 0) {
    // A section is listed at most once, since on_entry lets its Color key through only once.
    result.left_out.push_back(e.section);
    return "";
  }
  auto c = parse_triple(e.value);
  if (!c) return "[" + e.section + "] Color: '" + e.value + "' is not r,g,b with levels 0-255";
  slots.set(n, *c, "[" + e.section + "]");
  return "";
}

int sniff_konsole(std::string_view text) {
  bool colour = text.find("[Color0]") != std::string_view::npos;
  bool intense = text.find("Intense]") != std::string_view::npos;
  // Sections for both normal and intense colours make a sure match; [Color0] alone is a weaker
  // sign.
  return colour && intense ? 4 : colour ? 2 : 0;
}

import_result read_konsole(std::string_view text, const import_options &) {
  return read_ini(text, take_konsole);
}

std::string konsole_colour(rgb c) {
  return "Color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
         "\n\n";
}

std::string write_konsole(const palette16 &p) {
  std::string out;
  out += "[Background]\n" + konsole_colour(background_of(p));
  out += "[BackgroundIntense]\n" + konsole_colour(p.colour[8]);
  for (int n = 0; n < 8; ++n) {
    out += "[Color" + std::to_string(n) + "]\n" + konsole_colour(p.colour[n]);
    // The intense half is offset by 8, the same step konsole_number adds when reading.
    out += "[Color" + std::to_string(n) + "Intense]\n" + konsole_colour(p.colour[n + 8]);
  }
  out += "[Foreground]\n" + konsole_colour(foreground_of(p));
  out += "[ForegroundIntense]\n" + konsole_colour(p.colour[15]);
  out += "[General]\nDescription=HUEM\nOpacity=1\n";
  return out;
}

// --- foot ---

std::string take_foot(const ini_entry &e, colour_slots &slots, import_result &result) {
  // Entries outside [colors] are dropped without a note, among them the [cursor] colour that
  // write_foot puts out.
  if (e.section != "colors") return "";
  // The group is the number its first colour has: 0 for regular, 8 for bright, -1 for neither.
  int group = e.key.compare(0, 7, "regular") == 0 ? 0 : e.key.compare(0, 6, "bright") == 0 ? 8 : -1;
  // The group also tells how long the prefix is: 6 letters for "bright", 7 for "regular". The
  // prefix has matched by then, so the cut stays within the key.
  std::string digit = group < 0 ? "" : e.key.substr(group ? 6 : 7);
  // Only a single digit 0-7 may follow, so "regular8" and "foreground" are both reported as left
  // out.
  if (digit.size() != 1 || digit[0] < '0' || digit[0] > '7') {
    result.left_out.push_back("colors." + e.key);
    return "";
  }
  auto c = parse_colour(e.value, true);
  if (!c) return "[colors] " + e.key + ": '" + e.value + "' is not a colour as rrggbb";
  // "bright1" becomes 8 + 1 = 9.
  slots.set(group + digit[0] - '0', *c, "[colors] " + e.key);
  return "";
}

int sniff_foot(std::string_view text) {
  bool section = text.find("[colors]") != std::string_view::npos;
  bool regular = text.find("regular0") != std::string_view::npos;
  return section && regular ? 4 : regular ? 1 : 0;
}

import_result read_foot(std::string_view text, const import_options &) {
  return read_ini(text, take_foot);
}

std::string write_foot(const palette16 &p) {
  // The cursor setting holds two colours, the background colour first and the cursor's own second,
  // both without a #.
  std::string out =
      "# HUEM palette. Foreground and cursor are colour 7, background colour 0.\n"
      "[cursor]\ncolor=" +
      bare_hex_colour(background_of(p)) + " " + bare_hex_colour(cursor_of(p)) +
      "\n\n[colors]\nforeground=" + bare_hex_colour(foreground_of(p)) +
      "\nbackground=" + bare_hex_colour(background_of(p)) + "\n";
  for (int n = 0; n < 8; ++n)
    out += "regular" + std::to_string(n) + "=" + bare_hex_colour(p.colour[n]) + "\n";
  for (int n = 0; n < 8; ++n)
    out += "bright" + std::to_string(n) + "=" + bare_hex_colour(p.colour[n + 8]) + "\n";
  return out;
}

}  // namespace

const scheme_format konsole_format = {
    "konsole",    "Konsole colour scheme", {".colorscheme"},           sniff_konsole,
    read_konsole, write_konsole,           "[Color1]\\nColor=170,0,0",
};

const scheme_format foot_format = {
    "foot",    "foot (INI)", {"foot.ini", ".ini"},       sniff_foot,
    read_foot, write_foot,   "[colors] regular1=aa0000",
};

}  // namespace formats
