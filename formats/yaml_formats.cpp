// The YAML formats, read with yaml-cpp: base16 and base24 schemes, and
// alacritty's configuration from before it took TOML.
#include <set>
#include <string>

#include <yaml-cpp/yaml.h>

#include "formats/colour_text.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"
#include "formats/text_bounds.h"

namespace formats {

namespace {

// bound_yaml sees the text before yaml-cpp does, so whatever it refuses is never parsed. Parser
// exceptions leave here as the format's own line error.
YAML::Node parse_yaml(std::string_view text) {
  bound_yaml(text);
  try {
    return YAML::Load(std::string(text));
  } catch (const YAML::Exception &e) {
    fail_at_line(e.mark.line + 1, "YAML: " + e.msg);
  }
}

// A mapping's entries by key, each key once.
template <typename Visit>
void each_entry(const YAML::Node &map, const std::string &where, Visit visit) {
  // An empty `where` means the document's own level, whose keys get no prefix. Below it paths grow
  // by dots: "colors.normal" and "red" give "colors.normal.red".
  if (!map.IsMap()) fail_at_key(where.empty() ? "(top)" : where, "is not a mapping");
  std::set<std::string> seen;
  for (const auto &kv : map) {
    if (!kv.first.IsScalar()) fail_at_key(where + "?", "a key is not a plain name");
    std::string key = kv.first.Scalar();
    std::string full = where.empty() ? key : where + "." + key;
    // Iterating over a yaml-cpp mapping yields a repeated key twice, and without this check the
    // later value would quietly replace the earlier.
    if (!seen.insert(key).second) fail_at_key(full, "is given twice");
    visit(key, full, kv.second);
  }
}

rgb colour_of(const YAML::Node &value, const std::string &key) {
  if (!value.IsScalar()) fail_at_key(key, "is not a colour");
  std::string_view v = value.Scalar();
  // The prefix is cut off before parsing, so "0xaa0000" and "aa0000" give the same colour.
  // substr(2) runs only once "0x" has matched, so a shorter scalar cannot make it throw.
  auto c = v.substr(0, 2) == "0x" ? parse_colour(v.substr(2), true) : parse_colour(v, true);
  if (!c) fail_at_key(key, "'" + value.Scalar() + "' is not a colour as rrggbb");
  return *c;
}

// --- base16 and base24 ---

// Which baseNN each terminal colour takes: the mappings the base16 and
// base24 shell and terminal templates use. base24's templates took white
// from base06 and bright black from base02 until 2025; since then they
// take base05 and base03 as base16 does, and users' configurations show
// those.
const int base16_map[16] = {0x00, 0x08, 0x0B, 0x0A, 0x0D, 0x0E, 0x0C, 0x05,
                            0x03, 0x08, 0x0B, 0x0A, 0x0D, 0x0E, 0x0C, 0x07};
// Differs from base16_map only in colours 9-14: bright red, colour 9, takes base12 here, where
// base16 repeats base08.
const int base24_map[16] = {0x00, 0x08, 0x0B, 0x0A, 0x0D, 0x0E, 0x0C, 0x05,
                            0x03, 0x12, 0x14, 0x13, 0x16, 0x17, 0x15, 0x07};

// Gives 0 to 0x17, or -1 for any other key. Hex letters must be capitals: "base0F" gives 15,
// "base0f" gives -1. "base18" would be 24, one past the arrays read_base indexes with the result,
// hence the upper bound.
int base_number(const std::string &key) {
  if (key.size() != 6 || key.compare(0, 4, "base") != 0) return -1;
  int v = 0;
  for (char c : key.substr(4)) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v <= 0x17 ? v : -1;
}

// Collects the colours by base number, checks that the first `count` are there, then deals them
// out through `map`. Each entry of `map` must be below `count`, or a colour nobody checked for
// would reach the palette as black.
import_result read_base(std::string_view text, int count, const int *map) {
  YAML::Node doc = parse_yaml(text);
  if (!doc.IsMap()) fail("not a YAML mapping of base00 ...");
  // Newer schemes keep the colours under "palette". (A node assigned to
  // is the node it refers to overwritten, so the choice is made at once.)
  const bool nested = (bool)doc["palette"];
  YAML::Node colours = nested ? doc["palette"] : doc;
  std::string where = nested ? "palette" : "";
  rgb base[0x18] = {};
  bool given[0x18] = {};
  each_entry(colours, where,
             [&](const std::string &key, const std::string &full, const YAML::Node &value) {
               int n = base_number(key);
               // Keys such as "name" or "system" are passed over without a look at their values.
               // base10-base17 are still read when count is 16, so a malformed one fails a base16
               // import too.
               if (n < 0) return;
               base[n] = colour_of(value, full);
               given[n] = true;
             });
  import_result result;
  bool used[0x18] = {};
  // What the map never takes is reported as left out: for base16 that is base01, base02, base04,
  // base06, base09 and base0F.
  for (int t = 0; t < 16; ++t) used[map[t]] = true;
  for (int n = 0; n < count; ++n) {
    char name[8];
    snprintf(name, sizeof name, "base%02X", n);
    // A colour the map does not use must be given as well: a scheme without base01 is refused,
    // though base01 would only be listed as left out.
    if (!given[n]) fail(std::string(name) + " is missing");
    if (!used[n]) result.left_out.push_back(name);
  }
  for (int t = 0; t < 16; ++t) result.palette.colour[t] = base[map[t]];
  // A base24 scheme short of base10-base17 is read for what it has.
  if (count == 16 && doc["system"] && doc["system"].IsScalar() &&
      doc["system"].Scalar() == "base24")
    result.note = "a base24 scheme with base16's keys only, so mapped as base16";
  // Older schemes call their name "scheme", newer ones "name".
  for (const char *key : {"name", "scheme"})
    if (doc[key] && doc[key].IsScalar()) {
      // "name" is tried first and wins when both are plain text; a "name" that is a mapping or
      // list gives way to "scheme".
      result.name = doc[key].Scalar();
      break;
    }
  return result;
}

int sniff_base16(std::string_view text) {
  if (text.find("base0F") == std::string_view::npos) return 0;
  return text.find("base17") == std::string_view::npos ? 3 : 1;
}

// The two sniffers score one text against each other: with base0F and base17 both present, base24
// says 4 and base16 says 1; with base0F alone, 0 and 3.
int sniff_base24(std::string_view text) {
  return text.find("base17") != std::string_view::npos && sniff_base16(text) ? 4 : 0;
}

import_result read_base16(std::string_view text, const import_options &) {
  return read_base(text, 16, base16_map);
}

import_result read_base24(std::string_view text, const import_options &) {
  return read_base(text, 24, base24_map);
}

// --- alacritty, the old YAML form ---

const char *const colour_names[8] = {"black", "red",     "green", "yellow",
                                     "blue",  "magenta", "cyan",  "white"};

int sniff_alacritty_yaml(std::string_view text) {
  bool colors = text.find("colors:") != std::string_view::npos;
  bool normal = text.find("normal:") != std::string_view::npos;
  bool bright = text.find("bright:") != std::string_view::npos;
  return colors && normal && bright ? 4 : 0;
}

// The path must be spelled as read_alacritty_yaml builds it, from the mapping's full key, a dot
// and the name.
std::optional<rgb> alacritty_yaml_derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "colors.cursor.text");
}

