// Saving through the dialog where the save cannot succeed: the message
// says why, and the folder is as it was, with no temporary file in it
// and any palette file there intact.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "support/full_tmpfs.h"
#include "support/temp_dir.h"
#include "tests/terminal/fault_trials.h"

namespace {

const char *const disk_full = "Not saved: disk full";
const char *const denied = "Not saved: permission denied";
const char *const file_read_only = "Not saved: file is read-only";
const char *const no_folder = "Not saved: no such folder";
const char *const is_folder = "Not saved: name is a folder";

std::vector<uint8_t> some_palette() {
  uint8_t table[768];
  for (int k = 0; k < 768; ++k) table[k] = (uint8_t)(k * 7 % 64);
  return palette_bytes(table);
}

// Where a case builds what the save meets.
struct scene {
  temp_dir &dir;
  std::unique_ptr<full_tmpfs> tmpfs;
  std::string skip;  // why the case cannot be tried here
};

struct save_case {
  const char *name;
  const char *message;
  bool unprivileged;  // where root's saves would go through all the same
  // Builds the folder and returns the name to type, from the folder's root.
  std::string (*build)(scene &);
  const char *kept;  // a palette file that must stay as it was, or null
};

void PrintTo(const save_case &c, std::ostream *os) {
  *os << c.name;
}

std::string read_only_folder(scene &s, const char *file, mode_t file_mode) {
  mkdir(s.dir.path("ro").c_str(), 0755);
  if (file) {
    s.dir.write(std::string("ro/") + file, some_palette());
    chmod(s.dir.path(std::string("ro/") + file).c_str(), file_mode);
  }
  chmod(s.dir.path("ro").c_str(), 0555);
  return std::string("ro/") + (file ? file : "new.pal");
}

std::string full_disk(scene &s, bool existing) {
  s.tmpfs = std::make_unique<full_tmpfs>(s.dir, "small");
  if (!s.tmpfs->mounted()) {
    s.skip = "a tmpfs cannot be mounted here";
    return "";
  }
  if (existing) s.dir.write("small/keep.pal", some_palette());
  s.tmpfs->fill();
  return existing ? "small/keep.pal" : "small/new.pal";
}

const save_case save_cases[] = {
    {"dev_full", disk_full, false, [](scene &) { return std::string("/dev/full"); }, nullptr},
    {"full_tmpfs_over_a_file", disk_full, false, [](scene &s) { return full_disk(s, true); },
     "small/keep.pal"},
    {"full_tmpfs_new_file", disk_full, false, [](scene &s) { return full_disk(s, false); },
     nullptr},
    {"read_only_folder_new_file", denied, true,
     [](scene &s) { return read_only_folder(s, nullptr, 0); }, nullptr},
    {"read_only_folder_over_a_file", file_read_only, true,
     [](scene &s) { return read_only_folder(s, "keep.pal", 0644); }, "ro/keep.pal"},
    {"missing_folder", no_folder, false, [](scene &) { return std::string("none/x.pal"); },
     nullptr},
    {"name_of_a_folder", is_folder, false,
     [](scene &s) {
       mkdir(s.dir.path("sub").c_str(), 0755);
       return std::string("sub");
     },
     nullptr},
    {"name_of_a_folder_with_slash", is_folder, false,
     [](scene &s) {
       mkdir(s.dir.path("sub").c_str(), 0755);
       return std::string("sub/");
     },
     nullptr},
};

// Every path under `root`, at any depth.
std::vector<std::string> listing(const std::string &root) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto &e : std::filesystem::recursive_directory_iterator(root, ec))
    names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> temporaries_in(const std::string &folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto &e : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name.rfind("huem", 0) == 0 && name.size() > 8 && name.substr(name.size() - 4) == ".tmp")
      found.push_back(name);
  }
  return found;
}

class fault_trials_save : public fault_trial, public ::testing::WithParamInterface<save_case> {
 protected:
  temp_dir dir_;
};

TEST_P(fault_trials_save, fails_with_its_message_and_leaves_the_folder_as_it_was) {
  const save_case &c = GetParam();
  scene s = {dir_, nullptr, ""};
  std::string name = c.build(s);
  if (!s.skip.empty()) GTEST_SKIP() << s.skip;
  if (name[0] != '/') name = dir_.path(name);
  std::string folder = name.substr(0, name.rfind('/'));
  ASSERT_LE(name.size(), 64u) << name;
  std::vector<std::string> before = listing(dir_.root());
  std::vector<uint8_t> kept = c.kept ? dir_.read(c.kept) : std::vector<uint8_t>();

  session_options options;
  options.unprivileged = c.unprivileged;
  start(options);
  session->send("\x1bs");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
  session->send(name);
  ASSERT_TRUE(session->wait_for_text(11, name));
  session->send("\r");
  if (c.kept) {
    // A file is there: the save asks before it tries.
    auto asking = [&] {
      return session->screen().row_text(9).find("Replace ") != std::string::npos;
    };
    ASSERT_TRUE(session->wait_until(asking)) << session->screen().row_text(9);
    session->send("y");
  }
  ASSERT_TRUE(session->wait_until([&] { return text_at(8, 46, 32) == c.message; }))
      << "message: " << text_at(8, 46, 32);

  EXPECT_EQ(listing(dir_.root()), before);
  EXPECT_TRUE(temporaries_in(folder).empty());
  if (c.kept) {
    EXPECT_EQ(dir_.read(c.kept), kept);
  }
  quit_and_expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(table, fault_trials_save, ::testing::ValuesIn(save_cases),
                         [](const auto &each) { return std::string(each.param.name); });

// The file itself may be written, but no file made beside it: the save
// writes it in place, and the folder holds what it held.
TEST_F(fault_trials_save, a_writable_file_in_a_read_only_folder_is_saved_in_place) {
  scene s = {dir_, nullptr, ""};
  std::string name = dir_.path(read_only_folder(s, "open.pal", 0666));
  std::vector<std::string> before = listing(dir_.root());
  std::vector<uint8_t> old = dir_.read("ro/open.pal");
  session_options options;
  options.unprivileged = true;
  start(options);
  session->send("\x1bs");
  ASSERT_TRUE(session->wait_for_text(9, "Enter name of file to SAVE"));
  session->send(name);
  ASSERT_TRUE(session->wait_for_text(11, name));
  session->send("\r");
  ASSERT_TRUE(session->wait_until(
      [&] { return session->screen().row_text(9).find("Replace ") != std::string::npos; }));
  session->send("y");
  ASSERT_TRUE(session->wait_until([&] { return text_at(8, 46, 32) == "File saved OK"; }))
      << "message: " << text_at(8, 46, 32);
  EXPECT_EQ(listing(dir_.root()), before);
  std::vector<uint8_t> now = dir_.read("ro/open.pal");
  EXPECT_EQ(now.size(), 777u);
  EXPECT_NE(now, old);
  quit_and_expect_given_back();
}

}  // namespace
