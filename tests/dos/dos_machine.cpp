/*
 * Runs DOS programs under DOSBox and gathers what they leave behind. A script is built by chained
 * calls that fill one control record; running it writes that record to the emulated C: drive,
 * starts RUNNER there and reads the report, streams and optional memory dump back from the same
 * folder. The folder outlives a run, so later runs on one machine see files from earlier ones. The
 * availability checks return a reason as text, or nothing when all is well, and build on one
 * another from programs to emulator to its processor type.
 */
#include "dos/dos_machine.h"

#include <elf.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

extern char **environ;

namespace {

#ifdef HUEM_DOS_DIR
const std::string programs = HUEM_DOS_DIR;
const std::string dosbox = HUEM_DOSBOX;
#else
const std::string programs;
const std::string dosbox;
#endif

// Each of these must be readable or the DOS tests are skipped, and each is copied onto every new
// C: drive.
const char *const program_files[] = {"HUEM.COM",   "RUNNER.COM", "COLOURS.COM",
                                     "MOUSE0.COM", "CHECKS.COM", "SEAM.COM"};

bool readable(const std::string &path) {
  return !path.empty() && access(path.c_str(), R_OK) == 0;
}

// A file that cannot be opened gives no bytes, just as an empty one does; callers that must tell
// them apart check the size or ask has().
std::vector<uint8_t> read_bytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string read_text(const std::string &path) {
  std::vector<uint8_t> bytes = read_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Sound, joystick, serial ports and the memory managers are off; only the
// display, keyboard, mouse and disk are left for the programs to meet.
std::string config(const std::string &machine) {
  return "[sdl]\nfullscreen=false\noutput=surface\n"
         "[dosbox]\nmachine=" +
         machine +
         "\nmemsize=4\n"
         "[cpu]\ncore=normal\ncycles=max\n"
         "[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
         "[sblaster]\nsbtype=none\n[gus]\ngus=false\n"
         "[joystick]\njoysticktype=none\n"
         "[serial]\nserial1=disabled\nserial2=disabled\n"
         "[dos]\nxms=false\nems=false\numb=false\n";
}

}  // namespace

std::string dos_build_missing() {
  if (programs.empty()) return "the DOS build is off: no g++ -m16, ld and objcopy that make a .COM";
  for (const char *p : program_files)
    if (!readable(dos_program_path(p))) return "the DOS build has not made " + std::string(p);
  return "";
}

std::string dos_program_path(const std::string &name) {
  return programs + "/" + name;
}

std::string dos_machine_missing() {
  std::string why = dos_build_missing();
  if (!why.empty()) return why;
  if (!readable(dosbox) || access(dosbox.c_str(), X_OK) != 0)
    return "no dosbox to run the DOS build in (scripts/setup installs it)";
  return "";
}

std::string dos_exact_fpu_missing() {
  std::string why = dos_machine_missing();
  if (!why.empty()) return why;
  std::vector<uint8_t> head = read_bytes(dosbox);
  // The length is tested first, so the identification bytes are there to be read.
  if (head.size() < EI_NIDENT || memcmp(head.data(), ELFMAG, SELFMAG) != 0 ||
      head[EI_CLASS] != ELFCLASS32)
    return dosbox + " is not the 32-bit x86 build, whose x87 is the real one (dosbox:i386)";
  return "";
}

// The record starts zeroed and the copies stop one byte short, so both strings stay terminated;
// longer ones are cut.
dos_script::dos_script(const char *program, const char *tail, run_mouse mouse) {
  control.mouse = mouse;
  strncpy(control.program, program, sizeof control.program - 1);
  strncpy(control.tail, tail, sizeof control.tail - 1);
}

dos_script &dos_script::type(std::initializer_list<uint16_t> keys) {
  // Keys past the record's capacity are dropped without a word.
  for (uint16_t k : keys)
    if (control.key_count < run_max_keys) control.keys[control.key_count++] = k;
  return *this;
}

dos_script &dos_script::mouse_at(uint16_t poll, uint16_t col, uint16_t row, uint16_t buttons) {
  // Steps are kept in the order of the calls, not sorted by poll, and those past run_max_steps are
  // dropped silently; the other step methods do the same.
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_mouse, col, row, buttons, 0};
  return *this;
}

dos_script &dos_script::click_at(uint16_t poll, uint16_t col, uint16_t row, uint16_t buttons) {
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_click, col, row, buttons, 0};
  return *this;
}

dos_script &dos_script::wheel_at(uint16_t poll, uint16_t col, uint16_t row, int16_t notches) {
  // A negative turn travels as its 16-bit two's complement: -1 is stored as 65535.
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_wheel, col, row, 0, (uint16_t)notches};
  return *this;
}

dos_script &dos_script::key_at(uint16_t poll, uint16_t key) {
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_key, 0, 0, 0, key};
  return *this;
}

dos_script &dos_script::type_at(uint16_t poll, const std::string &text) {
  // Each character takes a step and a poll of its own: "OUT.PAL" from poll 2 fills polls 2 to 8,
  // so Enter can follow at 9.
  for (char c : text) key_at(poll++, dos_key_char(c));
  return *this;
}

dos_script &dos_script::snapshot_at(uint16_t poll) {
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_snapshot, 0, 0, 0, 0};
  return *this;
}

dos_script &dos_script::leave_free_kib(uint16_t kib) {
  // A paragraph is 16 bytes, so 37 KiB becomes 2368 of them. From 1024 KiB up the result no longer
  // fits 16 bits and wraps.
  control.free_paragraphs = (uint16_t)(kib * 64);
  return *this;
}