import_result read_alacritty_yaml(std::string_view text, const import_options &) {
  YAML::Node doc = parse_yaml(text);
  if (!doc.IsMap() || !doc["colors"]) fail("no colors: mapping");
  import_result result;
  colour_slots slots;
  std::vector<given_setting> given;
  bool groups_seen[2] = {};
  each_entry(
      doc["colors"], "colors",
      [&](const std::string &key, const std::string &full, const YAML::Node &value) {
        int group = key == "normal" ? 0 : key == "bright" ? 1 : -1;
        // These two mappings are read leniently: an unknown name or unreadable colour is listed as
        // left out, where normal and bright fail the import. If the value is no mapping, the whole
        // key is left out further down.
        if ((key == "primary" || key == "cursor") && value.IsMap()) {
          // Both tables share one order, foreground, background, cursor, with null where the
          // mapping has no such key.
          static const char *const primary[3] = {"foreground", "background", nullptr};
          static const char *const cursor[3] = {nullptr, nullptr, "cursor"};
          for (const auto &kv : value) {
            std::string name = kv.first.IsScalar() ? kv.first.Scalar() : "?";
            std::optional<rgb> c;
            if (kv.second.IsScalar()) {
              std::string_view v = kv.second.Scalar();
              c = v.substr(0, 2) == "0x" ? parse_colour(v.substr(2), true) : parse_colour(v, true);
            }
            if (c && slots.set_default(name, key == "primary" ? primary : cursor, *c)) continue;
            result.left_out.push_back(full + "." + name);
            // Only entries that did parse as a colour are handed on to keep_derived, under the
            // same path as in left_out.
            if (c) given.push_back({result.left_out.back(), *c});
          }
          return;
        }
        if (group < 0) {
          result.left_out.push_back(full);
          return;
        }
        // Records that the mapping is there, not that it names all eight colours.
        groups_seen[group] = true;
        each_entry(
            value, full,
            [&](const std::string &name, const std::string &name_full, const YAML::Node &colour) {
              int n = 0;
              while (n < 8 && name != colour_names[n]) ++n;
              if (n == 8) fail_at_key(name_full, "is not one of black, red, ... white");
              // Bright red is 8 * 1 + 1, colour 9.
              slots.set(8 * group + n, colour_of(colour, name_full), "key " + name_full);
            });
      });
  if (!groups_seen[0] || !groups_seen[1]) fail("colors: needs both normal: and bright:");
  result.palette = slots.finish();
  keep_derived(result, given, alacritty_yaml_derived);
  return result;
}

