// `huem export` and `huem import` of every format a scheme file can be
// written in, against `huem LOAD` of a HUEM file: each run a whole process,
// a LOAD just before every verb's run, the median of the pairs' ratios.
// Then the time and peak memory huem-schemes takes over files made to
// hurt its readers (deep, or a megabyte of keys, brackets or lines).
// huem_scheme_bench PALETTE [HUEM] prints, one line a figure, "name: value";
// HUEM is the huem to run (the one built here without it). Give it an
// installed one: a program as the linker wrote it starts measurably slower
// than the same bytes copied into place (the page cache holds the copy in
// larger pieces), and users run copies.
//
// An import writes a new HUEM file at every run (the name is removed
// between runs, untimed), as importing a scheme usually does. Replacing a
// file that exists is timed too, and reported apart: on ext4 the rename
// over it starts the new file's write-out, a cost of the file system's
// safety that no program's start can win back.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/timed_run.h"

namespace {

const int pairs = 31;

// The formats huem writes, as `huem formats` lists them.
std::vector<std::string> written_formats(const std::string &huem) {
  std::vector<std::string> names;
  FILE *list = popen(("'" + huem + "' formats").c_str(), "r");
  if (!list) return names;
  char line[512];
  for (bool heading = true; fgets(line, sizeof line, list); heading = false) {
    char name[64], use[32];
    if (!heading && sscanf(line, "%63s %31s", name, use) == 2 && std::string(use) == "read/write")
      names.push_back(name);
  }
  pclose(list);
  return names;
}

struct verb {
  std::string label;
  std::vector<std::string> args;
  std::string fresh;  // removed before each run: the output is a new file
  std::vector<double> us, ratio;
};

std::string repeat(const std::string &unit, size_t bytes) {
  std::string out;
  while (out.size() + unit.size() <= bytes) out += unit;
  return out;
}

std::string json_keys() {
  std::string out = "{\"black\": \"#000000\", \"brightWhite\": \"#ffffff\"";
  char key[32];
  for (unsigned n = 0; n < 105000; ++n) out += (snprintf(key, sizeof key, ",\"%x\":1", n), key);
  return out + "}";
}

// The helper beside huem, or where an installed tree keeps it.
std::string helper_of(const std::string &huem) {
  std::string dir = huem.substr(0, huem.rfind('/'));
  std::string beside = dir + "/huem-schemes";
  if (access(beside.c_str(), X_OK) == 0) return beside;
  return dir.substr(0, dir.rfind('/')) + "/libexec/huem/huem-schemes";
}

// Each file on the helper's standard input, as huem hands it one: the
// median wall time of a few runs and the peak memory.
bool hostile_figures(const std::string &huem, const std::string &work, FILE *null) {
  const size_t mib = 1 << 20;
  const std::pair<const char *, std::string> files[] = {
      {"toml_dotted_260000", "[colors.normal]\n" + repeat("a.", 519998) + "a = 1\n"},
      {"json_keys_105000", json_keys()},
      {"json_objects_1mib",
       "{\"black\":1,\"brightWhite\":1,\"x\":[" + repeat("{},", mib - 40) + "{}]}"},
      {"yaml_brackets_1mib", "base0F: 1\nx: " + repeat("[", mib - 20)},
      {"yaml_lines_1mib", "base0F: 1\n" + repeat("\n", mib - 20)},
  };
  std::string helper = helper_of(huem), path = work + "/hostile";
  int saved = dup(0);
  for (const auto &[name, text] : files) {
    FILE *f = fopen(path.c_str(), "w");
    if (!f || fwrite(text.data(), 1, text.size(), f) != text.size() || fclose(f) != 0) return false;
    int fd = open(path.c_str(), O_RDONLY);
    dup2(fd, 0);
    std::vector<double> ms;
    long rss = 0;
    for (int k = 0; k < 3; ++k) {
      lseek(0, 0, SEEK_SET);
      int64_t t =
          timed_run({helper, "--seam", "import", "", "hostile"}, fileno(null), fileno(null), &rss);
      if (t < 0) return false;
      ms.push_back((double)t / 1e6);
    }
    close(fd);
    printf("hostile_%s_ms: %.0f\n", name, median(ms));
    printf("hostile_%s_max_rss_kib: %ld\n", name, rss);
  }
  dup2(saved, 0);
  close(saved);
  unlink(path.c_str());
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 3) {
    fprintf(stderr, "usage: huem_scheme_bench PALETTE [HUEM]\n");
    return 2;
  }
  const std::string palette = argv[1], huem = argc == 3 ? argv[2] : HUEM_BINARY;
  char folder[] = "/tmp/huem-scheme-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    perror("huem_scheme_bench");
    return 1;
  }
  const std::string work = folder;
  FILE *null = fopen("/dev/null", "w");
  std::vector<std::string> formats = written_formats(huem);
  std::vector<verb> verbs;
  for (const std::string &f : formats) {
    std::string in = work + "/palette." + f, out = work + "/new.pal";
    FILE *file = fopen(in.c_str(), "w");
    if (!file || timed_run({huem, "export", f, palette}, fileno(file), fileno(file)) < 0) {
      fprintf(stderr, "huem_scheme_bench: huem export %s failed\n", f.c_str());
      return 1;
    }
    fclose(file);
    verbs.push_back({"export_" + f, {huem, "export", f, palette}, "", {}, {}});
    verbs.push_back({"import_" + f, {huem, "import", in, "-o", out}, out, {}, {}});
  }
  if (verbs.empty()) {
    fprintf(stderr, "huem_scheme_bench: huem formats listed none\n");
    return 1;
  }
  std::string replaced = work + "/replaced.pal";
  verbs.push_back({"import_replacing",
                   {huem, "import", work + "/palette." + formats[0], "-o", replaced},
                   "",
                   {},
                   {}});

  const std::vector<std::string> load = {huem, "LOAD", palette};
  std::vector<double> load_us;
  // One of each first, not counted: the files are in the cache after it.
  timed_run(load, fileno(null), fileno(null));
  for (verb &v : verbs) timed_run(v.args, fileno(null), fileno(null));
  for (int k = 0; k < pairs; ++k) {
    for (verb &v : verbs) {
      if (!v.fresh.empty()) unlink(v.fresh.c_str());
      int64_t a = timed_run(load, fileno(null), fileno(null)),
              b = timed_run(v.args, fileno(null), fileno(null));
      if (a < 0 || b < 0) {
        fprintf(stderr, "huem_scheme_bench: a run of %s failed\n", v.label.c_str());
        return 1;
      }
      load_us.push_back((double)a / 1e3);
      v.us.push_back((double)b / 1e3);
      v.ratio.push_back((double)b / (double)a);
    }
  }
  double worst = 0, worst_us = 0;
  for (const verb &v : verbs) {
    double r = median(v.ratio), us = median(v.us);
    printf("scheme_%s_vs_load: %.2f\n", v.label.c_str(), r);
    if (v.label == "import_replacing") {
      printf("scheme_import_replacing_us_per_run: %.0f\n", us);
      continue;
    }
    worst = std::max(worst, r);
    worst_us = std::max(worst_us, us);
  }
  printf("scheme_pairs: %d\n", pairs);
  printf("scheme_worst_vs_load: %.2f\n", worst);
  printf("scheme_worst_us_per_run: %.0f\n", worst_us);
  printf("load_us_per_run: %.0f\n", median(load_us));
  if (!hostile_figures(huem, work, null)) {
    fprintf(stderr, "huem_scheme_bench: huem-schemes failed on a hostile file\n");
    return 1;
  }
  for (const std::string &f : formats) unlink((work + "/palette." + f).c_str());
  unlink((work + "/new.pal").c_str());
  unlink(replaced.c_str());
  rmdir(folder);
  return 0;
}
