// iTerm2's .itermcolors, an XML property list read and written with
// pugixml: a dictionary of "Ansi N Color" dictionaries whose components are
// reals from 0 to 1.
#include <math.h>
#include <stdio.h>

#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "formats/colour_spaces.h"
#include "formats/colour_text.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"

namespace formats {

namespace {

int line_of(std::string_view text, ptrdiff_t offset) {
  int line = 1;
  for (ptrdiff_t k = 0; k < offset && k < (ptrdiff_t)text.size(); ++k) line += text[k] == '\n';
  return line;
}

// The (key, value) pairs of a plist <dict>, each key once.
template <typename Visit>
void each_entry(const pugi::xml_node &dict, const std::string &where, Visit visit) {
  // `where` is the path put before the key in messages, as "Ansi 1 Color/" for the components of
  // one colour.
  std::set<std::string> seen;
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    // A plist pairs a key with its value only by order, so the value is the next node. Another key
    // there, or nothing, means this key has none.
    pugi::xml_node value = key.next_sibling();
    std::string name = key.text().get();
    if (!value || std::string(value.name()) == "key") fail_at_key(where + name, "has no value");
    if (!seen.insert(name).second) fail_at_key(where + name, "is given twice");
    visit(name, value);
  }
}

double component(const pugi::xml_node &value, const std::string &key) {
  std::string kind = value.name();
  if (kind != "real" && kind != "integer") fail_at_key(key, "is not a number");
  std::string text = value.text().get();
  char *end = nullptr;
  double v = strtod(text.c_str(), &end);
  if (text.empty() || *end != 0) fail_at_key(key, "'" + text + "' is not a number");
  if (!(v >= 0.0 && v <= 1.0)) fail_at_key(key, "'" + text + "' is not between 0 and 1");
  return v;
}

// What became of the colours' spaces, for the note: the sixteen's
// numbers under each way they were taken.
struct spaces_taken {
  bool converted[16] = {};  // from Display P3
  bool as_srgb[16] = {};    // a space HUEM cannot convert exactly, or none
  std::string others;       // the names of those spaces
};

// "colour 3", "colours 0-7, 9".
std::string numbers(const bool (&in)[16]) {
  std::string out;
  int count = 0;
  for (int n = 0; n < 16; ++n) {
    if (!in[n]) continue;
    int last = n;
    while (last < 15 && in[last + 1]) ++last;
    out += (out.empty() ? "" : ", ") + std::to_string(n);
    if (last == n + 1) out += ", " + std::to_string(last);
    if (last > n + 1) out += "-" + std::to_string(last);
    count += last - n + 1;
    n = last;
  }
  return (count > 1 ? "colours " : "colour ") + out;
}

// The colour in sRGB. sRGB is taken as it stands and Display P3
// converted. "Calibrated" (Generic RGB) and "Device" depend on the
// profiles of the Mac that wrote them, and a colour with no space is
// older than iTerm2's spaces: these are taken as sRGB and said so.
rgb read_colour(const pugi::xml_node &dict, const std::string &name, int n, spaces_taken *taken) {
  if (std::string(dict.name()) != "dict") fail_at_key(name, "is not a dictionary");
  double c[3] = {};
  bool got[3] = {};
  std::string space;
  each_entry(dict, name + "/", [&](const std::string &key, const pugi::xml_node &value) {
    std::string where = name + "/" + key;
    if (key == "Red Component") c[0] = component(value, where), got[0] = true;
    if (key == "Green Component") c[1] = component(value, where), got[1] = true;
    if (key == "Blue Component") c[2] = component(value, where), got[2] = true;
    if (key == "Color Space") space = value.text().get();
  });
  if (!got[0] || !got[1] || !got[2]) fail_at_key(name, "lacks a Red, Green or Blue Component");
  if (space == "P3") {
    if (n >= 0) taken->converted[n] = true;
    return display_p3_to_srgb(c[0], c[1], c[2]);
  }
  if (space != "sRGB") {
    if (n < 0) return srgb_levels(c[0], c[1], c[2]);
    taken->as_srgb[n] = true;
    // A file's own word, kept short for the note.
    if (space.size() > 40) space = space.substr(0, 40) + "...";
    std::string shown = space.empty() ? "none" : "'" + space + "'";
    if (taken->others.find(shown) == std::string::npos)
      taken->others += (taken->others.empty() ? "" : " or ") + shown;
  }
  return srgb_levels(c[0], c[1], c[2]);
}

std::string note_of(const spaces_taken &t) {
  std::string note;
  if (numbers(t.converted) != "colour ")
    note = numbers(t.converted) + " converted from Display P3 to sRGB";
  if (numbers(t.as_srgb) != "colour ")
    note += (note.empty() ? "" : "; ") + numbers(t.as_srgb) + " taken as sRGB, " +
            (numbers(t.as_srgb).compare(0, 8, "colours ") == 0 ? "their" : "its") +
            " colour space being " + t.others;
  return note;
}

int sniff(std::string_view text) {
  // The binary form is claimed here though it cannot be read, so that read can answer with how to
  // convert it.
  if (text.substr(0, 6) == "bplist") return 2;
  bool plist = text.find("<plist") != std::string_view::npos;
  bool ansi = text.find("Ansi 0 Color") != std::string_view::npos;
  return plist && ansi ? 4 : ansi ? 2 : 0;
}

std::optional<rgb> derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "Cursor Text Color");
}

