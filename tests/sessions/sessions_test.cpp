// Every case file under cases/ is one test.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "sessions/session.h"

namespace {

std::vector<std::string> case_names() {
  std::vector<std::string> names;
  for (auto &e : std::filesystem::directory_iterator(HUEM_SESSION_DIR))
    if (e.path().extension() == ".session") names.push_back(e.path().stem().string());
  // A directory is read in no set order; sorting gives the tests the same order on every run.
  std::sort(names.begin(), names.end());
  return names;
}

class scripted_session : public testing::TestWithParam<std::string> {};

TEST_P(scripted_session, plays_as_written) {
  for (auto &failure : play_session(std::string(HUEM_SESSION_DIR) + "/" + GetParam() + ".session"))
    ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(cases, scripted_session, testing::ValuesIn(case_names()),
                         [](const testing::TestParamInfo<std::string> &each) {
                           std::string name = each.param;
                           // GoogleTest allows only letters, digits and underscores here, so "a-b"
                           // is shown as "a_b". The parameter keeps its dash and still finds the
                           // file, but "a-b" and "a_b" together would clash.
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
