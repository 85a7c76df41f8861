/*
 * Runs a program on a pseudo-terminal and plays the terminal's side of it. start() forks the
 * program onto the slave side; from then on its output is read only while a wait runs, since
 * wait_until() calls pump(), which sends due replies, reads the master, keeps the raw bytes in
 * output_ and feeds them to screen_. The model's callbacks lead into on_osc() and the reply
 * handler, which keep the palette and defaults and answer through reply(), at once or paced.
 * Screen, output and colours are thus as of the last pump, so a test waits first and checks after.
 */
#include "tests/terminal/pty_session.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

extern char **environ;

namespace {

int64_t now_us() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

int64_t now_ms() {
  return now_us() / 1000;
}

// An xterm's sixteen colours, with levels the 6-bit DAC cannot hold, so
// that exactness on the way back shows.
const term::rgb8 user_palette[16] = {
    {0x00, 0x00, 0x00}, {0xcd, 0x00, 0x00}, {0x00, 0xcd, 0x00}, {0xcd, 0xcd, 0x00},
    {0x00, 0x00, 0xee}, {0xcd, 0x00, 0xcd}, {0x00, 0xcd, 0xcd}, {0xe5, 0xe5, 0xe5},
    {0x7f, 0x7f, 0x7f}, {0xff, 0x00, 0x00}, {0x00, 0xff, 0x00}, {0xff, 0xff, 0x00},
    {0x5c, 0x5c, 0xff}, {0xff, 0x00, 0xff}, {0x00, 0xff, 0xff}, {0xff, 0xff, 0xff},
};

// SGR reports count cells from 1: a press of button 0 at cell (0, 0) is ESC [ < 0 ; 1 ; 1 M.
std::string mouse_report(int col, int row, int code, char final) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" +
         std::to_string(row + 1) + final;
}

const std::regex mode_question("\x1b\\[\\?[0-9]+\\$p");

// `name_eq` carries its '=', so that "TERM=" does not match "TERM_PROGRAM=x".
bool has_name(const std::string &entry, const std::string &name_eq) {
  return entry.compare(0, name_eq.size(), name_eq) == 0;
}

// In the session's leader, just made: the rest of the child's way to the
// program goes on in a job of its own in the foreground, whose number
// goes to the test on `report`; the leader waits for it and ends as it
// ended.
pid_t the_job = -1;

// The leader's answer to the test, as a shell's bg and fg: SIGUSR1 puts
// the job behind the leader, SIGUSR2 in front.
void put_job(int sig) {
  tcsetpgrp(0, sig == SIGUSR2 ? the_job : getpgrp());
}

void become_job(int tty, int report) {
  pid_t job = fork();
  if (job == 0) {
    // Set here and by the leader too, so that the group exists whichever of the two runs first.
    setpgid(0, 0);
    // The new group is still in the background, where tcsetpgrp() raises SIGTTOU and would stop
    // it. The default is put back because an ignored signal stays ignored across execve().
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(tty, getpid());
    signal(SIGTTOU, SIG_DFL);
    close(report);
    return;
  }
  setpgid(job, job);
  the_job = job;
  // With the job in front the leader is in the background, and SIGTTOU would stop it inside
  // put_job().
  signal(SIGTTOU, SIG_IGN);
  // The handlers must stand before the job's number is reported: the test may signal as soon as it
  // has it, and an unhandled SIGUSR1 would end the leader.
  signal(SIGUSR1, put_job);
  signal(SIGUSR2, put_job);
  if (write(report, &job, sizeof job) != (ssize_t)sizeof job) _exit(126);
  close(report);
  int status;
  while (waitpid(job, &status, 0) < 0)
    if (errno != EINTR) _exit(126);
  if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
  // To end by the job's own signal, the leader needs that signal's default action and an open
  // mask; the test then reads the job's fate from the leader's wait status.
  signal(WTERMSIG(status), SIG_DFL);
  sigset_t all;
  sigfillset(&all);
  sigprocmask(SIG_UNBLOCK, &all, nullptr);
  raise(WTERMSIG(status));
  _exit(126);
}

}  // namespace

std::string sgr_press(int col, int row, int button) {
  return mouse_report(col, row, button, 'M');
}
// Motion adds 32 to the button: a drag with button 2 is reported as 34.
std::string sgr_drag(int col, int row, int button) {
  return mouse_report(col, row, button + 32, 'M');
}
std::string sgr_release(int col, int row, int button) {
  return mouse_report(col, row, button, 'm');
}

