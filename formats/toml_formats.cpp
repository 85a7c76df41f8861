// The TOML formats, through toml++: alacritty's colours and WezTerm's
// colour schemes.
#include <sstream>
#include <string>

#include <toml++/toml.h>

#include "formats/colour_text.h"
#include "formats/derived_settings.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"
#include "formats/text_bounds.h"

namespace formats {

namespace {

// The TOML library's test for non-ASCII blanks reaches code it marks as
// unreachable for many letters (U+00A1-U+049A, U+2CDE-U+30D7 and
// U+FBE6-U+FEFE but a few): undefined behaviour on a file anyone may hand
// us. Colours are ASCII, so every byte beyond ASCII is read as a question
// mark: the same lines and columns, the same colours, and what was no TOML
// is none still.
std::string ascii_only(std::string_view text) {
  std::string safe(text);
  for (char &c : safe)
    if ((unsigned char)c >= 0x80) c = '?';
  return safe;
}

// The byte order mark has to go before ascii_only runs, which would turn it into three question
// marks and so into broken TOML. The bounds are checked on the very copy the library parses, and
// before it does, since its recursion is what they guard against.
toml::table parse_toml(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::string safe = ascii_only(text);
  bound_toml(safe);
  try {
    return toml::parse(safe);
  } catch (const toml::parse_error &e) {
    // The copy has the file's line breaks, so the library's line number holds for the file too.
    fail_at_line((int)e.source().begin.line, "TOML: " + std::string(e.description()));
  }
}

// A string value with the letters ascii_only took out put back: the
// string as it stands in the file, where it holds no escape (the parsed
// value then has the file's bytes, one "?" for each beyond ASCII).
std::string as_written(std::string_view text, const toml::node &node, const std::string &parsed) {
  // The text here is the file as handed in, not parse_toml's copy, so the mark is cut off again;
  // with it, columns on the first line would be three bytes off.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  toml::source_position at = node.source().begin;
  for (const text_line &l : split_lines(text)) {
    if (l.number != (int)at.line) continue;
    // Columns count from 1, and in the ASCII copy a column is one byte. In name = "Café" the value
    // begins at column 8, so open is 7, the opening quote.
    size_t open = at.column - 1;
    if (open >= l.text.size() || (l.text[open] != '"' && l.text[open] != '\'')) break;
    size_t close = l.text.find(l.text[open], open + 1);
    if (close == std::string_view::npos) break;
    std::string_view literal = l.text.substr(open + 1, close - open - 1);
    if (literal.size() == parsed.size() && literal.find('\\') == std::string_view::npos)
      return std::string(literal);
    break;
  }
  return parsed;
}

// Strict where colour_if_any is lenient: it reads the sixteen colours, and a value that is no
// colour ends the import. The pointer and the optional are dereferenced right after their checks,
// which relies on fail_at_key not returning.
rgb colour_at(const toml::node &node, const std::string &key) {
  const std::string *s = node.is_string() ? &node.as_string()->get() : nullptr;
  if (!s) fail_at_key(key, "is not a string like \"#rrggbb\"");
  std::string_view v = *s;
  // alacritty also writes them as 0xrrggbb.
  auto c = v.substr(0, 2) == "0x" ? parse_colour(v.substr(2), true) : parse_colour(v);
  if (!c) fail_at_key(key, "'" + *s + "' is not a colour as #rrggbb");
  return *c;
}

// A missing table gives nullptr, and the caller decides whether that is an error; a key of that
// name holding something else fails here. The pointer leads into t, so the parsed document must
// outlive it.
const toml::table *table_at(const toml::table &t, std::string_view name, const std::string &key) {
  const toml::node *n = t.get(name);
  if (!n) return nullptr;
  if (!n->is_table()) fail_at_key(key, "is not a table");
  return n->as_table();
}

// A colour where the value is one; else (alacritty's "CellForeground",
// a number ...) none.
std::optional<rgb> colour_if_any(const toml::node &node) {
  const std::string *s = node.is_string() ? &node.as_string()->get() : nullptr;
  if (!s) return std::nullopt;
  std::string_view v = *s;
  return v.substr(0, 2) == "0x" ? parse_colour(v.substr(2), true) : parse_colour(v);
}

// The entries of table `name` in `colors` whose keys are among `names`
// taken as default colours; the rest left out.
void take_defaults(const toml::table &colors, std::string_view name, const default_names &names,
                   colour_slots &slots, import_result &result, std::vector<given_setting> &given) {
  std::string where = "colors." + std::string(name);
  // The callers have checked that this entry is a table, so table_at neither fails nor returns
  // nullptr, and the loop needs no test.
  const toml::table *t = table_at(colors, name, where);
  for (auto &&[key, node] : *t) {
    auto c = colour_if_any(node);
    // A colour under another key, or a value that is no colour, goes on to left_out. A colour is
    // noted in given as well, under the same full name, such as colors.cursor.text.
    if (c && slots.set_default(key.str(), names, *c)) continue;
    result.left_out.push_back(where + "." + std::string(key.str()));
    if (c) given.push_back({result.left_out.back(), *c});
  }
}

std::string to_toml(const toml::table &t) {
  std::ostringstream out;
  out << t << "\n";
  return out.str();
}

// --- alacritty ---

const char *const colour_names[8] = {"black", "red",     "green", "yellow",
                                     "blue",  "magenta", "cyan",  "white"};

// The name must be spelled as take_defaults builds it: "colors.", the table, a dot and the key.
std::optional<rgb> alacritty_derived(const palette16 &p, std::string_view name) {
  return cursor_text_of(p, name, "colors.cursor.text");
}

int sniff_alacritty(std::string_view text) {
  // A plain search of the text, before any parsing: a header counts if it is spelled exactly so,
  // without blanks inside the brackets.
  bool normal = text.find("[colors.normal]") != std::string_view::npos;
  bool bright = text.find("[colors.bright]") != std::string_view::npos;
  return normal && bright ? 4 : normal || bright ? 2 : 0;
}

import_result read_alacritty(std::string_view text, const import_options &) {
  toml::table doc = parse_toml(text);
  const toml::table *colors = table_at(doc, "colors", "colors");
  if (!colors) fail("no [colors] table");
  import_result result;
  colour_slots slots;
  std::vector<given_setting> given;
  const char *groups[2] = {"normal", "bright"};
  for (int g = 0; g < 2; ++g) {
    std::string group_key = std::string("colors.") + groups[g];
    const toml::table *group = table_at(*colors, groups[g], group_key);
    if (!group) fail("no [" + group_key + "] table");
    for (auto &&[name, node] : *group) {
      std::string key = group_key + "." + std::string(name.str());
      int n = 0;
      while (n < 8 && name.str() != colour_names[n]) ++n;
      if (n == 8) fail_at_key(key, "is not one of black, red, ... white");
      // The group picks the half and the name the place in it: green in bright is 8 * 1 + 2, slot
      // 10. A name missing from the group sets no slot here.
      slots.set(8 * g + n, colour_at(node, key), "key " + key);
    }
  }
  for (auto &&[name, node] : *colors) {
    if (name.str() == "normal" || name.str() == "bright") continue;
    // A primary or cursor that is no table goes to the last branch and is left out, rather than
    // failing in table_at. A whole table of another name, such as colors.selection, is left out as
    // one entry.
    if (name.str() == "primary" && node.is_table())
      take_defaults(*colors, "primary", {"foreground", "background", nullptr}, slots, result,
                    given);
    else if (name.str() == "cursor" && node.is_table())
      take_defaults(*colors, "cursor", {nullptr, nullptr, "cursor"}, slots, result, given);
    else
      result.left_out.push_back("colors." + std::string(name.str()));
  }
  // The palette is finished before keep_derived is called, because alacritty_derived works its
  // colours out from a palette.
  result.palette = slots.finish();
  keep_derived(result, given, alacritty_derived);
  return result;
}

// toml::table keeps its keys sorted, so the colours come out as black, blue, cyan and so on,
// whatever the order of insertion. The reader goes by name, so this does no harm.
toml::table eight(const palette16 &p, int first) {
  toml::table t;
  for (int n = 0; n < 8; ++n) t.insert(colour_names[n], hex_colour(p.colour[first + n]));
  return t;
}

// The scheme's name is ignored, as none of the tables written has a place for it.
std::string write_alacritty(const palette16 &p, const std::string &) {
  toml::table primary{{"foreground", hex_colour(foreground_of(p))},
                      {"background", hex_colour(background_of(p))}};
  toml::table cursor{{"cursor", hex_colour(cursor_of(p))}, {"text", hex_colour(background_of(p))}};
  toml::table colors{
      {"primary", primary}, {"cursor", cursor}, {"normal", eight(p, 0)}, {"bright", eight(p, 8)}};
  toml::table doc{{"colors", colors}};
  return "# HUEM palette. Foreground, background, cursor as the scheme gives them, else colours 7, "
         "0, 7.\n" +
         to_toml(doc);
}

// --- WezTerm ---

int sniff_wezterm(std::string_view text) {
  // These two words may turn up in other texts, so without the [colors] header they score no more
  // than 1.
  bool ansi = text.find("ansi") != std::string_view::npos;
  bool brights = text.find("brights") != std::string_view::npos;
  bool colors = text.find("[colors]") != std::string_view::npos;
  return colors && ansi && brights ? 4 : ansi && brights ? 1 : 0;
}

// The cursor's border in the cursor's colour, the text under it in the
// background's.
std::optional<rgb> wezterm_derived(const palette16 &p, std::string_view name) {
  if (name == "colors.cursor_border") return cursor_of(p);
  return cursor_text_of(p, name, "colors.cursor_fg");
}

void take_eight(const toml::table &colors, const char *name, int first, colour_slots &slots) {
  std::string key = std::string("colors.") + name;
  const toml::node *n = colors.get(name);
  if (!n) fail("no " + key + " list");
  const toml::array *list = n->as_array();
  if (!list) fail_at_key(key, "is not a list of colours");
  // The size has to be checked before the loop: get returns a null pointer past the end of the
  // list, and the loop dereferences it without a test.
  if (list->size() != 8)
    fail_at_key(key, "has " + std::to_string(list->size()) + " colours, not 8");
  for (size_t k = 0; k < 8; ++k) {
    std::string item = key + "[" + std::to_string(k) + "]";
    // With first as 8, brights[3] goes to slot 11.
    slots.set(first + (int)k, colour_at(*list->get(k), item), "key " + item);
  }
}

import_result read_wezterm(std::string_view text, const import_options &) {
  toml::table doc = parse_toml(text);
  const toml::table *colors = table_at(doc, "colors", "colors");
  if (!colors) fail("no [colors] table");
  import_result result;
  colour_slots slots;
  take_eight(*colors, "ansi", 0, slots);
  take_eight(*colors, "brights", 8, slots);
  std::vector<given_setting> given;
  for (auto &&[name, node] : *colors) {
    if (name.str() == "ansi" || name.str() == "brights") continue;
    auto c = colour_if_any(node);
    if (c && slots.set_default(name.str(), {"foreground", "background", "cursor_bg"}, *c)) continue;
    result.left_out.push_back("colors." + std::string(name.str()));
    if (c) given.push_back({result.left_out.back(), *c});
  }
  // A missing metadata table is no error, nor is a name that is missing or no string: get_as then
  // gives a null pointer and result.name stays empty.
  if (const toml::table *metadata = table_at(doc, "metadata", "metadata"))
    if (auto name = metadata->get_as<std::string>("name"))
      result.name = as_written(text, *name, name->get());
  result.palette = slots.finish();
  keep_derived(result, given, wezterm_derived);
  return result;
}

// In a list the position alone tells which colour is meant, so the order of the pushes matters
// here, unlike in eight.
toml::array eight_list(const palette16 &p, int first) {
  toml::array a;
  for (int n = 0; n < 8; ++n) a.push_back(hex_colour(p.colour[first + n]));
  return a;
}

std::string write_wezterm(const palette16 &p, const std::string &name) {
  // The keys cursor_border and cursor_fg are the ones wezterm_derived knows when such a file is
  // read back; change the two together.
  toml::table colors{{"foreground", hex_colour(foreground_of(p))},
                     {"background", hex_colour(background_of(p))},
                     {"cursor_bg", hex_colour(cursor_of(p))},
                     {"cursor_border", hex_colour(cursor_of(p))},
                     {"cursor_fg", hex_colour(background_of(p))},
                     {"ansi", eight_list(p, 0)},
                     {"brights", eight_list(p, 8)}};
  toml::table doc{{"colors", colors}, {"metadata", toml::table{{"name", scheme_name(name)}}}};
  return "# HUEM palette. Foreground, background, cursor as the scheme gives them, else colours 7, "
         "0, 7.\n" +
         to_toml(doc);
}

}  // namespace

const scheme_format alacritty_format = {
    "alacritty",    "alacritty (TOML)", {".toml", "alacritty.toml"},         sniff_alacritty,
    read_alacritty, write_alacritty,    "[colors.normal] red = \"#aa0000\"",
};

const scheme_format wezterm_format = {
    "wezterm",
    "WezTerm colour scheme (TOML)",
    {".wezterm.toml", "wezterm.toml"},
    sniff_wezterm,
    read_wezterm,
    write_wezterm,
    "[colors] ansi = [\"#000000\", \"#aa0000\", ...]",
};

}  // namespace formats
