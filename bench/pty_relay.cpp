// What a drag would cost a program that did no work at all: it reads the
// same input from the terminal and writes the same output back, as HUEM
// did. pty_relay OUTPUT STEPS writes OUTPUT's first part at once, then
// for each line of STEPS, "input_total output_total", waits until that
// much input has come and writes OUTPUT up to output_total.
#include <stdio.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

int main(int argc, char **argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: pty_relay OUTPUT STEPS\n");
    return 2;
  }
  std::string output;
  FILE *f = fopen(argv[1], "rb");
  if (!f) return 1;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) output.append(buf, n);
  fclose(f);
  std::vector<std::pair<long, long>> steps;
  FILE *s = fopen(argv[2], "r");
  if (!s) return 1;
  long start = 0;
  if (fscanf(s, "%ld", &start) != 1) return 1;
  for (long in, out; fscanf(s, "%ld %ld", &in, &out) == 2;) steps.push_back({in, out});
  fclose(s);

  // Raw, as the editor sets the terminal: bytes through unchanged.
  struct termios raw;
  if (tcgetattr(0, &raw) != 0) return 1;
  cfmakeraw(&raw);
  if (tcsetattr(0, TCSANOW, &raw) != 0) return 1;

  long written = 0, read_total = 0;
  auto write_to = [&](long end) {
    while (written < end) {
      ssize_t n = write(1, output.data() + written, (size_t)(end - written));
      if (n <= 0) return false;
      written += n;
    }
    return true;
  };
  if (!write_to(start)) return 1;
  for (const auto &[in, out] : steps) {
    while (read_total < in) {
      ssize_t n = read(0, buf, sizeof buf);
      if (n <= 0) return 1;
      read_total += n;
    }
    if (!write_to(out)) return 1;
  }
  // Then until the terminal goes, as the editor waits for Alt-Q.
  while (read(0, buf, sizeof buf) > 0) {
  }
  return 0;
}
