/*
 * Looks for an executable helper in a short list of folders and runs it in one of two ways. The
 * first spawns a child, gathers its standard output through a pipe until end of file, the size
 * limit or the deadline, then reaps the child and sums up the outcome as a scheme_run. The second
 * replaces this process with the helper, so control comes back only when that fails. Both search
 * the folders anew on each call, and nothing is remembered between calls.
 */
#include "host/schemes/relay/scheme_program.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include "host/schemes/common/scheme_protocol.h"
#include "pc/terminal/session/own_folder.h"
#include "pc/terminal/session/terminal_input.h"
#include "pc/terminal/session/terminal_signals.h"
#include "pc/terminal/session/user_messages.h"

#ifndef HUEM_SCHEME_PROGRAM_DIR
#define HUEM_SCHEME_PROGRAM_DIR "/usr/local/libexec/huem"
#endif

extern char **environ;

namespace term {

namespace {

// A scheme file is at most 1 MiB and read in milliseconds: a helper that
// takes longer than this is stuck.
const int answer_ms = scheme_answer_seconds * 1000;
// More than any file it writes.
const size_t max_answer = (2u << 20);

std::vector<std::string> places() {
  std::vector<std::string> folders;
  std::string own = own_folder();
  if (!own.empty()) {
    folders.push_back(own);
    // An installed tree moved as a whole: bin/ beside libexec/huem/.
    size_t slash = own.rfind('/');
    // With `own` as "/opt/huem/bin" the slash is at 9, and this adds "/opt/huem/libexec/huem".
    if (slash != std::string::npos) folders.push_back(own.substr(0, slash) + "/libexec/huem");
  }
  // An `own` of "/usr/local/bin" has already given the default folder as the last entry; the test
  // keeps it from being listed twice.
  if (folders.empty() || folders.back() != HUEM_SCHEME_PROGRAM_DIR)
    folders.push_back(HUEM_SCHEME_PROGRAM_DIR);
  return folders;
}

bool is_program(const std::string &path) {
  return access(path.c_str(), X_OK) == 0;
}

void say_missing(const char *verb) {
  tell_linef(stderr,
             "huem: %s needs the program %s, which is not installed where huem looks for it "
             "(%s); reinstall huem",
             verb, scheme_protocol::program_name, scheme_program_places().c_str());
}

}  // namespace

std::string scheme_program() {
  for (const std::string &folder : places()) {
    std::string path = folder + "/" + scheme_protocol::program_name;
    if (is_program(path)) return path;
  }
  return std::string();
}

std::string scheme_program_places() {
  std::string out;
  for (const std::string &folder : places()) out += (out.empty() ? "" : ", ") + folder + "/";
  return out;
}

scheme_run run_scheme_program(const std::vector<std::string> &args, int input,
                              std::string *answer) {
  answer->clear();
  std::string path = scheme_program();
  if (path.empty()) return scheme_run::missing;
  std::vector<char *> argv = {path.data()};
  // argv wants writable char pointers and `args` is const. The copies must live until the spawn
  // and not be resized once their pointers are taken.
  std::vector<std::string> copies = args;
  for (std::string &a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // Both ends close themselves at exec; the duplicate made on descriptor 1 below does not carry
  // the flag, so the child keeps only that one.
  if (pipe2(out, O_CLOEXEC) != 0) return scheme_run::failed;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0)
    posix_spawn_file_actions_adddup2(&actions, input, 0);
  else
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // The terminal and whatever else huem holds open are none of its business.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // What the editor ignores, it ignores for itself.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, unlike a caught one, so these have to be set back
  // to their defaults by name.
  add_ignored_signals(&defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid;
  int spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Must come before the reading: while this process holds a write end too, the pipe never reports
  // end of file.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return scheme_run::failed;
  }
  bool whole = false, too_long = false;
  // One deadline for the whole answer: each poll gets only the time that is left, so a helper that
  // trickles bytes gains nothing by it.
  int64_t end = monotonic_ms() + answer_ms;
  for (int64_t now = monotonic_ms(); now < end && !whole; now = monotonic_ms()) {
    struct pollfd p = {out[0], POLLIN, 0};
    int ready = poll(&p, 1, (int)(end - now));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buf[16384];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      whole = true;
      break;
    }
    // Tested before the append, so *answer never grows past max_answer; exactly 2 MiB still
    // passes.
    if (answer->size() + (size_t)n > max_answer) {
      too_long = true;
      break;
    }
    answer->append(buf, (size_t)n);
  }
  bool late = !whole && !too_long && monotonic_ms() >= end;
  close(out[0]);
  int status = 0;
  // A blocking waitpid never returns 0, so 0 can only mean that the reading stopped early and the
  // child must still be killed and reaped below.
  pid_t done = whole ? waitpid(pid, &status, 0) : 0;
  while (done < 0 && errno == EINTR) done = waitpid(pid, &status, 0);
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return late ? scheme_run::timed_out : scheme_run::failed;
  }
  if (too_long || done < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return scheme_run::failed;
  return scheme_run::answered;
}

bool is_scheme_verb(const char *word) {
  for (const char *verb : scheme_protocol::verbs)
    if (strcmp(word, verb) == 0) return true;
  return false;
}

// Needs argv[1], which say_missing prints. Only argv[0] changes, to the full path; the other
// arguments reach the helper as they were typed.
int hand_verb_to_scheme_program(int argc, char **argv) {
  std::string path = scheme_program();
  if (path.empty()) {
    say_missing(argv[1]);
    return 1;
  }
  std::vector<char *> args(argv, argv + argc);
  args[0] = path.data();
  args.push_back(nullptr);
  execv(path.c_str(), args.data());
  tell_linef(stderr, "huem: can't start %s: %s", path.c_str(), strerror(errno));
  return 1;
}

}  // namespace term