pty_session::pty_session(const session_options &options)
    : options_(options),
      programs_(options.unprivileged && options.program.empty()),
      screen_(options.cols, options.rows) {
  std::copy(user_palette, user_palette + 16, palette);
  std::copy(user_defaults, user_defaults + term::default_colour_count, defaults);
  screen_.on_osc = [this](const std::string &text) { on_osc(text); };
  screen_.on_reply = [this](const std::string &bytes) {
    int mode, state;
    char dollar, y;
    // All four conversions succeed only for a mode report: ESC[?7;1$y gives mode 7, state 1, while
    // a device attributes reply such as ESC[?1;2c stops after three and goes on below.
    if (sscanf(bytes.c_str(), "\x1b[?%d;%d%c%c", &mode, &state, &dollar, &y) == 4 &&
        dollar == '$' && y == 'y') {
      // Counted before the switch, so a test can tell that the program asked even when it gets no
      // answer.
      ++mode_queries_seen_;
      if (!options_.answer_modes) return;
      auto given = options_.mode_states.find(mode);
      // Below 0: the reply cut off before its state.
      if (given != options_.mode_states.end() && given->second < 0)
        reply("\x1b[?" + std::to_string(mode) + ";");
      else if (given != options_.mode_states.end())
        reply("\x1b[?" + std::to_string(mode) + ";" + std::to_string(given->second) + "$y");
      else
        reply(bytes);
      return;
    }
    bool sgr_report = bytes.rfind("\x1bP", 0) == 0;
    if (sgr_report ? options_.answer_sgr_report : options_.answer_device_attributes) reply(bytes);
  };
}

