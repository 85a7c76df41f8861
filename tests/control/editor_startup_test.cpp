// Start-up on the machines a user may have: the display and mode the
// editor can draw on, mouse drivers as they answer, and the banner that
// heads every message.
#include <string.h>

#include <string>
#include <vector>

#include "control/banner.h"
#include "control/entry.h"
#include "pc/emulated/script.h"
#include "support/power_on.h"

namespace {

struct startup_run {
  int status;
  std::string err;
};

class editor_startup : public power_on_test {
 protected:
  startup_run run_with_alt_q() {
    emu::script s;
    s.key(keys::alt_q);
    pc.set_input(&s);
    std::vector<char *> argv = {const_cast<char *>("huem"), nullptr};
    testing::internal::CaptureStderr();
    int status = huem_main(1, argv.data());
    std::string err = testing::internal::GetCapturedStderr();
    pc.set_input(nullptr);
    return {status, err};
  }
  std::string banner() {
    testing::internal::CaptureStderr();
    print_banner();
    return testing::internal::GetCapturedStderr();
  }
};

struct display_case {
  const char *what;
  bool colour;
  uint8_t mode, page, rows_less_one;
  const char *refusal;  // 0: the editor runs
};

const char *const no_colour = "Sorry, HUEM requires a colour display\n";
const char *const not_80x25 = "Sorry, HUEM runs in 80x25 colour text only: try MODE CO80\n";

TEST_F(editor_startup, draws_only_on_80x25_colour_text) {
  const display_case cases[] = {
      {"mode 3", true, 3, 0, 24, nullptr},
      {"mode 2", true, 2, 0, 24, nullptr},
      {"monochrome VGA in mode 7", false, 7, 0, 24, no_colour},
      {"monochrome VGA in mode 2", false, 2, 0, 24, no_colour},
      {"mode 7", true, 7, 0, 24, not_80x25},
      {"40 columns", true, 1, 0, 24, not_80x25},
      {"graphics", true, 0x12, 0, 29, not_80x25},
      {"page 1", true, 3, 1, 24, not_80x25},
      {"50 rows", true, 3, 0, 49, not_80x25},
  };
  for (const display_case &c : cases) {
    power_on();
    pc.put_text(0, 0, "the user's screen", 0x1E);
    pc.set_cursor(5, 6, 11, 12);
    std::vector<uint8_t> page(pc.page(), pc.page() + emu::page_bytes);
    pc.set_colour_display(c.colour);
    pc.set_low_byte(0x449, c.mode);
    pc.set_low_byte(0x462, c.page);
    pc.set_low_byte(0x484, c.rows_less_one);
    pc.set_call_log(true);
    startup_run r = run_with_alt_q();
    EXPECT_EQ(r.status, c.refusal ? 1 : 0) << c.what;
    EXPECT_EQ(0, memcmp(pc.page(), page.data(), page.size())) << c.what;
    EXPECT_EQ(pc.cursor_start(), 11) << c.what;
    EXPECT_EQ(pc.cursor_col(), 5) << c.what;
    if (!c.refusal) {
      EXPECT_EQ(r.err, "") << c.what;
      continue;
    }
    EXPECT_EQ(r.err, banner() + c.refusal) << c.what;
    // Refused before anything was touched: only the questions were asked.
    for (const emu::call_record &call : pc.calls()) {
      EXPECT_EQ(call.number, 0x10) << c.what;
      EXPECT_EQ(call.in.ax, 0x1A00) << c.what;
    }
  }
}

// BX is the driver's button count: 2 or FFFFh for two, 3 for three, and 0
// for "other than two". Each is a mouse.
TEST_F(editor_startup, every_reset_answer_of_a_driver_is_a_mouse) {
  for (uint16_t bx : {0x0000, 0x0002, 0x0003, 0xFFFF}) {
    power_on();
    pc.set_mouse_reset_buttons(bx);
    startup_run r = run_with_alt_q();
    EXPECT_EQ(r.status, 0) << "BX=" << bx;
    EXPECT_EQ(r.err, "") << "BX=" << bx;
    EXPECT_EQ(pc.faults(), 0u) << "BX=" << bx;
  }
}

// An 80-character line would wrap on an 80-column console and leave an
// empty line under it.
TEST_F(editor_startup, banner_fits_an_80_column_line) {
  std::string line = banner();
  ASSERT_FALSE(line.empty());
  EXPECT_EQ(line.back(), '\n');
  EXPECT_LE(line.size() - 1, 79u) << line;
}

}  // namespace
