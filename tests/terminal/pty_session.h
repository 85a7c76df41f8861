// The built huem in a pseudo-terminal, with libvterm as the terminal: the
// test types and clicks with the bytes a terminal sends, and reads the
// screen, the palette and the modes as a terminal would have them.
#ifndef HUEM_TESTS_TERMINAL_PTY_SESSION_H
#define HUEM_TESTS_TERMINAL_PTY_SESSION_H

#include <stdint.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pc/terminal/palette/palette_sequences.h"
#include "tests/terminal/programs_for_user.h"
#include "tests/terminal/repeat_filter.h"
#include "tests/terminal/vterm_model.h"

struct session_options {
  int cols = 80, rows = 25;
  bool answer_colours = true;            // OSC 4 queries
  bool answer_device_attributes = true;  // ESC [ c
  bool answer_modes = true;              // DECRQM, as libvterm knows the modes
  // A terminal that does not parse DECRQM at all: it prints its last
  // letter, p, where the cursor is.
  bool prints_mode_questions = false;
  // DEC private modes reported in this state (1 set, 2 reset) instead
  // of libvterm's, as a terminal with other settings would have them; a
  // state below 0 cuts the reply off before its state.
  std::map<int, int> mode_states;
  bool answer_sgr_report = true;  // DECRQSS for SGR: what the pen draws with
  // The answer to XTVERSION ("kitty(0.26.5)"), which libvterm does not
  // give; empty: none, as most terminals.
  std::string version_answer;
  // A terminal that answers the colour queries but keeps its palette.
  bool ignore_colour_sets = false;
  bool answer_default_colours = true;  // OSC 10, 11 and 12 queries
  // A terminal that answers them but keeps its default colours.
  bool ignore_default_sets = false;
  // What a query after the first sixteen gets: the colour, nothing, or noise.
  enum class later { answered, unanswered, garbage } later_queries = later::answered;
  // Replies go out at this line rate (bits per second, ten bits a byte); 0: at once.
  int reply_baud = 0;
  std::string program;            // run instead of huem, with the same arguments
  std::vector<std::string> args;  // after the program's name
  std::vector<std::string> env;   // NAME=value, over a plain xterm in UTF-8
  std::string folder;             // the program's working folder; empty: the test's
  bool ignore_hangup = false;     // as under nohup
  bool non_blocking = false;      // the terminal left so by the program before
  bool unprivileged = false;      // as nobody when root, so that permissions bind
  // A job of its own below a session leader, as a shell with job control
  // starts it: the kernel stops only such a job (a session leader's own
  // group is orphaned). The leader ends as the job did.
  bool as_a_job = false;
};

class pty_session {
 public:
  explicit pty_session(const session_options &options = {});
  ~pty_session();
  pty_session(const pty_session &) = delete;
  pty_session &operator=(const pty_session &) = delete;

  // The terminal's own palette in ANSI order, before the program runs and
  // as the program leaves it.
  term::rgb8 palette[16];
  // Its default foreground, background and cursor (OSC 10, 11, 12), the
  // same way.
  term::rgb8 defaults[term::default_colour_count];
  static const term::rgb8 user_defaults[term::default_colour_count];

  void start();
  void send(const std::string &bytes);
  // What the terminal takes of `bytes` without waiting for the program to
  // read: the count written.
  size_t send_nowait(const std::string &bytes);
  void resize(int cols, int rows);
  // From now on the terminal's answers go out at this rate, as on a line
  // that has slowed down (see session_options::reply_baud).
  void set_reply_baud(int baud) { options_.reply_baud = baud; }
  // The terminal goes away: its last holder closes it.
  void hang_up();

  // Reads what the program writes until `done` holds; false at the timeout.
  bool wait_until(const std::function<bool()> &done, int timeout_ms = 5000);
  bool wait_for_text(int row, const std::string &text, int timeout_ms = 5000);
  // The editor's whole first frame, to its last cell: it may come in more
  // than one read.
  bool wait_for_editor(int timeout_ms = 5000);
  // Reads for a while, for a check that something did not happen.
  void settle(int ms);
  // The wait status, or -1 when the program has not ended by the timeout.
  int wait_exit(int timeout_ms = 5000);

  pid_t pid() const { return pid_; }
  // Stopped by a signal (the state the kernel shows).
  bool stopped() const;
  // As a shell's fg (true) and bg (false) leave the terminal, for a job:
  // whether the terminal came to say so.
  bool put_job_in_front(bool front);
  // As another program on the same terminal (a shell while the editor is
  // stopped) would: bytes written to it, its settings changed.
  void write_as_another(const std::string &bytes);
  void set_settings(const struct termios &t);
  const vterm_model &screen() const { return screen_; }
  const std::string &output() const { return output_; }
  // Each OSC 4 that set a colour, as "index;colour", since the editor's
  // first frame was seen whole (wait_for_editor); before that, what the
  // program set while it started (its trial of a set, given back).
  std::vector<std::string> colour_sets() const;
  std::vector<std::string> start_sets() const;
  // Each OSC 10, 11 or 12 that set a colour, and each 110, 111 or 112 that
  // gave one back, as the text after ESC ]; from the start.
  const std::vector<std::string> &default_sets() const { return default_sets_; }
  int queries_seen() const { return queries_seen_; }
  int mode_queries_seen() const { return mode_queries_seen_; }
  // 1 set, 0 reset, -1 never mentioned: DEC private mode `mode` as the
  // program's output last left it.
  int dec_mode(int mode) const;
  struct termios settings() const;
  struct termios settings_before() const {
    return before_;
  }
  double cpu_seconds() const;
  // The ended program's resource use, as its wait reported it.
  const struct rusage &usage() const { return usage_; }
  // When (monotonic ms) the output first held `text`; -1 if never.
  int64_t time_of(const std::string &text) const;

 private:
  void pump(int timeout_ms);
  void on_osc(const std::string &text);
  void on_default_colour_osc(const std::string &text);
  // What the terminal answers, at the line's rate.
  void reply(const std::string &bytes);
  // Sends the replies that are due; how long until the next one is (ms), -1: none waits.
  int send_due_replies();
  std::string paced_;
  int64_t next_byte_us_ = 0;

  session_options options_;
  programs_for_user programs_;
  // libvterm has no REP; the program is told it is on an xterm, which has.
  repeat_filter repeats_{true};
  vterm_model screen_;
  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  pid_t leader_ = -1;  // what is waited for: the program, or the leader of its job
  bool exited_ = false;
  int status_ = 0;
  struct rusage usage_ = {};
  std::string output_;
  std::vector<std::pair<size_t, int64_t>> arrivals_;  // output size after each read, and when
  std::vector<std::string> colour_sets_;
  std::vector<std::string> default_sets_;
  size_t sets_at_editor_ = std::string::npos;  // colour_sets_'s size then
  int queries_seen_ = 0;
  int mode_queries_seen_ = 0;
  struct termios before_ = {};
};

// A terminal's mouse reports, SGR encoded, for cell (col, row) from 0.
std::string sgr_press(int col, int row, int button = 0);
std::string sgr_drag(int col, int row, int button = 0);
std::string sgr_release(int col, int row, int button = 0);

#endif
