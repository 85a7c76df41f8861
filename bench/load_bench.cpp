// `huem LOAD file` against a shell's printf of the same bytes: each run
// as a whole process, the two in turn, the median of the pairs' ratios.
// huem_load_bench PALETTE prints, one line a figure, "name: value".
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/timed_run.h"

namespace {

const int pairs = 61;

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

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: huem_load_bench PALETTE\n");
    return 2;
  }
  std::vector<std::string> huem = {HUEM_BINARY, "LOAD", argv[1]};
  FILE *out = tmpfile();
  if (!out || timed_run(huem, fileno(out), -1, nullptr) < 0) {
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
  timed_run(huem, fileno(null), -1, nullptr);
  timed_run(shell, fileno(null), -1, nullptr);
  for (int k = 0; k < pairs; ++k) {
    int64_t a = timed_run(huem, fileno(null), -1, &rss),
            b = timed_run(shell, fileno(null), -1, nullptr);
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
