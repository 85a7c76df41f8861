// base16 and base24 schemes: each terminal colour from the baseNN today's
// templates give it, compared whole.
#include <gtest/gtest.h>

#include <string>

#include "formats/scheme_file.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/case_names.h"

namespace {

struct base_case {
  const char *name, *file, *format;
  hex16 want;
  std::vector<std::string> left_out;
  const char *note = "";
};

void PrintTo(const base_case &c, std::ostream *os) {
  *os << c.name;
}

class base_schemes : public testing::TestWithParam<base_case> {};

TEST_P(base_schemes, read_as_the_templates_map_them) {
  const base_case &c = GetParam();
  formats::imported i = formats::import_file(fixture_path(c.file), {});
  EXPECT_STREQ(i.format->name, c.format);
  EXPECT_EQ(i.result.palette, palette_of(c.want));
  EXPECT_EQ(i.result.left_out, c.left_out);
  EXPECT_EQ(i.result.note, c.note);
}

INSTANTIATE_TEST_SUITE_P(
    base, base_schemes,
    testing::Values(
        // White is base05 and bright black base03, as in base16; the
        // bright six come from base12-base17.
        base_case{"base24_dracula",
                  "dracula.base24.yaml",
                  "base24",
                  {"282a36", "ff5555", "50fa7b", "f1fa8c", "80bfff", "ff79c6", "8be9fd", "f8f8f2",
                   "6272a4", "f28c8c", "a3f5b8", "eef5a3", "a3ccf5", "f7c6e3", "baedf7", "ffffff"},
                  {"base01", "base02", "base04", "base06", "base09", "base0F", "base10", "base11"}},
        base_case{"base16_ocean",
                  "ocean.yaml",
                  "base16",
                  {"2b303b", "bf616a", "a3be8c", "ebcb8b", "8fa1b3", "b48ead", "96b5b4", "c0c5ce",
                   "65737e", "bf616a", "a3be8c", "ebcb8b", "8fa1b3", "b48ead", "96b5b4", "eff1f5"},
                  {"base01", "base02", "base04", "base06", "base09", "base0F"}},
        // Says base24 but stops at base0F: read as base16, and said so.
        base_case{"base24_with_base16_keys",
                  "short.base24.yaml",
                  "base16",
                  {"2b303b", "bf616a", "a3be8c", "ebcb8b", "8fa1b3", "b48ead", "96b5b4", "c0c5ce",
                   "65737e", "bf616a", "a3be8c", "ebcb8b", "8fa1b3", "b48ead", "96b5b4", "eff1f5"},
                  {"base01", "base02", "base04", "base06", "base09", "base0F"},
                  "a base24 scheme with base16's keys only, so mapped as base16"}),
    printed_name());

}  // namespace
