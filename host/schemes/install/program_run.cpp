/*
 * Starts a child with its standard output on a pipe, collects what it prints until the output ends
 * or a deadline passes, then reaps it, with SIGKILL if it lingers. The defaults of program_result
 * (not run, status -1) stand for any step not reached. Output and exit are waited for separately,
 * so a call can outlast limit_ms by about half a second.
 */
#include "host/schemes/install/program_run.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

namespace install {

namespace {

long long now_ms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

}  // namespace

bool on_path(const std::string &program) {
  const char *path = getenv("PATH");
  std::string rest = path ? path : "";
  // An unset PATH gives one empty folder, which is skipped like any empty entry, so nothing is
  // found.
  for (size_t at = 0; at <= rest.size();) {
    size_t end = rest.find(':', at);
    if (end == std::string::npos) end = rest.size();
    std::string folder = rest.substr(at, end - at);
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

program_result run_program(const std::vector<std::string> &args, int limit_ms) {
  program_result result;
  if (args.empty() || !on_path(args[0])) return result;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char *> argv;
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read() would not see the end of output when the
  // child exits.
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return result;
  }
  result.ran = true;
  long long end = now_ms() + limit_ms;
  for (;;) {
    long long left = end - now_ms();
    if (left <= 0) break;
    struct pollfd p = {out[0], POLLIN, 0};
    int ready = poll(&p, 1, (int)left);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[4096];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // A program that prints without end is cut off there.
    if (result.output.size() < (1u << 16)) result.output.append(buf, (size_t)n);
  }
  // Closed before the wait, so a child still printing gets SIGPIPE or an error instead of blocking
  // on a full pipe.
  close(out[0]);
  int status = 0;
  // Still running once its output has ended or its time is up: ended.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    long long grace = now_ms() + 500;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (now_ms() >= grace) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return result;
      }
      usleep(10000);
    }
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  return result;
}

}  // namespace install
