#include "palette/colour_history.h"

#include <string.h>

#include <vector>

#include "palette/palette_store.h"
#include "platform/video_bios.h"
#include "support/power_on.h"

namespace {

struct colour_history : power_on_test {
  void TearDown() override {
    history_room = history_max_room;
    history_clear();
  }
};

// Entry `entry` set to grey `level`, as the palette store would.
void set_entry(uint16_t entry, uint8_t level) {
  const uint8_t levels[3] = {level, level, level};
  history_note_entry(entry, levels);
  memcpy(work_dac + 3 * entry, levels, 3);
  bios_write_dac_register(entry, level, level, level);
}

struct change {
  uint16_t entry;
  uint8_t level;
};
using step = std::vector<change>;

struct ring_case {
  const char *name;
  uint16_t room;
  std::vector<step> steps;
  int undoable;                // steps Ctrl-Z can take back
  std::vector<change> oldest;  // entries once all of them are undone
};

// A step takes a slot for its mark and one for each entry it changes.
const ring_case ring_cases[] = {
    {"what fits is all kept",
     16,
     {{{1, 10}}, {{2, 20}, {3, 30}}, {{1, 11}}},
     3,
     {{1, 0}, {2, 0}, {3, 0}}},
    {"wrapping drops the oldest steps whole",
     8,
     {{{1, 1}}, {{2, 2}, {3, 3}}, {{1, 4}}, {{2, 5}}, {{3, 6}}, {{1, 7}}},
     3,
     {{1, 4}, {2, 2}, {3, 3}}},
    {"a step of room - 1 slots is kept",
     8,
     {{{1, 1}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}}},
     1,
     {{1, 1}, {2, 0}, {6, 0}}},
    {"a step bigger than the ring is lost with the history",
     8,
     {{{1, 1}}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {9, 2}}},
     0,
     {{1, 2}, {9, 2}}},
    {"after a lost step the history starts again",
     8,
     {{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}, {{1, 9}}},
     1,
     {{1, 2}, {7, 2}}},
    {"a step keeps the first value of an entry it changes again",
     8,
     {{{1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}, {1, 10}, {1, 11}, {1, 12}}},
     1,
     {{1, 0}}},
    {"setting a level it already has is no step", 8, {{{1, 3}}, {{1, 3}}, {{2, 0}}}, 1, {{1, 0}}},
};

TEST_F(colour_history, ring_keeps_the_newest_whole_steps) {
  for (const ring_case &c : ring_cases) {
    SCOPED_TRACE(c.name);
    power_on();
    history_room = c.room;
    for (const step &s : c.steps) {
      history_begin(7);
      for (const change &ch : s) set_entry(ch.entry, ch.level);
      history_end();
    }
    const std::vector<uint8_t> newest(work_dac, work_dac + dac_bytes);
    uint8_t tag = 0;
    int undone = 0;
    while (history_undo(&tag)) {
      EXPECT_EQ(tag, 7);
      ++undone;
    }
    EXPECT_EQ(undone, c.undoable);
    // The DAC follows each swap.
    for (const change &ch : c.oldest) {
      EXPECT_EQ(work_dac[3 * ch.entry], ch.level) << ch.entry;
      EXPECT_EQ(pc.dac()[3 * ch.entry + 2], ch.level) << ch.entry;
    }
    for (int k = 0; k < undone; ++k) EXPECT_TRUE(history_redo(&tag));
    EXPECT_FALSE(history_redo(&tag));
    EXPECT_EQ(0, memcmp(work_dac, newest.data(), dac_bytes));
  }
}

TEST_F(colour_history, nested_commands_make_one_step_and_changes_outside_any_end_it) {
  history_begin(1);
  set_entry(1, 5);
  history_begin(2);
  set_entry(2, 5);
  history_end();
  history_end();
  uint8_t tag;
  ASSERT_TRUE(history_undo(&tag));
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(work_dac[3], 0);
  EXPECT_EQ(work_dac[6], 0);
  EXPECT_FALSE(history_undo(&tag));
  ASSERT_TRUE(history_redo(&tag));
  // Undoing past a change nobody recorded would give a palette that never
  // was: such a change ends the history.
  set_entry(3, 9);
  EXPECT_FALSE(history_undo(&tag));
  EXPECT_EQ(work_dac[9], 9);
}

// Records go back exactly, at the edges of the packing: hue 256 and 359
// need the ninth bit, 100 the seventh.
TEST_F(colour_history, records_come_back_exactly) {
  const hsi_entry records[] = {{0, 0, 0}, {255, 1, 99}, {256, 100, 0}, {359, 100, 100}};
  for (const hsi_entry &r : records) {
    SCOPED_TRACE(r.hue);
    hsi_table[5] = r;
    const hsi_entry other = {(uint16_t)(359 - r.hue), (uint16_t)(100 - r.intensity), 50};
    history_begin(0);
    history_note_record(5, other);
    hsi_table[5] = other;
    history_end();
    uint8_t tag;
    ASSERT_TRUE(history_undo(&tag));
    EXPECT_EQ(hsi_table[5].hue, r.hue);
    EXPECT_EQ(hsi_table[5].intensity, r.intensity);
    EXPECT_EQ(hsi_table[5].saturation, r.saturation);
    ASSERT_TRUE(history_redo(&tag));
    EXPECT_EQ(hsi_table[5].hue, other.hue);
    EXPECT_EQ(hsi_table[5].intensity, other.intensity);
    EXPECT_EQ(hsi_table[5].saturation, other.saturation);
  }
}

}  // namespace
