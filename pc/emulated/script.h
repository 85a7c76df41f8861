// A timed script of input for tests: "press at (7,5), hold for 3 polls,
// release". Time is counted in mouse polls, the one thing every pass of
// the program's loop does once.
#ifndef HUEM_PC_EMULATED_SCRIPT_H
#define HUEM_PC_EMULATED_SCRIPT_H

#include <stdint.h>

#include <functional>
#include <vector>

#include "pc/emulated/bios_keys.h"
#include "pc/emulated/emulated_pc.h"

namespace emu {

class script : public input_source {
 public:
  // Each builder call stamps its event with the current time t, which
  // starts at 0 and only wait() moves on.
  script &key(uint16_t bios_key);
  script &keys(const char *ascii);  // one key per character
  script &move(int col, int row);
  script &press(uint16_t buttons = 1);  // held down where the mouse is
  script &press_at(int col, int row, uint16_t buttons = 1);
  script &release();  // every button up
  script &wait(unsigned polls);
  script &click(int col, int row, uint16_t buttons = 1);  // held for one poll
  // Notches of the wheel where the mouse is, toward the user positive.
  script &turn_wheel(int notches);
  // Runs `step` when its time comes, in order with the input around it: a
  // test's look at the screen as the program left it by then.
  script &call(std::function<void()> step);

  // A program that never ends its loop would keep a test waiting for ever;
  // past this many polls the script lets go of the buttons and asks it to
  // quit, again and again, instead of going on.
  void set_poll_limit(unsigned polls) { poll_limit_ = polls; }

  bool finished() const { return next_ == events_.size(); }
  bool overran() const { return overran_; }

  // Applies, in order, every event stamped at or before the polls so far:
  // a key and a press stamped alike arrive in the same pass of the loop.
  void on_input_check(machine &pc, input_check kind) override;

 private:
  enum class action { key, move, press, release, wheel, call };
  struct event {
    unsigned at;
    action what;
    uint16_t value;  // a key, buttons, or notches as a signed word
    int col, row;
    std::function<void()> step;
  };

  script &add(action what, uint16_t value, int col = 0, int row = 0);
  void ask_to_quit(machine &pc);

  std::vector<event> events_;
  size_t next_ = 0;
  unsigned now_ = 0;
  unsigned poll_limit_ = 100000;
  bool overran_ = false;
};

}  // namespace emu

#endif
