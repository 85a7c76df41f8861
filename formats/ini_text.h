// INI files through inih, for the formats that are INI: each entry handed
// on in the file's order, each (section, key) once.
#ifndef HUEM_FORMATS_INI_TEXT_H
#define HUEM_FORMATS_INI_TEXT_H

#include <functional>
#include <string>
#include <string_view>

namespace formats {

struct ini_entry {
  std::string section, key, value;
};

// Calls `take` for each entry; it returns "" when it took the entry, else
// why not, which stops the reading with a format_error at that line.
// Throws format_error for a text that is not INI too.
void read_ini(std::string_view text, const std::function<std::string(const ini_entry &)> &take);

}  // namespace formats

#endif
