// The palette-file loader on the emulated PC, through real files. Byte 0 of
// an input says where the file lies, the rest is the file itself:
//   0  under the name as typed
//   1  only under the name with ".pal" appended, so the retry finds it
//   2  nowhere: neither name opens
//   3  under the name with ".pal", beside a named pipe under the name as
//      typed, which the load must neither open nor wait on
// Each run checks the result against what the bytes call for, and that the
// tables follow from it: a refused file changes nothing, an accepted one
// puts exactly its 768 levels into work_dac and the DAC. Bytes without the
// signature may be another program's scheme, which the machine reads: then
// only the entries the attributes show may change.
#include <fcntl.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "pc/emulated/emulated_pc.h"

namespace {

const size_t signature_size = sizeof pal_signature;
const size_t file_size = signature_size + dac_bytes;

// Paths are made once, at the start, so that the clean-up can run in a
// signal handler too.
const int path_size = 4096;

struct placement {
  const char *typed;  // the name given to the load
  const char *file;   // where the input's bytes go, or null
  char typed_path[path_size];
  char file_path[path_size];
};

placement placements[] = {
    {"as-typed", "as-typed", {}, {}},
    {"by-retry", "by-retry.pal", {}, {}},
    {"nowhere", nullptr, {}, {}},
    {"pipe", "pipe.pal", {}, {}},
};

char folder[path_size];
char pipe_path[path_size];

void remove_folder() {
  for (const placement &p : placements)
    if (p.file) unlink(p.file_path);
  unlink(pipe_path);
  rmdir(folder);
}

// An input that breaks a rule is kept by libFuzzer; our folder is not.
void require(bool holds, const char *what) {
  if (holds) return;
  fprintf(stderr, "palette_file fuzzer: %s\n", what);
  remove_folder();
  abort();
}

void write_file(const char *path, const uint8_t *bytes, size_t size) {
  int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  require(fd >= 0, "cannot write the input file");
  require(write(fd, bytes, size) == (ssize_t)size, "short write of the input file");
  close(fd);
}

// What the format makes of these bytes, decided apart from the loader.
uint16_t expected_result(const uint8_t *bytes, size_t size) {
  if (size < signature_size || memcmp(bytes, pal_signature, signature_size) != 0)
    return load_not_palette;
  if (size < file_size) return load_read_error;
  for (size_t k = signature_size; k < file_size; ++k)
    if (bytes[k] > max_level) return load_not_palette;
  return load_ok;
}

// Set before each run, so that a load that must change nothing shows when
// it does.
void fill_before(uint8_t *before) {
  for (int k = 0; k < dac_bytes; ++k) before[k] = (uint8_t)((k * 7 + 3) % 64);
}

// A load that waits on the pipe is a hang, but libFuzzer's own timeout
// alarm would break the wait and let the load go on to the retry name as
// if nothing were wrong; so the wait is timed here, on a signal of ours.
timer_t watchdog;
const int watchdog_signal = SIGRTMIN + 1;
const time_t watchdog_seconds = 3;

void on_watchdog(int) {
  const char why[] = "palette_file fuzzer: the load waited for more than 3 seconds\n";
  if (write(2, why, sizeof why - 1) < 0) _exit(1);
  remove_folder();
  abort();
}

void start_watchdog() {
  struct sigaction act = {};
  act.sa_handler = on_watchdog;
  sigaction(watchdog_signal, &act, nullptr);
  struct sigevent ev = {};
  ev.sigev_notify = SIGEV_SIGNAL;
  ev.sigev_signo = watchdog_signal;
  require(timer_create(CLOCK_MONOTONIC, &ev, &watchdog) == 0, "cannot make the watchdog timer");
}

void arm_watchdog(time_t seconds) {
  struct itimerspec when = {};
  when.it_value.tv_sec = seconds;
  timer_settime(watchdog, 0, &when, nullptr);
}

unsigned video_bios_calls(const emu::machine &pc) {
  unsigned n = 0;
  for (const emu::call_record &c : pc.calls())
    if (c.number == 0x10) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  const char *tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/huem-fuzz-XXXXXX";
  require(pattern.size() < 1000 && mkdtemp(pattern.data()) != nullptr,
          "cannot make a folder for the input files");
  snprintf(folder, sizeof folder, "%s", pattern.c_str());
  for (placement &p : placements) {
    snprintf(p.typed_path, path_size, "%s/%s", folder, p.typed);
    if (p.file) snprintf(p.file_path, path_size, "%s/%s", folder, p.file);
  }
  snprintf(pipe_path, sizeof pipe_path, "%s/pipe", folder);
  require(mkfifo(pipe_path, 0644) == 0, "cannot make the named pipe");
  atexit(remove_folder);
  start_watchdog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) return 0;
  const placement &where = placements[data[0] % 4];
  const uint8_t *bytes = data + 1;
  size_t n = size - 1;
  if (where.file) write_file(where.file_path, bytes, n);

  emu::machine &pc = emu::the_pc();
  pc.reset();
  uint8_t before[dac_bytes];
  fill_before(before);
  memcpy(work_dac, before, dac_bytes);
  for (int e = 0; e < dac_entries; ++e)
    pc.set_dac(e, before[3 * e], before[3 * e + 1], before[3 * e + 2]);
  pc.set_call_log(true);

  arm_watchdog(watchdog_seconds);
  uint16_t result = load_palette_file(where.typed_path);
  arm_watchdog(0);

  uint16_t expected = where.file ? expected_result(bytes, n) : load_cannot_open;
  bool scheme = expected == load_not_palette && where.file &&
                (n < signature_size || memcmp(bytes, pal_signature, signature_size) != 0);
  if (scheme && result == load_ok) {
    bool shown[dac_entries] = {};
    for (int a = 0; a < 16; ++a) shown[pc.palette_registers()[a]] = true;
    for (int k = 0; k < dac_bytes; ++k) {
      if (!shown[k / 3]) require(work_dac[k] == before[k], "a scheme changed an unshown entry");
      require(work_dac[k] <= max_level, "a level above 63");
    }
    require(memcmp(pc.dac(), work_dac, dac_bytes) == 0, "the DAC does not hold work_dac");
    require(video_bios_calls(pc) == 1, "the DAC was not written in one block");
    pc.set_call_log(false);
    return 0;
  }
  if (scheme && result == load_bad_scheme) expected = load_bad_scheme;
  require(result == expected, "the result is not what the file's bytes call for");
  if (result == load_ok) {
    require(memcmp(work_dac, bytes + signature_size, dac_bytes) == 0,
            "work_dac does not hold bytes 9-776");
    require(memcmp(pc.dac(), bytes + signature_size, dac_bytes) == 0,
            "the DAC does not hold bytes 9-776");
    for (int k = 0; k < dac_bytes; ++k) require(work_dac[k] <= max_level, "a level above 63");
    require(video_bios_calls(pc) == 1, "the DAC was not written in one block");
  } else {
    require(memcmp(work_dac, before, dac_bytes) == 0, "a refused file changed work_dac");
    require(memcmp(pc.dac(), before, dac_bytes) == 0, "a refused file changed the DAC");
    require(video_bios_calls(pc) == 0, "a refused file reached the video BIOS");
  }
  pc.set_call_log(false);
  return 0;
}
