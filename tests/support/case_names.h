// Names for the cases of a parameterised suite, so that gtest and ctest
// list "ascii_key/code_2B" and not a dump of the case's bytes. A suite
// gives its case type a PrintTo and names its cases with printed_name().
#ifndef HUEM_TESTS_SUPPORT_CASE_NAMES_H
#define HUEM_TESTS_SUPPORT_CASE_NAMES_H

#include <stdio.h>

#include <string>

#include <gtest/gtest.h>

// `text` with every byte gtest refuses in a name (all but letters, digits
// and underscores) as an underscore.
inline std::string case_name(const std::string &text) {
  std::string name = text;
  for (char &c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!ok) c = '_';
  }
  return name;
}

// `prefix` and the value in hex, at least `digits` wide: code_2B.
inline std::string hex_name(const char *prefix, unsigned value, int digits = 2) {
  char text[16];
  snprintf(text, sizeof text, "%0*X", digits, value);
  return std::string(prefix) + "_" + text;
}

// The name generator for INSTANTIATE_TEST_SUITE_P: what PrintTo makes of
// the case, as a name.
struct printed_name {
  template <class T>
  std::string operator()(const testing::TestParamInfo<T> &info) const {
    return case_name(testing::PrintToString(info.param));
  }
};

#endif
