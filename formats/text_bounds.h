// How deep and how many: what a text may hold before a library is handed
// it. The libraries nest by recursion (toml++'s tables, dotted keys and
// headers past its own limit, which covers only lists and inline tables)
// or spend hundreds of bytes on every value (yaml-cpp), so a hostile file
// of a megabyte would overflow the stack or take hundreds of megabytes.
// Each check is one cheap pass over the text, and throws format_error for
// a text over the bounds, naming the line where it went over.
#ifndef HUEM_FORMATS_TEXT_BOUNDS_H
#define HUEM_FORMATS_TEXT_BOUNDS_H

#include <string_view>

namespace formats {

// Far beyond any palette file, which nests a few levels deep and holds,
// a whole terminal's settings included, a few thousand values at most.
constexpr int max_nesting = 100;
constexpr int max_values = 20000;

// Tables in tables, dotted keys' parts, [a.b.c] headers' parts, lists and
// inline tables, all counted as one depth; and the number of values.
void bound_toml(std::string_view text);
// Objects and arrays in one another (the count is not bounded: the
// reader keeps only what a scheme needs, and settings may be large).
void bound_json(std::string_view text);
// Flow collections in one another, and the number of YAML's indicators
// (each a node or a token to the library).
void bound_yaml(std::string_view text);

}  // namespace formats

#endif
