/*
 * Drops a name from left_out when deriving that setting from the finished palette gives the very
 * colour the file had, one entry per match.
 */
#include "formats/derived_settings.h"

#include <algorithm>

namespace formats {

void keep_derived(import_result &r, const std::vector<given_setting> &given,
                  derive_setting derive) {
  for (const given_setting &g : given) {
    std::optional<rgb> written = derive(r.palette, g.name);
    if (!written || *written != g.value) continue;
    auto at = std::find(r.left_out.begin(), r.left_out.end(), g.name);
    if (at != r.left_out.end()) r.left_out.erase(at);
  }
}

}  // namespace formats