import_result read(std::string_view text, const import_options &) {
  if (text.substr(0, 6) == "bplist")
    fail("a binary property list; convert it to XML first (plutil -convert xml1 FILE)");
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed)
    fail_at_line(line_of(text, parsed.offset), std::string("XML: ") + parsed.description());
  pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) fail("no <plist><dict> at the top");
  import_result result;
  colour_slots slots;
  spaces_taken taken;
  std::vector<given_setting> given;
  each_entry(dict, "", [&](const std::string &key, const pugi::xml_node &value) {
    int n = -1;
    if (sscanf(key.c_str(), "Ansi %d Color", &n) == 1 &&
        key == "Ansi " + std::to_string(n) + " Color" && n >= 0 && n < 16) {
      slots.set(n, read_colour(value, key, n, &taken), "key " + key);
    } else if (key == "Foreground Color" || key == "Background Color" || key == "Cursor Color") {
      slots.set_default(key, {"Foreground Color", "Background Color", "Cursor Color"},
                        read_colour(value, key, -1, &taken));
    } else {
      result.left_out.push_back(key);
      if (key == "Cursor Text Color") {
        // Read only to tell whether it is HUEM's own; a broken one is
        // left out as any other setting.
        try {
          spaces_taken ignored;
          given.push_back({key, read_colour(value, key, -1, &ignored)});
        } catch (const format_error &) {
        }
      }
    }
  });
  result.palette = slots.finish();
  keep_derived(result, given, derived);
  result.note = note_of(taken);
  return result;
}

void add_text(pugi::xml_node parent, const char *name, const std::string &text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

void add_colour(pugi::xml_node dict, const std::string &name, rgb c) {
  add_text(dict, "key", name);
  pugi::xml_node d = dict.append_child("dict");
  // Alpha is given as level 255 so that the division below writes it as 1, fully opaque.
  const std::pair<const char *, uint8_t> parts[] = {{"Alpha Component", 255},
                                                    {"Blue Component", c.b},
                                                    {"Green Component", c.g},
                                                    {"Red Component", c.r}};
  for (const auto &[key, level] : parts) {
    // Key and value are added side by side, the order each_entry relies on.
    add_text(d, "key", key);
    char real[32];
    // Enough digits that the level comes back exactly.
    snprintf(real, sizeof real, "%.10g", level / 255.0);
    // Level 170 is written as 0.6666666667, which component multiplies and rounds back to 170.
    add_text(d, "real", real);
  }
  add_text(d, "key", "Color Space");
  add_text(d, "string", "sRGB");
}

std::string write(const palette16 &p, const std::string &) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  doc.append_child(pugi::node_doctype)
      .set_value(
          "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
          "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
  pugi::xml_node plist = doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  pugi::xml_node dict = plist.append_child("dict");
  for (int n = 0; n < 16; ++n)
    add_colour(dict, "Ansi " + std::to_string(n) + " Color", p.colour[n]);
  add_colour(dict, "Background Color", background_of(p));
  add_colour(dict, "Cursor Color", cursor_of(p));
  add_colour(dict, "Cursor Text Color", background_of(p));
  add_colour(dict, "Foreground Color", foreground_of(p));
  std::ostringstream out;
  doc.save(out, "\t");
  return out.str();
}

}  // namespace

const scheme_format iterm_format = {
    "iterm2",
    "iTerm2 colour preset (XML plist)",
    {".itermcolors"},
    sniff,
    read,
    write,
    "<key>Ansi 1 Color</key><dict><key>Red Component</key><real>0.667</real>...</dict>",
};

}  // namespace formats
