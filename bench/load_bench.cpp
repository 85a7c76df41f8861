// `huem LOAD file` against a shell's printf of the same bytes: each run
// as a whole process, the two in turn, the median of the pairs' ratios.
// huem_load_bench PALETTE prints, one line a figure, "name: value".
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const int pairs = 61;

int64_t now_ns() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

// One run with its output into `out_fd`: wall time in ns, or -1.
int64_t run(const std::vector<std::string> &args, int out_fd, long *max_rss_kib) {
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  int64_t start = now_ns();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(out_fd, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage = {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  int64_t took = now_ns() - start;
  if (max_rss_kib) *max_rss_kib = std::max(*max_rss_kib, usage.ru_maxrss);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

std::string read_all(FILE *f) {
  std::string text;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  return text;
}

// The bytes as a printf format: octal escapes for all but plain letters.
std::string printf_format(const std::string &bytes) {
  std::string f;
  for (unsigned char c : bytes) {
    if (c < 32 || c > 126 || c == '%' || c == '\\' || c == '\'') {
      char esc[8];
      snprintf(esc, sizeof esc, "\\%03o", c);
      f += esc;
    } else {
      f += (char)c;
    }
  }
  return f;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: huem_load_bench PALETTE\n");
    return 2;
  }
  std::vector<std::string> huem = {HUEM_BINARY, "LOAD", argv[1]};
  FILE *out = tmpfile();
  if (!out || run(huem, fileno(out), nullptr) < 0) {
    fprintf(stderr, "huem_load_bench: huem LOAD failed\n");
    return 1;
  }
  rewind(out);
  std::string bytes = read_all(out);
  fclose(out);
  std::vector<std::string> shell = {"/bin/dash", "-c", "printf '" + printf_format(bytes) + "'"};

  FILE *null = fopen("/dev/null", "w");
  long rss = 0;
  std::vector<double> huem_ms, shell_ms, ratio;
  // One of each first, not counted: the files are in the cache after it.
  run(huem, fileno(null), nullptr);
  run(shell, fileno(null), nullptr);
  for (int k = 0; k < pairs; ++k) {
    int64_t a = run(huem, fileno(null), &rss), b = run(shell, fileno(null), nullptr);
    if (a < 0 || b < 0) {
      fprintf(stderr, "huem_load_bench: a run failed\n");
      return 1;
    }
    huem_ms.push_back((double)a / 1e6);
    shell_ms.push_back((double)b / 1e6);
    ratio.push_back((double)a / (double)b);
  }
  printf("load_bytes: %zu\n", bytes.size());
  printf("load_pairs: %d\n", pairs);
  printf("load_huem_ms: %.3f\n", median(huem_ms));
  printf("load_printf_ms: %.3f\n", median(shell_ms));
  printf("load_huem_per_printf: %.2f\n", median(ratio));
  printf("load_max_rss_kib: %ld\n", rss);
  return 0;
}
