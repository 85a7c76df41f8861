// X resources: "*color0: #000000", as xrdb and every X terminal read them.
#include <string>

#include "formats/colour_text.h"
#include "formats/cpp_defines.h"
#include "formats/format_error.h"
#include "formats/line_formats.h"
#include "formats/line_writer.h"

namespace formats {

namespace {

struct resource {
  std::string_view name;   // "URxvt.color4"
  std::string_view value;  // "#0000aa"
};

// "!" starts a comment; "#" lines are the C preprocessor's (xrdb runs it).
bool parse_resource(std::string_view line, resource *out) {
  line = trim(line);
  if (line.empty() || line[0] == '!' || line[0] == '#') return false;
  size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  out->name = trim(line.substr(0, colon));
  out->value = trim(line.substr(colon + 1));
  return !out->name.empty();
}

// The colour number of "...*color12" or "....color12"; -1 for any other
// resource, and for a number that is none of the sixteen.
int colour_number(std::string_view name, std::string_view *prefix) {
  size_t at = name.rfind("color");
  if (at == std::string_view::npos || at == 0) return -1;
  char before = name[at - 1];
  if (before != '*' && before != '.') return -1;
  std::string_view digits = name.substr(at + 5);
  if (digits.empty() || digits.size() > 3) return -1;
  int n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  *prefix = name.substr(0, at);
  return n;
}

// "*" or "*." binds every program; a program's own class is what a file
// with both says for that program only.
bool binds_all(std::string_view prefix) {
  return prefix == "*" || prefix == "*.";
}

// "*foreground", "XTerm*cursorColor": the default colours, a line for
// all programs winning over one program's as for the sixteen. False for
// other resources.
bool take_default(std::string_view name, rgb c, colour_slots &slots, bool general[3]) {
  static const char *const names[3] = {"foreground", "background", "cursorColor"};
  size_t cut = name.find_last_of("*.");
  if (cut == std::string_view::npos) return false;
  std::string_view last = name.substr(cut + 1);
  for (int k = 0; k < 3; ++k) {
    if (last != names[k]) continue;
    bool all = binds_all(name.substr(0, cut + 1));
    if (all || !general[k]) slots.set_default(last, names, c);
    general[k] = general[k] || all;
    return true;
  }
  return false;
}

int sniff(std::string_view text) {
  int found = 0;
  for (const text_line &l : split_lines(text)) {
    resource r;
    std::string_view prefix;
    if (parse_resource(l.text, &r) && colour_number(r.name, &prefix) >= 0) ++found;
  }
  return found >= 8 ? 3 : found > 0 ? 1 : 0;
}

// A value as the preprocessor leaves it: a name the file #defines is
// replaced by what it stands for.
std::optional<rgb> colour_value(std::string_view value, const std::vector<cpp_define> &defines) {
  if (auto c = parse_colour(value)) return c;
  const std::string *named = defined_as(defines, value);
  return named ? parse_colour(*named) : std::nullopt;
}

import_result read(std::string_view text, const import_options &) {
  std::vector<cpp_define> defines;
  if (text.find("define") != std::string_view::npos) defines = defines_of(text);
  import_result result;
  colour_slots slots;
  bool general[16] = {};
  bool general_default[3] = {};
  std::string seen_names[16];
  for (const text_line &l : split_lines(text)) {
    resource r;
    if (!parse_resource(l.text, &r)) continue;
    std::string where = "line " + std::to_string(l.number);
    std::string_view prefix;
    int n = colour_number(r.name, &prefix);
    if (n < 0 || n > 15) {
      auto c = colour_value(r.value, defines);
      if (c && !take_default(r.name, *c, slots, general_default))
        result.left_out.emplace_back(r.name);
      continue;
    }
    auto c = colour_value(r.value, defines);
    if (!c)
      fail_at_line(l.number, std::string(r.name) + ": '" + std::string(r.value) +
                                 "' is not a colour as #rrggbb or rgb:rr/gg/bb");
    bool all = binds_all(prefix);
    if (slots.has(n)) {
      if (seen_names[n] == r.name) fail_at_line(l.number, std::string(r.name) + " is given twice");
      // One program's own line loses to one for all of them.
      if (!all || general[n]) {
        result.left_out.emplace_back(r.name);
        continue;
      }
      result.left_out.push_back(seen_names[n]);
      slots.replace(n, *c, where);
    } else {
      slots.set(n, *c, where);
    }
    general[n] = all;
    seen_names[n] = r.name;
  }
  result.palette = slots.finish();
  return result;
}

const char *const defaults[3] = {"*foreground: ", "*background: ", "*cursorColor: "};
const line_form form =
    defaults_then_sixteen("!", "Load with: xrdb -merge FILE", defaults, "*color", ": ");

}  // namespace

const scheme_format xresources_format = {
    "xresources",
    "X resources (xterm, urxvt, xrdb)",
    {".Xresources", ".Xdefaults", ".xresources", "Xresources", "Xdefaults"},
    sniff,
    read,
    write_form<form>,
    "*color1: #aa0000",
};

}  // namespace formats
