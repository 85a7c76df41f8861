/*
 * Runs a program to its end with /dev/null as its input and gathers output, errors and wait status
 * in a run_result. The child sets up descriptors, folder and environment before it becomes the
 * program; the parent reads both pipes to their end and only then waits.
 */
#include "tests/terminal/run_huem.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, (size_t)n);
  return text;
}

}  // namespace

run_result run_huem(const std::vector<std::string> &args, const std::vector<std::string> &env,
                    const char *out_path, const std::string &program, const char *folder) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) abort();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    int to = out_path ? open(out_path, O_WRONLY) : out[1];
    dup2(to, 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    if (folder && chdir(folder) != 0) _exit(126);
    unsetenv("TMUX");
    setenv("TERM", "xterm-256color", 1);
    // putenv() keeps the pointer it is given, hence the copy.
    for (const std::string &e : env) putenv(strdup(e.c_str()));
    std::vector<char *> argv = {(char *)program.c_str()};
    for (const std::string &a : args) argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // With the parent's write ends open, read_all() would never see the end of the pipes.
  close(out[1]);
  close(err[1]);
  run_result r;
  r.out = read_all(out[0]);
  r.err = read_all(err[0]);
  close(out[0]);
  close(err[0]);
  waitpid(pid, &r.status, 0);
  return r;
}