pty_session::~pty_session() {
  // Before start() leader_ is -1, and kill() with -1 would signal every process it may; once
  // wait_exit() has reaped the leader, its number may belong to another process.
  if (leader_ > 0 && !exited_) {
    if (leader_ != pid_) kill(pid_, SIGKILL);
    kill(leader_, SIGKILL);
    waitpid(leader_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

void pty_session::start() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) abort();
  std::string name = ptsname(master_);
  // Held open here too, so the terminal outlives the program: its
  // settings can be read after the end, and reading never fails.
  slave_ = open(name.c_str(), O_RDWR | O_NOCTTY);
  // Taken before the fork, so that these are the settings the program found.
  tcgetattr(slave_, &before_);
  struct winsize ws = {};
  ws.ws_col = (unsigned short)options_.cols;
  ws.ws_row = (unsigned short)options_.rows;
  ioctl(master_, TIOCSWINSZ, &ws);
  // pump() reads until nothing is left, and send_nowait() stops at a full buffer; both need the
  // master not to block.
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  std::vector<std::string> env;
  // Nor what the terminal the tests run in told its shell of itself.
  const char *replaced[] = {"TMUX=",
                            "TERM=",
                            "LANG=",
                            "LC_ALL=",
                            "LC_CTYPE=",
                            "COLORTERM=",
                            "TERM_PROGRAM=",
                            "KITTY_WINDOW_ID=",
                            "ALACRITTY_WINDOW_ID=",
                            "ALACRITTY_SOCKET=",
                            "ALACRITTY_LOG=",
                            "WEZTERM_PANE=",
                            "GHOSTTY_RESOURCES_DIR=",
                            "KONSOLE_VERSION=",
                            "GNOME_TERMINAL_SCREEN=",
                            "GNOME_TERMINAL_SERVICE=",
                            "XTERM_VERSION=",
                            "VTE_VERSION="};
  for (char **e = environ; *e; ++e) {
    bool keep = true;
    for (const char *r : replaced) keep = keep && !has_name(*e, r);
    if (keep) env.push_back(*e);
  }
  env.push_back("TERM=xterm-256color");
  env.push_back("LANG=C.UTF-8");
  // The test's entries replace those of the same name: with "TERM=linux" the TERM pushed above is
  // erased first, so that the program never sees two.
  for (const std::string &e : options_.env) {
    std::string name_eq = e.substr(0, e.find('=') + 1);
    for (auto it = env.begin(); it != env.end();)
      it = has_name(*it, name_eq) ? env.erase(it) : it + 1;
    env.push_back(e);
  }
  // envp and argv point into env and args, which must stay unchanged until execve().
  std::vector<char *> envp;
  for (std::string &e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = {options_.program.empty() ? programs_.huem() : options_.program};
  args.insert(args.end(), options_.args.begin(), options_.args.end());
  std::vector<char *> argv;
  for (std::string &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int job_pid[2] = {-1, -1};
  if (options_.as_a_job && pipe2(job_pid, O_CLOEXEC) != 0) abort();
  pid_ = leader_ = fork();
  if (pid_ == 0) {
    // Only a session leader without a terminal can take one with TIOCSCTTY, so setsid() comes
    // first.
    setsid();
    int tty = open(name.c_str(), O_RDWR);
    ioctl(tty, TIOCSCTTY, 0);
    dup2(tty, 0);
    dup2(tty, 1);
    dup2(tty, 2);
    if (tty > 2) close(tty);
    // The flag belongs to the open file, which 0, 1 and 2 share, so setting it on 0 covers all
    // three; slave_ is a separate open and is not touched.
    if (options_.non_blocking) fcntl(0, F_SETFL, fcntl(0, F_GETFL) | O_NONBLOCK);
    close(master_);
    close(slave_);
    // Returns only in the job; the leader stays inside until the job ends and exits from there.
    if (options_.as_a_job) become_job(0, job_pid[1]);
    if (options_.ignore_hangup) signal(SIGHUP, SIG_IGN);
    if (!options_.folder.empty() && chdir(options_.folder.c_str()) != 0) _exit(126);
    // Groups, then gid, then uid: once setuid() has given up root, the other two would be refused.
    if (options_.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(126);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (options_.as_a_job) {
    // With this write end left open, the read below would never see the end of the pipe if the
    // leader died before reporting.
    close(job_pid[1]);
    pid_t job = -1;
    ssize_t got;
    while ((got = read(job_pid[0], &job, sizeof job)) < 0 && errno == EINTR) {
    }
    close(job_pid[0]);
    if (got == (ssize_t)sizeof job) pid_ = job;
  }
}

bool pty_session::stopped() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name in parentheses may itself hold a ')', so the last one counts: in "12 (a) b) T 1" the
  // state is two characters after it.
  size_t close_paren = text.rfind(')');
  return close_paren != std::string::npos && close_paren + 2 < text.size() &&
         text[close_paren + 2] == 'T';
}

// For a session with as_a_job only: otherwise leader_ is the program, which would get the signal
// itself. The leader acts on it in its own time, hence the wait for the kernel to show the new
// foreground group.
bool pty_session::put_job_in_front(bool front) {
  kill(leader_, front ? SIGUSR2 : SIGUSR1);
  return wait_until([&] { return tcgetpgrp(master_) == (front ? pid_ : leader_); }, 2000);
}

void pty_session::write_as_another(const std::string &bytes) {
  if (write(slave_, bytes.data(), bytes.size()) != (ssize_t)bytes.size()) abort();
}

void pty_session::set_settings(const struct termios &t) {
  tcsetattr(slave_, TCSANOW, &t);
}

// Tries again while the terminal's input is full, so it returns once all is written or on another
// error; for a program that may not be reading there is send_nowait().
void pty_session::send(const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += (size_t)n;
    else if (n < 0 && errno != EAGAIN && errno != EINTR)
      return;
  }
}

size_t pty_session::send_nowait(const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += (size_t)n;
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break;
  }
  return done;
}

void pty_session::resize(int cols, int rows) {
  struct winsize ws = {};
  ws.ws_col = (unsigned short)cols;
  ws.ws_row = (unsigned short)rows;
  // The model changes before the ioctl raises SIGWINCH, so that what the program redraws falls on
  // a screen of the new size.
  screen_.resize(cols, rows);
  ioctl(master_, TIOCSWINSZ, &ws);
}

void pty_session::hang_up() {
  close(slave_);
  close(master_);
  // With master_ at -1 pump() only sleeps, so wait_exit() still works after the hang-up.
  slave_ = master_ = -1;
}

void pty_session::reply(const std::string &bytes) {
  if (options_.reply_baud <= 0) {
    send(bytes);
    return;
  }
  // An idle line starts now, but not before the last byte of the reply before it has had its time.
  if (paced_.empty()) next_byte_us_ = std::max(next_byte_us_, now_us());
  paced_ += bytes;
}

int pty_session::send_due_replies() {
  if (paced_.empty()) return -1;
  int64_t byte_us = 10000000 / options_.reply_baud;
  int64_t now = now_us();
  if (now >= next_byte_us_) {
    // At 9600 baud a byte takes 10000000 / 9600 = 1041 us. Called 2500 us after next_byte_us_,
    // 2500 / 1041 + 1 = 3 bytes are due, and next_byte_us_ moves on by 3123 us rather than to now,
    // so a late call does not slow the line.
    size_t due = std::min(paced_.size(), (size_t)((now - next_byte_us_) / byte_us + 1));
    send(paced_.substr(0, due));
    paced_.erase(0, due);
    next_byte_us_ += (int64_t)due * byte_us;
  }
  if (paced_.empty()) return -1;
  // Rounded up, and at least 1, so that poll() neither wakes before the byte is due nor spins.
  return (int)std::max<int64_t>(1, (next_byte_us_ - now_us() + 999) / 1000);
}

void pty_session::pump(int timeout_ms) {
  if (master_ < 0) {
    usleep((useconds_t)timeout_ms * 1000);
    return;
  }
  int until_reply = send_due_replies();
  if (until_reply >= 0) timeout_ms = std::min(timeout_ms, until_reply);
  struct pollfd p = {master_, POLLIN, 0};
  if (poll(&p, 1, timeout_ms) <= 0) return;
  char buf[8192];
  for (;;) {
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return;
    output_.append(buf, (size_t)n);
    arrivals_.push_back({output_.size(), now_ms()});
    std::string bytes(buf, (size_t)n);
    // Answered before libvterm answers what comes after it.
    for (size_t at = bytes.find("\x1b[>q");
         !options_.version_answer.empty() && at != std::string::npos;
         at = bytes.find("\x1b[>q", at + 1))
      reply("\x1bP>|" + options_.version_answer + "\x1b\\");
    if (options_.prints_mode_questions) bytes = std::regex_replace(bytes, mode_question, "p");
    // Only the model gets the repeats spelt out; output_ keeps the bytes as the program wrote
    // them.
    screen_.feed(repeats_.expand(bytes));
  }
}

// Unlike any of the sixteen, and unlike each other.
const term::rgb8 pty_session::user_defaults[term::default_colour_count] = {
    {0xd3, 0xc9, 0xb1}, {0x1b, 0x26, 0x2e}, {0xf2, 0x7c, 0x18}};

void pty_session::on_default_colour_osc(const std::string &text) {
  int number = atoi(text.c_str());
  if (number >= 110 && number < 110 + term::default_colour_count) {
    default_sets_.push_back(text);
    if (!options_.ignore_default_sets) defaults[number - 110] = user_defaults[number - 110];
    return;
  }
  if (number < 10 || number >= 10 + term::default_colour_count) return;
  int which = number - 10;
  std::string value = text.substr(3);
  if (value == "?") {
    if (!options_.answer_default_colours) return;
    char answer[64];
    const term::rgb8 &c = defaults[which];
    // Each 8-bit level is written twice to fill 16 bits: 0x1b goes out as 1b1b.
    snprintf(answer, sizeof answer, "\x1b]%d;rgb:%02x%02x/%02x%02x/%02x%02x\x1b\\", number, c.r,
             c.r, c.g, c.g, c.b, c.b);
    reply(answer);
    return;
  }
  default_sets_.push_back(text);
  int got;
  term::rgb8 c;
  if (!options_.ignore_default_sets && term::parse_default_colour_reply(text, &got, &c))
    defaults[which] = c;
}

void pty_session::on_osc(const std::string &text) {
  // OSC 104 gives a colour back to the terminal's configured one.
  if (text.compare(0, 4, "104;") == 0) {
    int n = atoi(text.c_str() + 4);
    if (n >= 0 && n < 16 && !options_.ignore_colour_sets) palette[n] = user_palette[n];
    return;
  }
  if (text.compare(0, 2, "4;") != 0) return on_default_colour_osc(text);
  // "4;n;colour" pairs, one or more.
  std::stringstream fields(text.substr(2));
  std::string index, value;
  while (std::getline(fields, index, ';') && std::getline(fields, value, ';')) {
    int n = atoi(index.c_str());
    if (n < 0 || n > 15) continue;
    if (value == "?") {
      // Counted over the session, whichever colours are asked for: the 17th query is the first
      // later one.
      bool later = ++queries_seen_ > 16;
      if (!options_.answer_colours) continue;
      if (later && options_.later_queries == session_options::later::unanswered) continue;
      if (later && options_.later_queries == session_options::later::garbage) {
        reply("\x1b]4;" + index + ";rgb:zz/00/00\x07\x1b]4;99999;rgb:1/2/3\x07\x1b]4;rgb:/\x1b\\");
        continue;
      }
      char answer[64];
      const term::rgb8 &c = palette[n];
      snprintf(answer, sizeof answer, "\x1b]4;%d;rgb:%02x%02x/%02x%02x/%02x%02x\x1b\\", n, c.r, c.r,
               c.g, c.g, c.b, c.b);
      reply(answer);
      continue;
    }
    // Recorded before it is known whether the terminal takes it, so a test sees the attempt in
    // either case.
    colour_sets_.push_back(index + ";" + value);
    if (options_.ignore_colour_sets) continue;
    int ansi;
    term::rgb8 c;
    if (term::parse_colour_reply("4;" + index + ";" + value, &ansi, &c)) palette[n] = c;
  }
}

// `done` is asked before any read and again after each pump of at most 20 ms, so that changes no
// output announces, such as a process ending, are noticed too. With a timeout of 0 it is asked
// once and nothing is read.
bool pty_session::wait_until(const std::function<bool()> &done, int timeout_ms) {
  int64_t end = now_ms() + timeout_ms;
  while (!done()) {
    int64_t left = end - now_ms();
    if (left <= 0) return false;
    pump((int)std::min<int64_t>(left, 20));
  }
  return true;
}

bool pty_session::wait_for_text(int row, const std::string &text, int timeout_ms) {
  return wait_until([&] { return screen_.row_text(row).find(text) != std::string::npos; },
                    timeout_ms);
}

bool pty_session::wait_for_editor(int timeout_ms) {
  bool drawn = wait_until(
      [&] {
        return screen_.row_text(1).find("Attr") != std::string::npos &&
               screen_.char_at(79, 24) != U' ';
      },
      timeout_ms);
  // Marked the first time only, so that a later wait does not move the border between start_sets()
  // and colour_sets().
  if (drawn && sets_at_editor_ == std::string::npos) sets_at_editor_ = colour_sets_.size();
  return drawn;
}

std::vector<std::string> pty_session::colour_sets() const {
  size_t from = std::min(sets_at_editor_, colour_sets_.size());
  // Until the frame was seen there is no border, and both lists hold every set so far.
  if (sets_at_editor_ == std::string::npos) from = 0;
  return {colour_sets_.begin() + (long)from, colour_sets_.end()};
}

std::vector<std::string> pty_session::start_sets() const {
  size_t to = std::min(sets_at_editor_, colour_sets_.size());
  return {colour_sets_.begin(), colour_sets_.begin() + (long)to};
}

// A condition that never holds keeps pump() going for the whole time, so replies still go out
// meanwhile.
void pty_session::settle(int ms) {
  wait_until([] { return false; }, ms);
}

int pty_session::wait_exit(int timeout_ms) {
  bool ended = wait_until(
      [&] {
        // exited_ keeps a second call from waiting for a leader already reaped, and status_ then
        // still answers.
        if (!exited_ && wait4(leader_, &status_, WNOHANG, &usage_) == leader_) exited_ = true;
        return exited_;
      },
      timeout_ms);
  // Takes in what the program wrote just before its end.
  pump(0);
  return ended ? status_ : -1;
}

// Goes through the whole output, the later mention winning: after ESC[?1002;1006h and ESC[?1006l,
// mode 1002 gives 1 and 1006 gives 0. Sequences with another ending, such as mode questions, are
// passed over.
int pty_session::dec_mode(int mode) const {
  int state = -1;
  for (size_t at = output_.find("\x1b[?"); at != std::string::npos;
       at = output_.find("\x1b[?", at + 1)) {
    size_t end = output_.find_first_not_of("0123456789;", at + 3);
    if (end == std::string::npos || (output_[end] != 'h' && output_[end] != 'l')) continue;
    std::stringstream modes(output_.substr(at + 3, end - at - 3));
    for (std::string m; std::getline(modes, m, ';');)
      if (!m.empty() && atoi(m.c_str()) == mode) state = output_[end] == 'h';
  }
  return state;
}

struct termios pty_session::settings() const {
  struct termios t = {};
  tcgetattr(slave_, &t);
  return t;
}

// Works until the program is reaped; then its /proc entry is gone and -1 comes back. The times are
// in ticks: 25 user and 5 system at 100 a second make 0.3.
double pty_session::cpu_seconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  size_t close_paren = text.rfind(')');
  if (close_paren == std::string::npos) return -1;
  // After the name: state, then ten fields, then user and system time.
  std::stringstream fields(text.substr(close_paren + 2));
  std::string field;
  for (int k = 0; k < 11; ++k) fields >> field;
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / (double)sysconf(_SC_CLK_TCK);
}

// The text counts as there when its last byte is: 5 bytes found at 100 take the time of the first
// read that brought the output to 105 or more.
int64_t pty_session::time_of(const std::string &text) const {
  size_t at = output_.find(text);
  if (at == std::string::npos) return -1;
  for (const auto &arrival : arrivals_)
    if (arrival.first >= at + text.size()) return arrival.second;
  return -1;
}
