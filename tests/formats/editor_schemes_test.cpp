// The editor on a terminal saving and loading schemes: the colours it read
// from the terminal, and those a file gave, go out at 8 bits as they came.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/temp_dir.h"
#include "tests/terminal/pty_session.h"

namespace {

struct editor_schemes : ::testing::Test {
  void start() {
    session->start();
    ASSERT_TRUE(session->wait_for_text(1, "Attr")) << session->screen().row_text(0);
  }

  // Alt-S or Alt-L, a name, Enter, and the message it gives.
  void file_command(const char *key, const char *prompt, const std::string &name,
                    const char *message) {
    ASSERT_LE(name.size(), 64u);
    session->send(key);
    ASSERT_TRUE(session->wait_for_text(9, prompt));
    session->send(name);
    ASSERT_TRUE(session->wait_for_text(11, name));
    session->send("\r");
    ASSERT_TRUE(session->wait_for_text(8, message)) << session->screen().row_text(8);
  }

  std::unique_ptr<pty_session> session = std::make_unique<pty_session>();
  temp_dir dir;
};

TEST_F(editor_schemes, save_writes_the_terminals_own_colours_exactly) {
  // The terminal's palette has levels a 6-bit DAC does not hold.
  term::rgb8 before[16];
  std::copy(session->palette, session->palette + 16, before);
  start();
  file_command("\x1bs", "Enter name of file to SAVE", dir.path("t.conf"), "File saved OK");
  std::vector<uint8_t> bytes = dir.read("t.conf");
  std::string text(bytes.begin(), bytes.end());
  for (int n = 0; n < 16; ++n) {
    char line[32];
    snprintf(line, sizeof line, "\ncolor%d #%02x%02x%02x\n", n, before[n].r, before[n].g,
             before[n].b);
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
}

TEST_F(editor_schemes, load_gives_the_terminal_a_files_colours_exactly) {
  std::string kitty;
  for (int n = 0; n < 16; ++n) {
    char line[32];
    snprintf(line, sizeof line, "color%d #%02x%02x%02x\n", n, n * 16 + 1, 254 - n * 13, n * 7 + 2);
    kitty += line;
  }
  dir.write("k.conf", std::vector<uint8_t>(kitty.begin(), kitty.end()));
  start();
  file_command("\x1bl", "Enter name of file to LOAD", dir.path("k.conf"), "Read as kitty");
  for (int n = 0; n < 16; ++n) {
    term::rgb8 want = {(uint8_t)(n * 16 + 1), (uint8_t)(254 - n * 13), (uint8_t)(n * 7 + 2)};
    EXPECT_TRUE(session->wait_until([&] { return session->palette[n] == want; })) << "colour " << n;
  }
}

}  // namespace
