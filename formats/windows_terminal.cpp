// Windows Terminal colour schemes, through nlohmann-json: one scheme
// object, or a whole settings.json whose "schemes" list holds several.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "formats/colour_text.h"
#include "formats/format_error.h"
#include "formats/library_formats.h"
#include "formats/text_bounds.h"

namespace formats {

namespace {

// The position is the palette index for both read and write, so the order must stay ANSI. "purple"
// stands at 5 and 13, where ANSI says magenta.
const char *const colour_keys[16] = {
    "black",      "red",          "green",       "yellow",      "blue",        "purple",
    "cyan",       "white",        "brightBlack", "brightRed",   "brightGreen", "brightYellow",
    "brightBlue", "brightPurple", "brightCyan",  "brightWhite",
};

const char *const default_keys[3] = {"foreground", "background", "cursorColor"};

bool is_default_key(std::string_view key) {
  for (const char *k : default_keys)
    if (key == k) return true;
  return false;
}

bool is_colour_key(std::string_view key) {
  for (const char *k : colour_keys)
    if (key == k) return true;
  return false;
}

// One object that may be a scheme: its keys in the file's order, and the
// text of the values a scheme is read from.
struct candidate {
  struct entry {
    std::string key;
    bool is_string;
    std::string text;  // for the colours and the name only
  };
  std::vector<entry> entries;

  const entry *find(std::string_view key) const {
    for (const entry &e : entries)
      if (e.key == key) return &e;
    return nullptr;
  }
  bool is_scheme() const { return find("black") && find("brightWhite"); }
  std::string name() const {
    const entry *e = find("name");
    return e && e->is_string ? e->text : std::string();
  }
};

// What the reader needs of the file, taken in one pass of the library's
// SAX parser rather than as a whole document: no tree of every value (a
// megabyte of "{}," is 350,000 objects), no quadratic work (the ordered
// document looks through every key before it to add one, the parser's
// callback through a whole list after each object in it), and the keys
// stay in the file's order.
class scheme_reader : public nlohmann::json_sax<nlohmann::json> {
 public:
  enum kind { nothing, object, list, other };
  kind top = nothing;
  candidate top_object;
  kind schemes = nothing;         // the top object's "schemes" value
  std::vector<candidate> listed;  // the schemes of the top list or of "schemes"
  std::string duplicate, error;

  bool start_object(size_t) override { return open(object); }
  bool end_object() override {
    open_value &o = opened.back();
    // Only schemes are kept of a list's objects.
    if (o.target > 0 && !listed.back().is_scheme()) listed.pop_back();
    opened.pop_back();
    return true;
  }
  bool start_array(size_t) override { return open(list); }
  bool end_array() override {
    opened.pop_back();
    return true;
  }
  bool key(string_t &k) override {
    open_value &o = opened.back();
    // The library keeps the last of two equal keys without a word; a file
    // that says two things of one colour is asked about instead.
    if (!o.keys.insert(k).second && duplicate.empty()) duplicate = k;
    o.key = k;
    return true;
  }
  bool string(string_t &s) override { return scalar(&s); }
  bool null() override { return scalar(nullptr); }
  bool boolean(bool) override { return scalar(nullptr); }
  bool number_integer(number_integer_t) override { return scalar(nullptr); }
  bool number_unsigned(number_unsigned_t) override { return scalar(nullptr); }
  bool number_float(number_float_t, const string_t &) override { return scalar(nullptr); }
  bool binary(binary_t &) override { return scalar(nullptr); }
  bool parse_error(size_t, const std::string &, const nlohmann::detail::exception &e) override {
    error = e.what();
    return false;
  }

 private:
  struct open_value {
    kind what;
    // Whose entries an object's values are: 0 the top object's, n > 0
    // listed[n - 1]'s, -1 no one's.
    int target;
    bool holds_schemes;  // a list whose objects may be schemes
    std::set<std::string> keys;
    std::string key;
  };
  std::vector<open_value> opened;

  candidate *target_of(const open_value &o) {
    return o.target == 0 ? &top_object : o.target > 0 ? &listed[(size_t)o.target - 1] : nullptr;
  }

