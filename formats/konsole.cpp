// Konsole's .colorscheme, an INI file of one section a colour.
#include <string>

#include "formats/colour_text.h"
#include "formats/derived_settings.h"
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

// Faint text (SGR 2) half way to the background, as terminals that draw
// it at half strength show it: darker on a dark scheme, lighter on a light
// one, and never the colour itself, which is what Konsole shows for a
// scheme without the Faint sections.
rgb faint_of(rgb c, rgb background) {
  auto half = [](uint8_t a, uint8_t b) { return (uint8_t)((a + b + 1) / 2); };
  return {half(c.r, background.r), half(c.g, background.g), half(c.b, background.b)};
}

// What HUEM writes for a section it derives: the faint forms, the
// intense background and foreground (see write_konsole).
std::optional<rgb> konsole_derived(const palette16 &p, std::string_view section) {
  const rgb background = background_of(p);
  if (section == "BackgroundFaint" || section == "BackgroundIntense") return background;
  if (section == "ForegroundFaint") return faint_of(foreground_of(p), background);
  if (section == "ForegroundIntense") return p.colour[15];
  if (section.size() == 11 && section.substr(0, 5) == "Color" && section.substr(6) == "Faint" &&
      section[5] >= '0' && section[5] <= '7')
    return faint_of(p.colour[section[5] - '0'], background);
  return std::nullopt;
}

std::string take_konsole(const ini_entry &e, colour_slots &slots, import_result &result,
                         std::vector<given_setting> &given) {
  if (e.section == "General" && e.key == "Description") result.name = e.value;
  if (e.key != "Color") return "";
  int n = konsole_number(e.section);
  if (n < 0) {
    // Konsole has no cursor colour of its own: it draws the cursor in the
    // foreground.
    auto c = parse_triple(e.value);
    if (!c || !slots.set_default(e.section, {"Foreground", "Background", nullptr}, *c))
      result.left_out.push_back(e.section);
    if (c) given.push_back({e.section, *c});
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
  std::vector<given_setting> given;
  read_ini(text, [&](const ini_entry &e) { return take_konsole(e, slots, result, given); });
  result.palette = slots.finish();
  keep_derived(result, given, konsole_derived);
  return result;
}

std::string konsole_section(const std::string &section, rgb c) {
  return "[" + section + "]\nColor=" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
         std::to_string(c.b) + "\n\n";
}

// The sections in the order Konsole writes them (by name), each colour
// with its Faint and Intense forms. The intense background is the
// background itself, as in Konsole's own default scheme: bright black
// there would put bold text on grey.
std::string write_konsole(const palette16 &p, const std::string &name) {
  const rgb background = background_of(p), foreground = foreground_of(p);
  std::string out = konsole_section("Background", background);
  out += konsole_section("BackgroundFaint", background);
  out += konsole_section("BackgroundIntense", background);
  for (int n = 0; n < 8; ++n) {
    std::string section = "Color" + std::to_string(n);
    out += konsole_section(section, p.colour[n]);
    out += konsole_section(section + "Faint", faint_of(p.colour[n], background));
    out += konsole_section(section + "Intense", p.colour[n + 8]);
  }
  out += konsole_section("Foreground", foreground);
  out += konsole_section("ForegroundFaint", faint_of(foreground, background));
  out += konsole_section("ForegroundIntense", p.colour[15]);
  out += "[General]\nDescription=" + scheme_name(name) + "\nOpacity=1\nWallpaper=\n";
  return out;
}

}  // namespace

const scheme_format konsole_format = {
    "konsole",    "Konsole colour scheme", {".colorscheme"},           sniff_konsole,
    read_konsole, write_konsole,           "[Color1]\\nColor=170,0,0",
};

}  // namespace formats
