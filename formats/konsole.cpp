// Konsole's .colorscheme, an INI file of one section a colour.
#include <string>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/ini_text.h"
#include "formats/library_formats.h"

namespace formats {

namespace {

std::optional<rgb> parse_triple(std::string_view s) {
  if (!s.empty() && s[0] == '#') return parse_colour(s);
  return parse_level_triple(s);
}

// [Color3] is ANSI colour 3, [Color3Intense] colour 11; -1 for the rest.
int konsole_number(const std::string &section) {
  if (section.size() < 6 || section.compare(0, 5, "Color") != 0) return -1;
  char d = section[5];
  if (d < '0' || d > '7') return -1;
  std::string rest = section.substr(6);
  return rest.empty() ? d - '0' : rest == "Intense" ? d - '0' + 8 : -1;
}

std::string take_konsole(const ini_entry &e, colour_slots &slots, import_result &result) {
  if (e.section == "General" && e.key == "Description") result.name = e.value;
  if (e.key != "Color") return "";
  int n = konsole_number(e.section);
  if (n < 0) {
    // Konsole has no cursor colour of its own: it draws the cursor in the
    // foreground.
    auto c = parse_triple(e.value);
    if (!c || !slots.set_default(e.section, {"Foreground", "Background", nullptr}, *c))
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
  return colour && intense ? 4 : colour ? 2 : 0;
}

import_result read_konsole(std::string_view text, const import_options &) {
  colour_slots slots;
  import_result result;
  read_ini(text, [&](const ini_entry &e) { return take_konsole(e, slots, result); });
  result.palette = slots.finish();
  return result;
}

std::string konsole_colour(rgb c) {
  return "Color=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
         "\n\n";
}

std::string write_konsole(const palette16 &p, const std::string &name) {
  std::string out;
  out += "[Background]\n" + konsole_colour(background_of(p));
  out += "[BackgroundIntense]\n" + konsole_colour(p.colour[8]);
  for (int n = 0; n < 8; ++n) {
    out += "[Color" + std::to_string(n) + "]\n" + konsole_colour(p.colour[n]);
    out += "[Color" + std::to_string(n) + "Intense]\n" + konsole_colour(p.colour[n + 8]);
  }
  out += "[Foreground]\n" + konsole_colour(foreground_of(p));
  out += "[ForegroundIntense]\n" + konsole_colour(p.colour[15]);
  out += "[General]\nDescription=" + scheme_name(name) + "\nOpacity=1\n";
  return out;
}

}  // namespace

const scheme_format konsole_format = {
    "konsole",    "Konsole colour scheme", {".colorscheme"},           sniff_konsole,
    read_konsole, write_konsole,           "[Color1]\\nColor=170,0,0",
};

}  // namespace formats
