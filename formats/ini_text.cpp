/*
 * Runs a text through inih and turns its callback results into format_error. read_ini keeps the
 * state of one parse in an ini_reading on its stack, which on_entry gets back through the user
 * pointer. Problems that on_entry finds or `take` returns are stored there and thrown after the
 * parse.
 */
#include "formats/ini_text.h"

#include <set>

#include <ini.h>

#include "formats/format_error.h"

namespace formats {

namespace {

struct ini_reading {
  const std::function<std::string(const ini_entry &)> &take;
  std::set<std::pair<std::string, std::string>> seen;
  std::string error;
};

int on_entry(void *user, const char *section, const char *key, const char *value) {
  auto *r = static_cast<ini_reading *>(user);
  ini_entry e{section, key, value};
  // A repeated key never reaches `take`; returning 0 marks the line as bad for inih.
  if (!r->seen.insert({e.section, e.key}).second) {
    if (r->error.empty()) r->error = "[" + e.section + "] " + e.key + " is given twice";
    return 0;
  }
  std::string problem = r->take(e);
  // The library reads on after a bad line; its first one is the one to tell.
  if (!problem.empty() && r->error.empty()) r->error = problem;
  return problem.empty();
}

}  // namespace

void read_ini(std::string_view text, const std::function<std::string(const ini_entry &)> &take) {
  ini_reading r{take, {}, {}};
  std::string copy(text);
  // inih gets a C string, so it would stop at a NUL and silently drop the rest.
  if (copy.find('\0') != std::string::npos) fail("holds a NUL byte: not a text file");
  int line = ini_parse_string(copy.c_str(), on_entry, &r);
  if (line > 0)
    fail_at_line(line,
                 r.error.empty() ? "not an INI line, or longer than 199 characters" : r.error);
  if (line < 0) fail("out of memory");
}

}  // namespace formats
