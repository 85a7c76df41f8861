/*
 * Checks where pc_file_target leads for plain names, missing names, folders, devices and symbolic
 * links. Each test builds its links in a fresh temporary folder, asks through one helper that
 * folds the answer into a pair of path and kind, and compares that pair with what it built. The
 * folder goes again after the test.
 */
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

class file_target : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "huem-links-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so the folder's path can be taken
    // from pattern only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::create_directory(dir / "sub");
    std::ofstream(dir / "real.pal") << "x";
  }
  void TearDown() override { fs::remove_all(dir); }

  // The target, or "(null)", and the kind found there (3 when none is told).
  std::pair<std::string, file_kind> target(const fs::path &name) {
    file_kind kind = (file_kind)3;
    char *t = pc_file_target(name.c_str(), &kind);
    // Copied before the free below, which the caller owes for the returned string; free takes a
    // null pointer too.
    std::string out = t ? t : "(null)";
    free(t);
    return {out, kind};
  }

  fs::path dir;
};

TEST_F(file_target, follows_a_chain_of_relative_and_absolute_links) {
  fs::create_symlink("../real.pal", dir / "sub" / "first");  // against sub/, not the cwd
  fs::create_symlink("sub/first", dir / "second");
  fs::create_symlink(dir / "second", dir / "third");
  auto [path, kind] = target(dir / "third");
  EXPECT_EQ(kind, file_regular);
  EXPECT_TRUE(fs::equivalent(path, dir / "real.pal")) << path;
  // equivalent() follows links itself and would also accept a path that is still a link, so this
  // rules that out.
  EXPECT_FALSE(fs::is_symlink(path));
}

TEST_F(file_target, plain_names_come_back_as_they_are) {
  EXPECT_EQ(target(dir / "real.pal"), std::make_pair((dir / "real.pal").string(), file_regular));
  EXPECT_EQ(target(dir / "new.pal"), std::make_pair((dir / "new.pal").string(), file_none));
  EXPECT_EQ(target(dir / "sub"), std::make_pair((dir / "sub").string(), file_other));
  EXPECT_EQ(target("/dev/null"), std::make_pair(std::string("/dev/null"), file_other));
}

TEST_F(file_target, a_dangling_link_names_the_file_to_create) {
  fs::create_symlink("fresh.pal", dir / "sub" / "link");
  EXPECT_EQ(target(dir / "sub" / "link"),
            std::make_pair((dir / "sub" / "fresh.pal").string(), file_none));
}

TEST_F(file_target, loops_and_overlong_chains_have_no_target) {
  fs::create_symlink("b", dir / "a");
  fs::create_symlink("a", dir / "b");
  EXPECT_EQ(target(dir / "a").first, "(null)");

  // Forty links are followed, as the kernel does; a forty-first is a loop.
  std::string next = "real.pal";
  // hop1 names real.pal and hopN names the hop before it, so hopN takes N links to resolve.
  for (int k = 1; k <= 41; ++k) {
    std::string name = "hop" + std::to_string(k);
    fs::create_symlink(next, dir / name);
    next = name;
  }
  EXPECT_EQ(target(dir / "hop40"), std::make_pair((dir / "real.pal").string(), file_regular));
  EXPECT_EQ(target(dir / "hop41").first, "(null)");
}

}  // namespace
