/*
 * Pins down when scripted keys, buttons and moves reach a program, with time counted in mouse
 * polls. A loop pass here looks for a key first and polls the mouse second, with the script
 * attached as the machine's input source. Waits push later events to later polls, and events with
 * no wait between them share a stamp. The last tests cover a program that outruns its poll limit
 * and is sent quitting keys.
 */
#include "pc/emulated/script.h"

#include "tests/pc/emu_fixture.h"

namespace {

// What one pass of a program's loop saw: a key if one waited, then a poll.
struct pass {
  uint16_t key;
  uint16_t buttons;
  int col, row;
};

class script_timing : public emu_test {
 protected:
  // Scripts are locals of the test bodies and are gone by now, so the machine must drop its
  // pointer to them.
  void TearDown() override { pc.set_input(nullptr); }

  pass run_pass() {
    pass p = {};
    // DOS function 0Bh says in AL whether a key waits; asking first keeps the BIOS read from being
    // made on an empty queue.
    if (reg_lo(call(0x21, 0x0B00).ax) != 0) p.key = call(0x16, 0).ax;
    pc_regs r = call(0x33, 3);
    p.buttons = r.bx;
    p.col = r.cx / 8;
    p.row = r.dx / 8;
    return p;
  }

  std::vector<pass> run(emu::script &s, int passes) {
    pc.set_input(&s);
    std::vector<pass> seen;
    for (int k = 0; k < passes; ++k) seen.push_back(run_pass());
    return seen;
  }
};

TEST_F(script_timing, key_and_press_with_one_stamp_arrive_in_the_same_pass) {
  emu::script s;
  s.wait(2).key(keys::enter).press_at(7, 5);
  std::vector<pass> seen = run(s, 3);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(seen[k].key, 0) << k;
    EXPECT_EQ(seen[k].buttons, 0) << k;
  }
  EXPECT_EQ(seen[2].key, keys::enter);
  EXPECT_EQ(seen[2].buttons, 1);
  EXPECT_EQ(seen[2].col, 7);
  EXPECT_EQ(seen[2].row, 5);
  EXPECT_TRUE(s.finished());
}

TEST_F(script_timing, a_press_held_for_three_polls_is_seen_by_three) {
  emu::script s;
  s.press_at(10, 3, 2).wait(3).release();
  std::vector<pass> seen = run(s, 5);
  const uint16_t want[] = {2, 2, 2, 0, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[k].buttons, want[k]) << k;
  EXPECT_EQ(seen[0].col, 10);
}

TEST_F(script_timing, click_presses_for_one_poll_and_presses_add_buttons) {
  emu::script s;
  // The stamps are 0 for the click, 1 for its release, 2 for the left press, 3 for the added right
  // button (1 + 2 = 3) and 4 for the release and the move.
  s.click(3, 4).press(1).wait(1).press(2).wait(1).release().move(60, 20);
  EXPECT_FALSE(s.finished());
  std::vector<pass> seen = run(s, 5);
  const uint16_t want[] = {1, 0, 1, 3, 0};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(seen[k].buttons, want[k]) << k;
  EXPECT_EQ(seen[3].col, 3);  // a press stays where the mouse is
  EXPECT_EQ(seen[4].col, 60);
  EXPECT_TRUE(s.finished());
}

TEST_F(script_timing, a_step_runs_in_order_with_the_input_of_its_time) {
  emu::script s;
  std::vector<unsigned> ran_at;
  // Packs two counts into one number: 21 means two polls made and one key waiting, so the step ran
  // between the two tabs.
  auto note = [&] { ran_at.push_back(pc.polls() * 10 + (unsigned)pc.keys_waiting()); };
  s.call(note).wait(2).key(keys::tab).call(note).key(keys::tab);
  pc.set_input(&s);
  for (int k = 0; k < 3; ++k) call(0x33, 3);
  EXPECT_EQ(ran_at, (std::vector<unsigned>{0, 21}));
  EXPECT_TRUE(s.finished());
}

TEST_F(script_timing, keys_types_one_key_per_character) {
  emu::script s;
  s.keys("Hi!");
  std::vector<pass> seen = run(s, 4);
  const uint16_t want[] = {0x2348, 0x1769, 0x0221, 0};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(seen[k].key, want[k]) << k;
}

TEST_F(script_timing, a_runaway_loop_is_asked_to_quit_and_marked_overrun) {
  emu::script s;
  s.press_at(1, 1).wait(1000).key(keys::enter);
  // Passes 0 to 5 still follow the script, with the button held; from pass 6 the quitting keys
  // come instead and the button is up.
  s.set_poll_limit(5);
  std::vector<pass> seen = run(s, 9);
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(seen[k].key, 0) << k;
  EXPECT_EQ(seen[5].buttons, 1);
  EXPECT_EQ(seen[6].buttons, 0);
  const uint16_t want[] = {keys::esc, keys::alt_q, keys::esc};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(seen[6 + k].key, want[k]) << k;
  EXPECT_TRUE(s.overran());
  EXPECT_FALSE(s.finished());
}

TEST_F(script_timing, a_loop_that_never_reads_keys_does_not_grow_the_queue_for_ever) {
  emu::script s;
  s.set_poll_limit(0);
  pc.set_input(&s);
  for (int k = 0; k < 1000; ++k) call(0x33, 3);
  EXPECT_EQ(pc.keys_waiting(), 2u);
  EXPECT_TRUE(s.overran());
}

}  // namespace
