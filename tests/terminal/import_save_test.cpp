// Saves through `huem import FILE -o OUT`, run as the user runs it: what a
// save keeps of the file it replaces (mode, owner, links), what it leaves
// behind, how it fares beside leftovers and other saves, and the words of
// each failure.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/temp_dir.h"
#include "tests/terminal/programs_for_user.h"

namespace {

const uid_t nobody = 65534;

struct run_options {
  bool unprivileged = false;         // as nobody when root, so that permissions bind
  long size_limit = -1;              // RLIMIT_FSIZE: writes past it fail as EFBIG
  std::vector<std::string> wrapper;  // a program to run huem under (strace)
};

struct run_result {
  int status = -1;
  std::string err;
};

std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, (size_t)n);
  return text;
}

// huem import SOURCE -o OUT in `dir`, with no terminal; the error stream
// is kept. A run that hangs is ended by its alarm.
run_result import_to(const std::string &dir, const std::string &source, const std::string &out,
                     const run_options &o = {}) {
  programs_for_user programs(o.unprivileged);
  int err[2];
  if (pipe(err) != 0) abort();
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int null_out = open("/dev/null", O_WRONLY);
    dup2(in, 0);
    dup2(null_out, 1);
    dup2(err[1], 2);
    close(err[0]);
    if (o.size_limit >= 0) {
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit = {(rlim_t)o.size_limit, (rlim_t)o.size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (o.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0))
      _exit(125);
    if (!o.wrapper.empty()) {
      // The leak checker of a sanitizer build cannot run under ptrace.
      const char *asan = getenv("ASAN_OPTIONS");
      std::string options = std::string(asan ? asan : "") + (asan ? ":" : "") + "detect_leaks=0";
      setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    alarm(30);
    std::vector<std::string> args = o.wrapper;
    for (const char *a : {programs.huem().c_str(), "import", source.c_str(), "-o", out.c_str()})
      args.push_back(a);
    std::vector<char *> argv;
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(err[1]);
  run_result r;
  r.err = read_all(err[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

std::vector<uint8_t> shipped(const char *name) {
  std::ifstream in(std::string(HUEM_PALETTE_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const std::vector<uint8_t> old_bytes = {'o', 'l', 'd'};

// Every name in `folder` that a save's temporary could have.
std::vector<std::string> temporaries_in(const std::string &folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (auto &e : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    if (name.find("huem") != std::string::npos && name.size() > 4 &&
        name.substr(name.size() - 4) == ".tmp")
      found.push_back(name);
  }
  std::sort(found.begin(), found.end());
  return found;
}

struct stat stat_of(const std::string &path) {
  struct stat st = {};
  stat(path.c_str(), &st);
  return st;
}

// A folder of the test's own, with dusk.pal to import from.
class import_save : public ::testing::Test {
 protected:
  void SetUp() override { dir.write("dusk.pal", shipped("dusk.pal")); }
  run_result import(const std::string &out, const run_options &o = {}) {
    return import_to(dir.root(), "dusk.pal", out, o);
  }
  temp_dir dir;
};

// What a save keeps of the file it replaces.
struct keep_case {
  const char *name;
  bool unprivileged;
  // Makes what the save meets; returns the name to save under.
  std::function<std::string(temp_dir &)> build;
  // Checks what the save left, once it succeeded.
  std::function<void(temp_dir &)> check;
};

void PrintTo(const keep_case &c, std::ostream *os) {
  *os << c.name;
}

std::string file_of_mode(temp_dir &dir, const std::string &name, mode_t mode) {
  dir.write(name, old_bytes);
  chmod(dir.path(name).c_str(), mode);
  return name;
}

const keep_case keep_cases[] = {
    {"mode_0600", false, [](temp_dir &d) { return file_of_mode(d, "out.pal", 0600); },
     [](temp_dir &d) { EXPECT_EQ(stat_of(d.path("out.pal")).st_mode & 07777, 0600u); }},
    {"mode_0640_and_owner", false,
     [](temp_dir &d) {
       file_of_mode(d, "out.pal", 0640);
       EXPECT_EQ(chown(d.path("out.pal").c_str(), nobody, nobody), 0);
       return std::string("out.pal");
     },
     [](temp_dir &d) {
       struct stat st = stat_of(d.path("out.pal"));
       EXPECT_EQ(st.st_mode & 07777, 0640u);
       if (geteuid() == 0) {  // only root may give a file away
         EXPECT_EQ(st.st_uid, nobody);
         EXPECT_EQ(st.st_gid, nobody);
       }
     }},
    // Written in place: a new file would leave the other name with the
    // old bytes.
    {"hard_link", false,
     [](temp_dir &d) {
       d.write("out.pal", old_bytes);
       EXPECT_EQ(link(d.path("out.pal").c_str(), d.path("other.pal").c_str()), 0);
       return std::string("out.pal");
     },
     [](temp_dir &d) {
       EXPECT_EQ(d.read("other.pal"), shipped("dusk.pal"));
       EXPECT_EQ(stat_of(d.path("out.pal")).st_ino, stat_of(d.path("other.pal")).st_ino);
       EXPECT_EQ(stat_of(d.path("out.pal")).st_nlink, 2u);
     }},
    // A file the user may write in a folder they may not: written in
    // place, since nothing can be made beside it.
    {"writable_file_in_read_only_folder", true,
     [](temp_dir &d) {
       mkdir(d.path("ro").c_str(), 0755);
       file_of_mode(d, "ro/out.pal", 0666);
       chmod(d.path("ro").c_str(), 0555);
       return std::string("ro/out.pal");
     },
     [](temp_dir &d) {
       EXPECT_EQ(d.names("ro"), std::vector<std::string>{"out.pal"});
       EXPECT_EQ(d.read("ro/out.pal"), shipped("dusk.pal"));
     }},
    // Leftovers of saves killed before their rename, under the names the
    // old saves took in turn and under names like this one's: none of
    // them blocks a save, and none is touched.
    {"beside_200_leftovers", false,
     [](temp_dir &d) {
       char name[32];
       for (int k = 0; k < 100; ++k) {
         snprintf(name, sizeof name, "huem%02d.tmp", k);
         d.write(name, old_bytes);
         snprintf(name, sizeof name, "huem-%012x.tmp", k * 0x10001);
         d.write(name, old_bytes);
       }
       return std::string("out.pal");
     },
     [](temp_dir &d) { EXPECT_EQ(temporaries_in(d.root()).size(), 200u); }},
};

class import_keeps : public import_save, public ::testing::WithParamInterface<keep_case> {};

TEST_P(import_keeps, what_the_save_replaces) {
  const keep_case &c = GetParam();
  std::string out = c.build(dir);
  std::vector<std::string> temps_before = temporaries_in(dir.root());
  run_options o;
  o.unprivileged = c.unprivileged;
  run_result r = import(out, o);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(dir.read(out), shipped("dusk.pal"));
  EXPECT_EQ(temporaries_in(dir.root()), temps_before);
  c.check(dir);
}

INSTANTIATE_TEST_SUITE_P(table, import_keeps, ::testing::ValuesIn(keep_cases), printed_name());

// What a failed save says, and that it changed nothing.
struct fail_case {
  const char *name;
  const char *words;
  run_options options;
  // Makes what the save meets; returns the name to save under, or "" with
  // *skip saying why the case cannot be tried here.
  std::function<std::string(temp_dir &, std::string *skip)> build;
};

void PrintTo(const fail_case &c, std::ostream *os) {
  *os << c.name;
}

run_options as_nobody() {
  run_options o;
  o.unprivileged = true;
  return o;
}

run_options size_limit(long bytes) {
  run_options o;
  o.size_limit = bytes;
  return o;
}

// A small tmpfs over a folder of `dir`, unmounted with the test's folder.
std::string tmpfs_at(temp_dir &d, const char *name, const char *options, std::string *skip) {
  mkdir(d.path(name).c_str(), 0755);
  if (mount("tmpfs", d.path(name).c_str(), "tmpfs", 0, "size=64k") != 0) {
    *skip = "a tmpfs cannot be mounted here";
    return "";
  }
  d.write(std::string(name) + "/keep.pal", old_bytes);
  if (strcmp(options, "ro") == 0 &&
      mount(nullptr, d.path(name).c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
    *skip = "a tmpfs cannot be made read-only here";
  if (strcmp(options, "full") == 0) {
    std::ofstream fill(d.path(std::string(name) + "/filler"), std::ios::binary);
    std::string block(4096, '\0');
    for (int k = 0; k < 64 && fill.write(block.data(), (std::streamsize)block.size()); ++k) {
    }
  }
  return std::string(name) + "/keep.pal";
}

class unmounts {
 public:
  ~unmounts() {
    for (const std::string &at : at_) umount2(at.c_str(), MNT_DETACH);
  }
  void add(const std::string &at) { at_.push_back(at); }

 private:
  std::vector<std::string> at_;
};

const fail_case fail_cases[] = {
    {"device_full",
     "disk full",
     {},
     [](temp_dir &, std::string *skip) {
       if (access("/dev/full", W_OK) != 0) *skip = "no /dev/full here";
       return std::string("/dev/full");
     }},
    {"tmpfs_full",
     "disk full",
     {},
     [](temp_dir &d, std::string *skip) { return tmpfs_at(d, "small", "full", skip); }},
    {"read_only_disk",
     "disk is read-only",
     {},
     [](temp_dir &d, std::string *skip) { return tmpfs_at(d, "small", "ro", skip); }},
    {"new_file_in_read_only_folder", "permission denied", as_nobody(),
     [](temp_dir &d, std::string *) {
       mkdir(d.path("ro").c_str(), 0555);
       return std::string("ro/new.pal");
     }},
    {"read_only_file", "file is read-only", as_nobody(),
     [](temp_dir &d, std::string *) { return file_of_mode(d, "keep.pal", 0444); }},
    {"no_such_folder",
     "no such folder",
     {},
     [](temp_dir &, std::string *) { return std::string("none/new.pal"); }},
    {"inside_a_file",
     "not a folder",
     {},
     [](temp_dir &d, std::string *) {
       d.write("plain", old_bytes);
       return std::string("plain/new.pal");
     }},
    {"a_folder",
     "name is a folder",
     {},
     [](temp_dir &d, std::string *) {
       mkdir(d.path("sub").c_str(), 0755);
       return std::string("sub");
     }},
    {"a_pipe",
     "name is a pipe",
     {},
     [](temp_dir &d, std::string *) {
       mkfifo(d.path("pipe").c_str(), 0666);
       return std::string("pipe");
     }},
    {"name_too_long",
     "name too long",
     {},
     [](temp_dir &, std::string *) { return std::string(300, 'n'); }},
    {"over_the_size_limit", "file too large", size_limit(100),
     [](temp_dir &d, std::string *) { return file_of_mode(d, "keep.pal", 0644); }},
    // Written in place, the old bytes are not touched before there is
    // room for the new ones.
    {"hard_link_over_the_size_limit", "file too large", size_limit(100),
     [](temp_dir &d, std::string *) {
       d.write("keep.pal", old_bytes);
       EXPECT_EQ(link(d.path("keep.pal").c_str(), d.path("other.pal").c_str()), 0);
       return std::string("keep.pal");
     }},
};

class import_fails : public import_save, public ::testing::WithParamInterface<fail_case> {};

// Every path under `root` with its bytes, at any depth.
std::map<std::string, std::string> contents(const std::string &root) {
  std::map<std::string, std::string> all;
  std::error_code ec;
  for (auto &e : std::filesystem::recursive_directory_iterator(root, ec)) {
    std::string bytes;
    if (e.is_regular_file(ec)) {
      std::ifstream in(e.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    all[e.path().string()] = bytes;
  }
  return all;
}

TEST_P(import_fails, says_why_and_changes_nothing) {
  const fail_case &c = GetParam();
  std::string skip;
  unmounts mounted;
  std::string out = c.build(dir, &skip);
  if (out.find("small/") == 0) mounted.add(dir.path("small"));
  if (!skip.empty()) GTEST_SKIP() << skip;
  auto before = contents(dir.root());
  run_result r = import(out, c.options);
  EXPECT_EQ(r.status, 1);
  std::string said = "huem: " + out + ": not saved: " + c.words + "; any file there is as it was\n";
  EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
  EXPECT_EQ(contents(dir.root()), before);
}

INSTANTIATE_TEST_SUITE_P(table, import_fails, ::testing::ValuesIn(fail_cases), printed_name());

// Eight loops of saves side by side in one folder, each to a file of its
// own: none takes the name another is about to use, and none gives up
// when a name it saw is gone the next moment.
TEST_F(import_save, eight_loops_of_saves_in_one_folder_all_succeed) {
  const int loops = 8, saves = 50;
  std::vector<pid_t> children;
  for (int n = 0; n < loops; ++n) {
    pid_t pid = fork();
    if (pid == 0) {
      int failed = 0;
      std::string out = "out" + std::to_string(n) + ".pal";
      for (int k = 0; k < saves; ++k) failed += import(out).status != 0;
      _exit(failed);
    }
    children.push_back(pid);
  }
  int failed = 0;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    failed += WIFEXITED(status) ? WEXITSTATUS(status) : saves;
  }
  EXPECT_EQ(failed, 0) << failed << " of " << loops * saves << " saves failed";
  for (int n = 0; n < loops; ++n)
    EXPECT_EQ(dir.read("out" + std::to_string(n) + ".pal"), shipped("dusk.pal"));
  EXPECT_TRUE(temporaries_in(dir.root()).empty());
}

// The calls a save makes, as strace saw them.
std::vector<std::string> traced_save(temp_dir &dir, const std::string &out) {
  std::string log = dir.path("trace.log");
  run_options o;
  o.wrapper = {"strace",
               "-f",
               "-qq",
               "-o",
               log,
               "-e",
               "trace=openat,open,fsync,fdatasync,rename,renameat,renameat2"};
  run_result r = import_to(dir.root(), "dusk.pal", out, o);
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream in(log);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) calls.push_back(line);
  unlink(log.c_str());
  return calls;
}

bool strace_works() {
  return system("strace -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

// The new file is on the disk before the rename makes it the file, and
// the folder's new entry after: a crash at any moment leaves one whole
// file under the name. Each save's temporary has a name of its own.
TEST_F(import_save, syncs_the_file_before_the_rename_and_the_folder_after) {
  if (!strace_works()) GTEST_SKIP() << "strace is not installed or may not trace here";
  dir.write("out.pal", old_bytes);
  std::vector<std::string> temps;
  for (int run = 0; run < 2; ++run) {
    std::vector<std::string> calls = traced_save(dir, "out.pal");
    std::smatch m;
    std::string temp, temp_fd, folder_fd;
    int synced_at = -1, renamed_at = -1, folder_synced_at = -1;
    for (int k = 0; k < (int)calls.size(); ++k) {
      const std::string &c = calls[k];
      static const std::regex made(
          R"re(open(?:at)?\(.*"([^"]*huem[^"]*\.tmp)".*O_EXCL.*\) = (\d+))re");
      static const std::regex folder(R"re(open(?:at)?\(.*O_DIRECTORY.*\) = (\d+))re");
      if (std::regex_search(c, m, made)) {
        temp = m[1];
        temp_fd = m[2];
      } else if (!temp_fd.empty() && c.find("fsync(" + temp_fd + ")") != std::string::npos &&
                 renamed_at < 0) {
        synced_at = k;
      } else if (c.find("rename") != std::string::npos && !temp.empty() &&
                 c.find(temp) != std::string::npos) {
        renamed_at = k;
      } else if (renamed_at >= 0 && std::regex_search(c, m, folder)) {
        folder_fd = m[1];
      } else if (!folder_fd.empty() && c.find("fsync(" + folder_fd + ")") != std::string::npos) {
        folder_synced_at = k;
      }
    }
    ASSERT_FALSE(temp.empty()) << "no temporary made with O_EXCL";
    EXPECT_GE(synced_at, 0) << "the new file was not synced before its rename";
    EXPECT_GT(renamed_at, synced_at);
    EXPECT_GT(folder_synced_at, renamed_at) << "the folder was not synced after the rename";
    temps.push_back(temp);
  }
  EXPECT_NE(temps[0], temps[1]) << "two saves took the same temporary name";
  EXPECT_EQ(dir.read("out.pal"), shipped("dusk.pal"));
}

// Written in place, the file is synced too.
TEST_F(import_save, a_save_in_place_syncs_the_file) {
  if (!strace_works()) GTEST_SKIP() << "strace is not installed or may not trace here";
  dir.write("out.pal", old_bytes);
  ASSERT_EQ(link(dir.path("out.pal").c_str(), dir.path("other.pal").c_str()), 0);
  std::vector<std::string> calls = traced_save(dir, "out.pal");
  std::string fd;
  bool synced = false;
  static const std::regex opened(R"re(open(?:at)?\(.*"out\.pal", O_RDWR.*\) = (\d+))re");
  for (const std::string &c : calls) {
    std::smatch m;
    if (std::regex_search(c, m, opened)) fd = m[1];
    if (!fd.empty() && c.find("fsync(" + fd + ")") != std::string::npos) synced = true;
  }
  EXPECT_FALSE(fd.empty()) << "out.pal was not opened to be written in place";
  EXPECT_TRUE(synced);
  EXPECT_EQ(dir.read("other.pal"), shipped("dusk.pal"));
}

}  // namespace
