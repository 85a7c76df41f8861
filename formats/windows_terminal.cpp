// Windows Terminal colour schemes, through nlohmann-json: one scheme
// object, or a whole settings.json whose "schemes" list holds several.
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"
#include "formats/text_bounds.h"

namespace formats {

namespace {

// Not the library's ordered_json, which finds a key by looking at every
// key before it: an object of a hundred thousand keys took seconds. The
// keys left out are told in the library's order, then; the schemes are a
// list, and keep the file's.
using json = nlohmann::json;

const char *const colour_keys[16] = {
    "black",      "red",          "green",       "yellow",      "blue",        "purple",
    "cyan",       "white",        "brightBlack", "brightRed",   "brightGreen", "brightYellow",
    "brightBlue", "brightPurple", "brightCyan",  "brightWhite",
};

// The library keeps the last of two equal keys without a word; a file
// that says two things of one colour is asked about instead. A pass of
// its own over the text, not the parser's callback: that one looks
// through a list's whole items again after every object in it.
struct duplicate_finder : nlohmann::json_sax<json> {
  std::vector<std::set<std::string>> open_objects;
  std::string duplicate;

  bool start_object(size_t) override {
    open_objects.emplace_back();
    return true;
  }
  bool end_object() override {
    open_objects.pop_back();
    return true;
  }
  bool key(string_t &k) override {
    if (open_objects.back().insert(k).second) return true;
    duplicate = k;
    return false;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t &) override { return true; }
  bool string(string_t &) override { return true; }
  bool binary(binary_t &) override { return true; }
  bool start_array(size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &) override {
    return false;
  }
};

json parse_json(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bound_json(text);
  json doc;
  try {
    // Windows Terminal's settings carry comments.
    doc = json::parse(text.begin(), text.end(), nullptr, true, true);
  } catch (const json::exception &e) {
    std::string what = e.what();
    size_t end = what.find("] ");
    fail("JSON: " + (end == std::string::npos ? what : what.substr(end + 2)));
  }
  duplicate_finder finder;
  json::sax_parse(text.begin(), text.end(), &finder, nlohmann::json::input_format_t::json, true,
                  true);
  if (!finder.duplicate.empty()) fail_at_key(finder.duplicate, "is given twice");
  return doc;
}

bool is_scheme(const json &j) {
  return j.is_object() && j.contains("black") && j.contains("brightWhite");
}

std::string scheme_name(const json &scheme) {
  auto it = scheme.find("name");
  return it != scheme.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const size_t max_names_told = 20;

const json &choose_scheme(const json &doc, const import_options &options, std::string *note) {
  if (is_scheme(doc)) return doc;
  const json *list = &doc;
  if (doc.is_object()) {
    auto it = doc.find("schemes");
    if (it == doc.end()) fail("neither a colour scheme nor settings with \"schemes\"");
    list = &*it;
  }
  if (!list->is_array()) fail_at_key("schemes", "is not a list of schemes");
  std::vector<const json *> schemes;
  std::string names;
  for (const json &s : *list) {
    if (!is_scheme(s)) continue;
    schemes.push_back(&s);
    // A message, not a list of thousands.
    if (schemes.size() <= max_names_told)
      names += (names.empty() ? "" : ", ") + ("\"" + scheme_name(s) + "\"");
  }
  if (schemes.size() > max_names_told)
    names += " and " + std::to_string(schemes.size() - max_names_told) + " more";
  if (schemes.empty()) fail_at_key("schemes", "holds no colour scheme");
  if (options.scheme.empty()) {
    if (schemes.size() == 1) return *schemes[0];
    fail(std::to_string(schemes.size()) + " schemes; choose one with --scheme NAME: " + names);
  }
  for (const json *s : schemes)
    if (scheme_name(*s) == options.scheme) {
      *note = "scheme \"" + options.scheme + "\"";
      return *s;
    }
  fail("no scheme \"" + options.scheme + "\"; there are " + names);
}

int sniff(std::string_view text) {
  bool keys = text.find("\"brightWhite\"") != std::string_view::npos &&
              text.find("\"black\"") != std::string_view::npos;
  return keys ? 4 : 0;
}

import_result read(std::string_view text, const import_options &options) {
  json doc = parse_json(text);
  import_result result;
  const json &scheme = choose_scheme(doc, options, &result.note);
  colour_slots slots;
  for (int n = 0; n < 16; ++n) {
    auto it = scheme.find(colour_keys[n]);
    if (it == scheme.end()) continue;
    if (!it->is_string()) fail_at_key(colour_keys[n], "is not a string like \"#rrggbb\"");
    auto c = parse_colour(it->get<std::string>());
    if (!c)
      fail_at_key(colour_keys[n], "'" + it->get<std::string>() + "' is not a colour as #rrggbb");
    slots.set(n, *c, std::string("key ") + colour_keys[n]);
  }
  for (auto it = scheme.begin(); it != scheme.end(); ++it) {
    bool ours = it.key() == "name";
    for (const char *k : colour_keys) ours = ours || it.key() == k;
    if (!ours) result.left_out.push_back(it.key());
  }
  result.palette = slots.finish();
  return result;
}

std::string write(const palette16 &p) {
  // The order a person writes a scheme in: name, the sixteen, the rest.
  nlohmann::ordered_json scheme;
  scheme["name"] = "HUEM";
  for (int n = 0; n < 16; ++n) scheme[colour_keys[n]] = hex_colour(p.colour[n]);
  scheme["foreground"] = hex_colour(foreground_of(p));
  scheme["background"] = hex_colour(background_of(p));
  scheme["cursorColor"] = hex_colour(cursor_of(p));
  return scheme.dump(4) + "\n";
}

}  // namespace

const scheme_format windows_terminal_format = {
    "windows-terminal",
    "Windows Terminal scheme (JSON)",
    {".json", "settings.json"},
    sniff,
    read,
    write,
    "{ \"name\": \"HUEM\", \"red\": \"#aa0000\", ... }",
};

}  // namespace formats
