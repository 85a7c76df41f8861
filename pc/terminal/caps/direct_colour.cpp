#include "pc/terminal/caps/direct_colour.h"

#include <vector>

namespace term {

namespace {

// "38:2::r:g:b", "38:2:r:g:b" and "38;2;r;g;b" all set a 24-bit
// foreground; the parameters come as groups apart by ';', each of
// sub-parameters apart by ':', an empty one counting as -1.
std::vector<std::vector<int>> sgr_groups(const std::string &params) {
  std::vector<std::vector<int>> groups(1, std::vector<int>(1, -1));
  for (char ch : params) {
    if (ch == ';') {
      groups.push_back(std::vector<int>(1, -1));
    } else if (ch == ':') {
      groups.back().push_back(-1);
    } else {
      int &v = groups.back().back();
      v = (v < 0 ? 0 : v) * 10 + (ch - '0');
      if (v > 9999) v = 9999;
    }
  }
  return groups;
}

bool is_level(int v) {
  return v >= 0 && v <= 255;
}

}  // namespace

std::string direct_colour_query() {
  return "\x1b[38;2;1;2;3m\x1bP$qm\x1b\\\x1b[m";
}

bool parse_sgr_report(const std::string &text, rgb8 *foreground) {
  if (text.compare(0, 3, "1$r") != 0 || text.size() < 4 || text.back() != 'm') return false;
  std::string params = text.substr(3, text.size() - 4);
  if (params.find_first_not_of("0123456789;:") != std::string::npos) return false;
  std::vector<std::vector<int>> groups = sgr_groups(params);
  bool found = false;
  for (size_t k = 0; k < groups.size(); ++k) {
    const std::vector<int> &g = groups[k];
    int r = -1, gr = -1, b = -1;
    if (g[0] != 38) continue;
    if (g.size() >= 5 && g[1] == 2) {
      // With a colour space between the 2 and the levels, or without.
      size_t at = g.size() >= 6 ? 3 : 2;
      r = g[at], gr = g[at + 1], b = g[at + 2];
    } else if (g.size() == 1 && k + 4 < groups.size() && groups[k + 1][0] == 2) {
      r = groups[k + 2][0], gr = groups[k + 3][0], b = groups[k + 4][0];
    }
    if (!is_level(r) || !is_level(gr) || !is_level(b)) continue;
    *foreground = {(uint8_t)r, (uint8_t)gr, (uint8_t)b};
    found = true;
  }
  return found;
}

}  // namespace term