dos_script &dos_script::errors_on_screen() {
  control.console_errors = 1;
  return *this;
}

dos_script &dos_script::in_video_mode(uint16_t mode) {
  control.video_mode = mode;
  return *this;
}

dos_script &dos_script::dump_memory() {
  control.dump_memory = 1;
  return *this;
}

dos_script &dos_script::break_at(uint16_t poll) {
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_break, 0, 0, 0, 0};
  return *this;
}

dos_script &dos_script::critical_error_at(uint16_t poll) {
  if (control.step_count < run_max_steps)
    control.steps[control.step_count++] = {poll, run_step_critical, 0, 0, 0, 0};
  return *this;
}

dos_script &dos_script::after_command(const std::string &line) {
  first_command = line;
  return *this;
}

// The folder for C: has to exist before the programs are put in it. A test fixture may construct
// this before its skip check has run, so a missing program is no error here and merely becomes an
// empty file.
dos_machine::dos_machine(const std::string &machine) : machine_(machine) {
  mkdir(dir_.path("c").c_str(), 0777);
  std::ofstream(dir_.path("dosbox.conf")) << config(machine_);
  for (const char *p : program_files) put(p, read_bytes(dos_program_path(p)));
}

std::string dos_machine::host_path(const std::string &name) const {
  return dir_.path("c/" + name);
}

void dos_machine::put(const std::string &name, const std::vector<uint8_t> &bytes) const {
  dir_.write("c/" + name, bytes);
}

std::vector<uint8_t> dos_machine::get(const std::string &name) const {
  return read_bytes(host_path(name));
}

bool dos_machine::has(const std::string &name) const {
  return dir_.exists("c/" + name);
}

// DOSBox always ends with status 0, and a program that never ends keeps it
// running: so a time limit, and the log to say what happened.
std::string dos_machine::command(const std::string &line, int seconds) const {
  return commands({line}, seconds);
}

std::string dos_machine::commands(const std::vector<std::string> &lines, int seconds) const {
  // These strings are named because argv keeps bare pointers into them, which must hold until the
  // spawn.
  std::string limit = std::to_string(seconds), conf = dir_.path("dosbox.conf"),
              mount = "mount c " + dir_.path("c"), log = dir_.path("dosbox.log");
  std::vector<const char *> argv = {"timeout",      "-s",    "KILL",       limit.c_str(),
                                    dosbox.c_str(), "-conf", conf.c_str(), "-c",
                                    mount.c_str(),  "-c",    "c:"};
  for (const std::string &line : lines) {
    argv.push_back("-c");
    argv.push_back(line.c_str());
  }
  argv.push_back("-c");
  argv.push_back("exit");
  argv.push_back(nullptr);
  std::string line = lines.empty() ? "" : lines.back();
  std::vector<std::string> env_text = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                       "HOME=" + dir_.root()};
  // The pointers lead into env_text, which must not grow or move from here on.
  std::vector<char *> env;
  for (std::string &e : env_text) env.push_back(e.data());
  // The caller's own SDL_ and HOME settings are left out, so they cannot compete with the ones set
  // above.
  for (char **e = environ; *e; ++e)
    if (strncmp(*e, "SDL_", 4) != 0 && strncmp(*e, "HOME=", 5) != 0) env.push_back(*e);
  env.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // This comes after the log is opened on 1; the other way round, errors would go to the test's
  // own output.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid;
  int failed =
      posix_spawnp(&pid, "timeout", &files, nullptr, const_cast<char **>(argv.data()), env.data());
  posix_spawn_file_actions_destroy(&files);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (failed) return "cannot start timeout: " + std::string(strerror(failed));
  int status = 0;
  waitpid(pid, &status, 0);
  // A run killed at the limit fails this test, as does a timeout that could not start DOSBox.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  return "DOSBox did not end within " + limit + " s running \"" + line + "\":\n" + read_text(log);
}

dos_run dos_machine::run(const dos_script &script) const {
  const run_control &c = script.control;
  // Without this, a run that died early would pass off the previous run's report and output as its
  // own.
  for (const char *stale : {RUN_REPORT_FILE, RUN_STDOUT_FILE, RUN_STDERR_FILE, RUN_MEMORY_FILE})
    unlink(host_path(stale).c_str());
  put(RUN_CONTROL_FILE, std::vector<uint8_t>((const uint8_t *)&c, (const uint8_t *)&c + sizeof c));
  dos_run result;
  std::vector<std::string> lines;
  if (!script.first_command.empty()) lines.push_back(script.first_command);
  lines.push_back("RUNNER");
  // The 60 seconds cover the whole session, the first command included.
  result.log = commands(lines, 60);
  std::vector<uint8_t> report = get(RUN_REPORT_FILE);
  // A missing, cut short or foreign report fails the size or the mark, and the result's report
  // then stays all zeros.
  result.reported = report.size() == sizeof result.report && memcmp(report.data(), "HRUN", 4) == 0;
  if (result.reported) memcpy(&result.report, report.data(), sizeof result.report);
  result.out = read_text(host_path(RUN_STDOUT_FILE));
  result.err = read_text(host_path(RUN_STDERR_FILE));
  if (c.dump_memory) result.memory = get(RUN_MEMORY_FILE);
  return result;
}

uint16_t dos_key_char(char c) {
  // Going through uint8_t keeps the high byte zero: where char is signed, E9h would otherwise
  // widen to FFE9h.
  return (uint16_t)(uint8_t)c;
}
