// The dialog called directly, with layouts no caller uses: the yes/no
// mode, and every element placed from the offsets it is given.
#include <string.h>

#include <functional>
#include <string>

#include "editor/dialog.h"
#include "editor/editor_state.h"
#include "pc/emulated/script.h"
#include "platform/mouse.h"
#include "support/power_on.h"

namespace {

// Runs input_dialog on the emulated machine against scripted input. A test queues its keys,
// presses and callbacks in `input` first, because ask() returns only once the dialog has closed.
class dialog : public power_on_test {
 protected:
  void SetUp() override {
    power_on_test::SetUp();
    mouse_reset();
    ::mouse = &record;
    pc.set_input(&input);
  }
  // The machine holds a pointer to `input`, a member of this fixture that is destroyed before the
  // base class, so it is detached here.
  void TearDown() override { pc.set_input(nullptr); }

  std::string ask(const dialog_layout &layout) {
    char result[80];
    // The filler makes a missing terminator visible: the returned string would run on into # signs
    // instead of ending at a zero left there by chance.
    memset(result, '#', sizeof result);
    input_dialog(layout, result);
    return result;
  }

  emu::script input;
  mouse_state record = {};
};

// Yellow on red; the field anchored at (31, 7), OK's hot area columns
// 24-37 and Cancel's 42-55 of row 10.
const dialog_layout question = {.left = 20,
                                .top = 5,
                                .right = 60,
                                .bottom = 12,
                                .attr = 0x4E,
                                .prompt = "Really?",
                                .prompt_dx = 2,
                                .prompt_dy = 0,
                                .field_dx = 10,
                                .field_dy = 1,
                                .len = 1,
                                .ok_dx = 2,
                                .ok_dy = 3,
                                .cancel_dx = 20,
                                .cancel_dy = 3};

// The presses at columns 24 and 55 hit the outermost hot columns of OK and Cancel. The last two
// cases type keys that must be passed over before the real answer.
TEST_F(dialog, yes_no_mode_answers_y_or_n_and_ignores_other_keys) {
  struct {
    const char *name;
    std::function<void(emu::script &)> play;
    const char *answer;
  } cases[] = {
      {"y", [](emu::script &s) { s.wait(1).keys("y"); }, "Y"},
      {"Y", [](emu::script &s) { s.wait(1).keys("Y"); }, "Y"},
      {"n", [](emu::script &s) { s.wait(1).keys("n"); }, "N"},
      {"N", [](emu::script &s) { s.wait(1).keys("N"); }, "N"},
      {"Enter", [](emu::script &s) { s.wait(1).key(keys::enter); }, "Y"},
      {"Esc", [](emu::script &s) { s.wait(1).key(keys::esc); }, "N"},
      {"OK", [](emu::script &s) { s.wait(1).press_at(24, 10); }, "Y"},
      {"Cancel", [](emu::script &s) { s.wait(1).press_at(55, 10); }, "N"},
      {"others, then y", [](emu::script &s) { s.wait(1).keys("aq1 ").wait(6).keys("y"); }, "Y"},
      {"others, then n", [](emu::script &s) { s.wait(1).keys("Zx\t").wait(6).keys("n"); }, "N"},
  };
  for (auto &c : cases) {
    // Each case needs a fresh machine, and the framework calls SetUp only once per test.
    SetUp();
    // Assigning in place keeps the address that SetUp gave to the machine.
    input = emu::script();
    c.play(input);
    EXPECT_EQ(ask(question), c.answer) << c.name;
    // An unfinished script means the dialog closed too early, for example by taking one of the
    // ignored keys as its answer.
    EXPECT_TRUE(input.finished()) << c.name;
  }
}

TEST_F(dialog, yes_no_field_shows_only_the_answer) {
  uint8_t after_others = 0;
  // The field has to be read while the dialog is still open, so the callback stores the cell for
  // checking afterwards.
  input.wait(1).keys("aq").wait(3).call([&] { after_others = pc.char_at(31, 7); });
  input.keys("y");
  EXPECT_EQ(ask(question), "Y");
  EXPECT_EQ(after_others, ' ');
  // The box is gone with the answer's pass, but the cursor stayed past it.
  EXPECT_EQ(pc.cursor_col(), 32);
}

TEST_F(dialog, elements_stand_where_the_offsets_put_them) {
  // Offsets count from the cell inside the border. The field is at 20 + 1 + 10 = 31, row 5 + 1 + 1
  // = 7, and OK's frame starts at 20 + 1 + 2 = 23, row 5 + 1 + 3 = 9.
  dialog_layout layout = question;
  // The length alone selects the mode: 1 gave yes/no above, while 5 accepts typed text.
  layout.len = 5;
  saved_cursor_start = 11;
  saved_cursor_end = 12;
  input.wait(1).keys("ab").wait(3).call([&] {
    // Prompt from (23, 6) in yellow on red.
    EXPECT_EQ(pc.char_at(23, 6), 'R');
    EXPECT_EQ(pc.attr_at(23, 6), 0x4E);
    // Field (31..35, 7) in red on brown, the typed text first.
    EXPECT_EQ(pc.char_at(31, 7), 'a');
    EXPECT_EQ(pc.char_at(32, 7), 'b');
    for (int col = 31; col <= 35; ++col) EXPECT_EQ(pc.attr_at(col, 7), 0x64) << col;
    // The cells on either side keep the box's colours, which shows that the field is exactly five
    // wide.
    EXPECT_EQ(pc.attr_at(30, 7), 0x4E);
    EXPECT_EQ(pc.attr_at(36, 7), 0x4E);
    // Two characters typed from column 31 leave the cursor at 33.
    EXPECT_EQ(pc.cursor_col(), 33);
    EXPECT_EQ(pc.cursor_row(), 7);
    EXPECT_EQ(pc.cursor_start(), 11);
    EXPECT_EQ(pc.cursor_end(), 12);
    // OK's frame at columns 23-38, rows 9-11, its label at (30, 10);
    // Cancel's at 41-56 with its label at (45, 10).
    EXPECT_EQ(pc.char_at(23, 9), 0xDA);
    // 0xDA and 0xD9 are the top left and bottom right corners in the PC character set, so two
    // cells fix the whole frame.
    EXPECT_EQ(pc.char_at(38, 11), 0xD9);
    EXPECT_EQ(pc.char_at(30, 10), 'O');
    EXPECT_EQ(pc.char_at(31, 10), 'K');
    EXPECT_EQ(pc.char_at(41, 9), 0xDA);
    EXPECT_EQ(pc.char_at(56, 11), 0xD9);
    EXPECT_EQ(pc.char_at(45, 10), 'C');
    EXPECT_EQ(pc.char_at(50, 10), 'l');
    EXPECT_EQ(pc.attr_at(45, 10), 0x4E);
  });
  // Column 37 is the last of OK's hot area, one inside the frame's edge at 38.
  input.press_at(37, 10);
  EXPECT_EQ(ask(layout), "ab");
  EXPECT_TRUE(input.finished());
}

// The point (0, 0) in -5 to 5 catches an unsigned comparison, where -5 would become 65531. A
// one-cell rectangle contains its own point, and one with its corners swapped contains nothing.
TEST_F(dialog, point_in_rect_compares_signed_and_inclusive) {
  struct {
    int16_t x, y, left, top, right, bottom;
    int inside;
  } cases[] = {
      {5, 5, 5, 5, 5, 5, 1},   {4, 5, 5, 5, 9, 9, 0},     {10, 5, 5, 5, 9, 9, 0},
      {5, 4, 5, 5, 9, 9, 0},   {5, 10, 5, 5, 9, 9, 0},    {9, 9, 5, 5, 9, 9, 1},
      {0, 0, -5, -5, 5, 5, 1}, {-5, -5, -5, -5, 5, 5, 1}, {-6, 0, -5, -5, 5, 5, 0},
      {-1, 0, 0, 0, 5, 5, 0},  {32767, 0, 0, 0, 5, 5, 0}, {0, 0, 5, 5, 0, 0, 0},
  };
  for (auto &c : cases)
    EXPECT_EQ(point_in_rect(c.x, c.y, c.left, c.top, c.right, c.bottom), c.inside)
        << c.x << "," << c.y << " in " << c.left << "," << c.top << "-" << c.right << ","
        << c.bottom;
}

}  // namespace
