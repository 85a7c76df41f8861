// The "#define NAME VALUE" lines of a text that xrdb runs through the C
// preprocessor: what X users #include into their resources.
#ifndef HUEM_FORMATS_CPP_DEFINES_H
#define HUEM_FORMATS_CPP_DEFINES_H

#include <string>
#include <string_view>
#include <vector>

namespace formats {

struct cpp_define {
  int line;  // from 1
  std::string name, value;
};

// Every #define of an object-like NAME with its VALUE, comments ("/* */",
// also across lines, and "//") taken out and blanks around "#" and
// "define" allowed, in the text's order. Other lines are not looked at.
std::vector<cpp_define> defines_of(std::string_view text);

// VALUE of the last #define of `name`, or null.
const std::string *defined_as(const std::vector<cpp_define> &defines, std::string_view name);

}  // namespace formats

#endif
