// A user at random: keys of the key table and others, clicks and drags
// anywhere, dialogs typed into and abandoned, loads and saves of good and
// bad files, help, F10, mode switches, and now and then a quit. It plays
// one scenario at a time, each a short timed run of events as a script
// would give them, and checks the program's invariants at every input
// check. Once its budget of events is spent it closes whatever is open and
// quits.
#ifndef HUEM_TESTS_SOAK_RANDOM_USER_H
#define HUEM_TESTS_SOAK_RANDOM_USER_H

#include <stdint.h>

#include <deque>
#include <string>
#include <vector>

#include "pc/emulated/emulated_pc.h"
#include "soak/soak_files.h"
#include "soak/soak_rng.h"

class random_user : public emu::input_source {
 public:
  random_user(soak_rng &rng, const soak_files &files, long budget);

  // Before each run of the program: nothing planned, nothing held.
  void begin_session();
  bool spent() const { return events_ >= budget_; }
  long events() const { return events_; }

  void on_input_check(emu::machine &pc, emu::input_check kind) override;

 private:
  enum class action { key, move, press, release };
  struct event {
    unsigned at;
    action what;
    uint16_t value;
    int col, row;
    bool watched;  // a press held still: it may act once at most
  };

  void check_latch();
  void check_held_press();
  void apply_due(emu::machine &pc);
  void apply(emu::machine &pc, const event &e);
  void close_up(emu::machine &pc);

  // The scenarios.
  void plan();
  void plan_key();
  void plan_click_anywhere();
  void plan_table_click();
  void plan_wheel();
  void plan_file_dialog(bool load);
  void plan_garbage_dialog();
  void plan_help();
  void plan_quit();
  void plan_focus_keys();

  // Builders: each stamps its event with the planning time t_.
  void key(uint16_t word);
  void type(const std::string &text);
  void wait(unsigned polls);
  void move(int col, int row);
  void press(uint16_t buttons, bool watched = false);
  void release();
  // A press held still for a few polls, then released.
  void click(int col, int row);
  void click(int col, int row, uint16_t buttons);
  void finish_dialog();
  uint16_t some_buttons();

  soak_rng &rng_;
  const soak_files &files_;
  long budget_;
  long events_ = 0;
  std::deque<event> queue_;
  unsigned t_ = 0;

  // The poll before this check saw no button, on a screen other than help.
  // The check before was a mouse poll, not the help screen's.
  bool polled_outside_help_ = false;
  unsigned released_at_ = ~0u;  // the poll of the last release
  // A held press being watched, and what the editor looked like so far.
  bool watching_ = false;
  int changes_ = 0;
  std::vector<uint8_t> last_snapshot_;
  // Closing: the polls at which the last Esc and Alt-Q were offered.
  unsigned closing_since_ = 0;
  unsigned last_offer_ = 0;
};

#endif