// For alacritty before 0.13, which reads no TOML.
std::string write_alacritty_yaml(const palette16 &p, const std::string &) {
  YAML::Emitter out;
  // `first` is the group's offset into the palette, 0 or 8. The quotes keep a value such as
  // 0xaa0000 a string; plain, YAML readers may take it for the integer 11141120.
  auto group = [&](const char *name, int first) {
    out << YAML::Key << name << YAML::Value << YAML::BeginMap;
    for (int n = 0; n < 8; ++n)
      out << YAML::Key << colour_names[n] << YAML::Value << YAML::SingleQuoted
          << "0x" + bare_hex_colour(p.colour[first + n]);
    out << YAML::EndMap;
  };
  out << YAML::BeginMap << YAML::Key << "colors" << YAML::Value << YAML::BeginMap;
  out << YAML::Key << "primary" << YAML::Value << YAML::BeginMap;
  out << YAML::Key << "foreground" << YAML::Value << YAML::SingleQuoted
      << "0x" + bare_hex_colour(foreground_of(p));
  out << YAML::Key << "background" << YAML::Value << YAML::SingleQuoted
      << "0x" + bare_hex_colour(background_of(p));
  out << YAML::EndMap;
  out << YAML::Key << "cursor" << YAML::Value << YAML::BeginMap;
  // The text under the cursor takes the background colour. Read back, it has no slot of its own
  // and goes through alacritty_yaml_derived.
  out << YAML::Key << "text" << YAML::Value << YAML::SingleQuoted
      << "0x" + bare_hex_colour(background_of(p));
  out << YAML::Key << "cursor" << YAML::Value << YAML::SingleQuoted
      << "0x" + bare_hex_colour(cursor_of(p));
  out << YAML::EndMap;
  group("normal", 0);
  group("bright", 8);
  out << YAML::EndMap << YAML::EndMap;
  // The leading # makes this line a YAML comment, which parse_yaml skips when the file is read
  // again.
  return "# HUEM palette. Foreground, background, cursor as the scheme gives them, else colours 7, "
         "0, 7.\n" +
         std::string(out.c_str()) + "\n";
}

}  // namespace

const scheme_format base16_format = {
    "base16",
    "base16 scheme (YAML, read only)",
    {".yaml", ".yml"},
    sniff_base16,
    read_base16,
    nullptr,
    "base08: \"aa0000\"",
};

// Names ending this way also end in base16_format's extensions, so the extension alone does not
// tell the two apart; the sniffers' scores do.
const scheme_format base24_format = {
    "base24",
    "base24 scheme (YAML, read only)",
    {".base24.yaml", ".base24.yml"},
    sniff_base24,
    read_base24,
    nullptr,
    "base12: \"ff5555\"",
};

const scheme_format alacritty_yaml_format = {
    "alacritty-yaml",
    "alacritty before 0.13 (YAML)",
    {"alacritty.yml", "alacritty.yaml"},
    sniff_alacritty_yaml,
    read_alacritty_yaml,
    write_alacritty_yaml,
    "colors: { normal: { red: '0xaa0000' } }",
};

}  // namespace formats