  // A value begins: an entry of the object it is in, if that one may be a
  // scheme; and, for a list or object, what it holds.
  void place(kind what, const std::string *text) {
    if (opened.empty()) {
      top = what;
      return;
    }
    open_value &in = opened.back();
    if (in.what != object) return;
    if (candidate *c = target_of(in)) {
      bool wanted = text && (is_colour_key(in.key) || is_default_key(in.key) || in.key == "name");
      c->entries.push_back({in.key, text != nullptr, wanted ? *text : std::string()});
      if (c == &top_object && in.key == "schemes") schemes = what;
    }
  }
  bool scalar(const std::string *text) {
    place(other, text);
    return true;
  }
  bool open(kind what) {
    place(what, nullptr);
    open_value o{what, -1, false, {}, {}};
    if (opened.empty()) {
      o.target = what == object ? 0 : -1;
      o.holds_schemes = what == list;
    } else {
      const open_value &in = opened.back();
      if (what == object && in.holds_schemes) {
        listed.emplace_back();
        o.target = (int)listed.size();
      }
      o.holds_schemes = what == list && in.target == 0 && in.key == "schemes";
    }
    opened.push_back(std::move(o));
    return true;
  }
};

// The file read, or a format_error for broken JSON or a duplicate key.
void parse_json(std::string_view text, scheme_reader *r) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bound_json(text);
  // Windows Terminal's settings carry comments.
  nlohmann::json::sax_parse(text.begin(), text.end(), r, nlohmann::json::input_format_t::json, true,
                            true);
  if (!r->error.empty()) {
    size_t end = r->error.find("] ");
    fail("JSON: " + (end == std::string::npos ? r->error : r->error.substr(end + 2)));
  }
  if (!r->duplicate.empty()) fail_at_key(r->duplicate, "is given twice");
}

const size_t max_names_told = 20;

const candidate &choose_scheme(const scheme_reader &r, const import_options &options,
                               import_result *result) {
  if (r.top == scheme_reader::object) {
    if (r.top_object.is_scheme()) return r.top_object;
    if (r.schemes == scheme_reader::nothing)
      fail("neither a colour scheme nor settings with \"schemes\"");
  }
  if ((r.top == scheme_reader::object ? r.schemes : r.top) != scheme_reader::list)
    fail_at_key("schemes", "is not a list of schemes");
  const std::vector<candidate> &schemes = r.listed;
  std::string names;
  // A message, not a list of thousands.
  for (size_t k = 0; k < schemes.size() && k < max_names_told; ++k)
    names += (names.empty() ? "" : ", ") + ("\"" + schemes[k].name() + "\"");
  if (schemes.size() > max_names_told)
    names += " and " + std::to_string(schemes.size() - max_names_told) + " more";
  if (schemes.empty()) fail_at_key("schemes", "holds no colour scheme");
  if (options.scheme.empty()) {
    if (schemes.size() == 1) return schemes[0];
    if (options.first_of_several) {
      result->first_scheme = schemes[0].name();
      result->schemes = schemes.size();
      result->note = "the first of " + std::to_string(schemes.size()) + " schemes, \"" +
                     schemes[0].name() + "\"";
      return schemes[0];
    }
    fail(std::to_string(schemes.size()) + " schemes; choose one with --scheme NAME: " + names);
  }
  const candidate *found = nullptr;
  size_t alike = 0;
  for (const candidate &s : schemes)
    if (s.name() == options.scheme) found = found ? found : &s, ++alike;
  if (!found) fail("no scheme \"" + options.scheme + "\"; there are " + names);
  // Taking the first would set one the user may not mean without a word.
  if (alike > 1)
    fail(std::to_string(alike) + " schemes are called \"" + options.scheme +
         "\", and which is meant cannot be told; rename all but one in the file. There are " +
         names);
  result->note = "scheme \"" + options.scheme + "\"";
  return *found;
}

int sniff(std::string_view text) {
  // The same two keys is_scheme asks for, found as quoted text without parsing, so settings with
  // comments score too.
  bool keys = text.find("\"brightWhite\"") != std::string_view::npos &&
              text.find("\"black\"") != std::string_view::npos;
  return keys ? 4 : 0;
}

import_result read(std::string_view text, const import_options &options) {
  scheme_reader r;
  parse_json(text, &r);
  import_result result;
  const candidate &scheme = choose_scheme(r, options, &result);
  result.name = scheme.name();
  colour_slots slots;
  for (int n = 0; n < 16; ++n) {
    const candidate::entry *e = scheme.find(colour_keys[n]);
    if (!e) continue;
    if (!e->is_string) fail_at_key(colour_keys[n], "is not a string like \"#rrggbb\"");
    auto c = parse_colour(e->text);
    if (!c) fail_at_key(colour_keys[n], "'" + e->text + "' is not a colour as #rrggbb");
    slots.set(n, *c, std::string("key ") + colour_keys[n]);
  }
  for (const candidate::entry &e : scheme.entries) {
    if (e.key == "name" || is_colour_key(e.key)) continue;
    auto c = e.is_string ? parse_colour(e.text) : std::nullopt;
    if (!c || !slots.set_default(e.key, default_keys, *c)) result.left_out.push_back(e.key);
  }
  result.palette = slots.finish();
  return result;
}

std::string write(const palette16 &p, const std::string &name) {
  // The order a person writes a scheme in: name, the sixteen, the rest.
  nlohmann::ordered_json scheme;
  scheme["name"] = scheme_name(name);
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
