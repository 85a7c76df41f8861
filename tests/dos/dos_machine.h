// A DOS machine for the tests: DOSBox, headless, with a fresh C: drive that
// holds the DOS build's programs. A run hands RUNNER.COM its control file
// and brings back its report and the program's output streams.
#ifndef HUEM_TESTS_DOS_DOS_MACHINE_H
#define HUEM_TESTS_DOS_DOS_MACHINE_H

#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "support/temp_dir.h"
#include "tests/dos/testbed/run_control.h"

// Why the DOS build's programs are not there, or "".
std::string dos_build_missing();
// Where the DOS build put a program.
std::string dos_program_path(const std::string &name);
// Why the DOS tests cannot run here, or "" when they can.
std::string dos_machine_missing();
// The same for tests that need the x87's own precision, which only a
// 32-bit x86 DOSBox gives (a 64-bit one emulates it with doubles).
std::string dos_exact_fpu_missing();

#define SKIP_WITHOUT_DOS()                   \
  do {                                       \
    std::string why = dos_machine_missing(); \
    if (!why.empty()) GTEST_SKIP() << why;   \
  } while (0)

struct dos_run {
  bool reported = false;  // RUNNER.COM wrote its report
  std::string log;        // DOSBox's own output, to tell why not
  run_report report = {};
  std::string out, err;         // the program's standard output and error streams
  std::vector<uint8_t> memory;  // the program's segment, when the script asked for it
};

// What a program is run with: the mouse, keys typed ahead, mouse steps.
struct dos_script {
  run_control control = {};
  dos_script(const char *program, const char *tail, run_mouse mouse);
  dos_script &type(std::initializer_list<uint16_t> keys);
  dos_script &mouse_at(uint16_t poll, uint16_t col, uint16_t row, uint16_t buttons);
  // The buttons pressed and released at (col, row) before that poll,
  // faster than the program polls.
  dos_script &click_at(uint16_t poll, uint16_t col, uint16_t row, uint16_t buttons);
  // The mouse to (col, row), its buttons up, and its wheel turned there,
  // toward the user positive, before that poll.
  dos_script &wheel_at(uint16_t poll, uint16_t col, uint16_t row, int16_t notches);
  dos_script &key_at(uint16_t poll, uint16_t key);
  // One character at each poll from `poll` on.
  dos_script &type_at(uint16_t poll, const std::string &text);
  dos_script &snapshot_at(uint16_t poll);
  // About this much memory left for the program, the rest taken first.
  dos_script &leave_free_kib(uint16_t kib);
  // The error stream on the screen, from the start of row 18.
  dos_script &errors_on_screen();
  dos_script &in_video_mode(uint16_t mode);
  // The program's segment as it ended, into dos_run::memory (needs the
  // scripted mouse, which learns where the program lies).
  dos_script &dump_memory();
  dos_script &break_at(uint16_t poll);
  dos_script &critical_error_at(uint16_t poll);
  // A DOS command line run first, in the same machine (a resident driver).
  dos_script &after_command(const std::string &line);
  std::string first_command;
};

class dos_machine {
 public:
  // `machine` as DOSBox names it: "svga_s3", "vgaonly", "ega".
  explicit dos_machine(const std::string &machine = "svga_s3");

  // A file on C:, by its DOS name in capitals.
  void put(const std::string &name, const std::vector<uint8_t> &bytes) const;
  std::vector<uint8_t> get(const std::string &name) const;
  bool has(const std::string &name) const;
  std::string host_path(const std::string &name) const;

  // RUNNER.COM with the script.
  dos_run run(const dos_script &script) const;
  // One DOS command line; the DOSBox log, "" when DOSBox ended in time.
  std::string command(const std::string &line, int seconds) const;
  // Several, one after another.
  std::string commands(const std::vector<std::string> &lines, int seconds) const;

 private:
  temp_dir dir_;
  std::string machine_;
};

// Key words as the BIOS gives them (keys:: names the rest); a typed
// character comes without its scan code.
uint16_t dos_key_char(char c);

#endif
