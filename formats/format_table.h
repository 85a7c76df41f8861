// Every format HUEM reads or writes, and how a file is matched to one.
#ifndef HUEM_FORMATS_FORMAT_TABLE_H
#define HUEM_FORMATS_FORMAT_TABLE_H

#include <string>
#include <string_view>
#include <vector>

#include "formats/scheme_format.h"

namespace formats {

const std::vector<const scheme_format *> &all_formats();

// By its name as `huem formats` lists it; null for none.
const scheme_format *format_named(std::string_view name);

// The format a file name stands for by its ending or whole name (the
// longest that matches); null for a name no format claims. Letter case
// does not count.
const scheme_format *format_for_name(std::string_view file_name);

// What a scheme saved as `file_name` is called: the file's name without
// its folder and the ending that tells its format ("Dracula" for
// "x/Dracula.wezterm.toml"); "" for a name that is all ending.
std::string name_from_file(std::string_view file_name);

struct detected {
  const scheme_format *format = nullptr;  // null: no format knows the text
  // Another format the text looked as much like, which the name's ending
  // decided against; null when there was no tie.
  const scheme_format *also = nullptr;
  // How surely: 1 is a near miss, a text with a line or two of the
  // format's kind and no more.
  int score = 0;
};

// The format the text is in, from the text itself; where two look alike
// the file name's ending decides, else the one listed first.
detected detect_format(std::string_view text, std::string_view file_name);

}  // namespace formats

#endif
