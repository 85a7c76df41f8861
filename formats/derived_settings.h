// Settings beside the palette that HUEM's exports write from it: the text
// under the cursor in the background colour, Konsole's faint and intense
// forms. A file whose setting holds just what HUEM would write loses
// nothing by its being dropped, so it is not said to be left out; an
// export read back then leaves nothing out.
#ifndef HUEM_FORMATS_DERIVED_SETTINGS_H
#define HUEM_FORMATS_DERIVED_SETTINGS_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/scheme_format.h"

namespace formats {

// A colour setting the reader left out, as the file gives it.
struct given_setting {
  std::string name;  // as in left_out
  rgb value;
};

// What HUEM writes for the setting `name` from the palette; none for a
// setting it writes nothing for.
using derive_setting = std::optional<rgb> (*)(const palette16 &p, std::string_view name);

// Takes out of r.left_out each of `given` that holds what `derive` says,
// once r.palette is read whole.
void keep_derived(import_result &r, const std::vector<given_setting> &given, derive_setting derive);

// The usual one: a text-under-the-cursor setting called `name`, in the
// background colour.
inline std::optional<rgb> cursor_text_of(const palette16 &p, std::string_view name,
                                         std::string_view cursor_text) {
  return name == cursor_text ? std::optional<rgb>(background_of(p)) : std::nullopt;
}

}  // namespace formats

#endif
