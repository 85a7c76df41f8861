// The terminal's default foreground, background and cursor (OSC 10, 11,
// 12) through the real huem's editor: read at the start, set by a scheme
// loaded, put back by the panic reset, Rst of every attribute and a HUEM
// file loaded, and written by a Save to a scheme file as they stand; a
// terminal that does not tell them or keeps its own is told so.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "pc/terminal/palette/palette_sequences.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "tests/terminal/fault_trials.h"

namespace {

const term::rgb8 scheme_defaults[3] = {{0x12, 0x34, 0x56}, {0x65, 0x43, 0x21}, {0xab, 0xcd, 0xef}};

std::string text_of(const std::string &path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_text(const temp_dir &dir, const std::string &name, const std::string &text) {
  dir.write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Sixteen colours unlike the terminal's, and default colours unlike both.
std::string scheme_text() {
  std::string text;
  for (int n = 0; n < 16; ++n) {
    char line[32];
    snprintf(line, sizeof line, "color%d #%02x%02x%02x\n", n, n * 16 + 1, 254 - n * 13, n * 7 + 2);
    text += line;
  }
  return text + "foreground #123456\nbackground #654321\ncursor #abcdef\n";
}

class default_colours : public fault_trial {
 protected:
  const int message_row = 8, message_col = 46;

  std::string message() const { return text_at(message_row, message_col, 32); }

  bool shows(const term::rgb8 (&want)[3]) const {
    return std::equal(want, want + 3, session->defaults);
  }

  void in_the_field(const char *key, const std::string &name) {
    session->send(key);
    ASSERT_TRUE(session->wait_for_text(
        9, key[1] == 'l' ? "Enter name of file to LOAD" : "Enter name of file to SAVE"));
    // The field opens with the last name: it goes first.
    session->send(std::string(64, '\x7f') + name + "\r");
  }

  void load(const std::string &name, const std::string &told) {
    in_the_field("\x1bl", name);
    ASSERT_TRUE(session->wait_until([&] { return message() == told; })) << "message: " << message();
  }

  void save(const std::string &name) {
    in_the_field("\x1bs", name);
    ASSERT_TRUE(session->wait_until([&] { return message() == "File saved OK"; }))
        << "message: " << message();
  }
};

TEST_F(default_colours, a_save_writes_the_terminals_then_the_loaded_scheme_s) {
  temp_dir dir;
  ASSERT_LE(dir.path("scheme.conf").size(), 64u);
  write_text(dir, "scheme.conf", scheme_text());
  start();
  save(dir.path("own.conf"));
  std::string own = text_of(dir.path("own.conf"));
  EXPECT_NE(own.find("foreground #d3c9b1\nbackground #1b262e\ncursor #f27c18\n"), std::string::npos)
      << own;
  load(dir.path("scheme.conf"), "Read as kitty");
  ASSERT_TRUE(session->wait_until([&] { return shows(scheme_defaults); }));
  const std::vector<std::string> &sets = session->default_sets();
  EXPECT_EQ(sets,
            (std::vector<std::string>{"10;rgb:12/34/56", "11;rgb:65/43/21", "12;rgb:ab/cd/ef"}));
  save(dir.path("saved.conf"));
  std::string saved = text_of(dir.path("saved.conf"));
  EXPECT_NE(saved.find("foreground #123456\nbackground #654321\ncursor #abcdef\n"),
            std::string::npos)
      << saved;
  // They stay as the sixteen do: the editor's end gives back no colours.
  quit_and_expect_given_back();
  EXPECT_TRUE(shows(scheme_defaults));
}

// Every way the editor puts back the whole palette puts back the default
// colours too, exactly as the terminal told them.
struct putting_back {
  const char *name;
  const char *keys;  // typed; none: the All row's Rst clicked
  bool huem_file;    // a HUEM file loaded
};

void PrintTo(const putting_back &c, std::ostream *os) {
  *os << c.name;
}

class default_colours_back : public default_colours,
                             public ::testing::WithParamInterface<putting_back> {};

TEST_P(default_colours_back, as_the_terminal_told_them) {
  const putting_back &c = GetParam();
  temp_dir dir;
  write_text(dir, "scheme.conf", scheme_text());
  std::ifstream pal(std::string(HUEM_PALETTE_DIR) + "/default.pal", std::ios::binary);
  std::string pal_bytes((std::istreambuf_iterator<char>(pal)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(pal_bytes.empty());
  write_text(dir, "vga.pal", pal_bytes);
  start();
  load(dir.path("scheme.conf"), "Read as kitty");
  ASSERT_TRUE(session->wait_until([&] { return shows(scheme_defaults); }));
  if (c.huem_file)
    load(dir.path("vga.pal"), "File loaded OK");
  else if (c.keys)
    session->send(c.keys);
  else
    click(23, 18);
  EXPECT_TRUE(session->wait_until([&] { return shows(pty_session::user_defaults); }))
      << session->default_sets().back();
  EXPECT_EQ(session->default_sets().size(), 6u);
  EXPECT_EQ(session->default_sets().back(), "12;rgb:f2/7c/18");
  quit_and_expect_given_back();
}

INSTANTIATE_TEST_SUITE_P(ways, default_colours_back,
                         ::testing::Values(putting_back{"f10", "\x1b[21~", false},
                                           putting_back{"alt_p", "\x1bp", false},
                                           putting_back{"all_rst", nullptr, false},
                                           putting_back{"huem_file", nullptr, true}),
                         printed_name());

// A terminal that does not tell them is not set to a scheme's: it could
// not be given its own back. One that tells its own back after a set
// keeps them: nothing more is sent. Both are said on the Message line.
TEST_F(default_colours, a_terminal_that_does_not_tell_or_keeps_them_is_said) {
  const struct {
    const char *name;
    bool answers, ignores;
    const char *notice;
    size_t sets;
  } cases[] = {
      {"untold", false, false, "FG/BG/cursor untold: not set", 0},
      {"kept", true, true, "Terminal kept its FG/BG/cursor", 3},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    temp_dir dir;
    write_text(dir, "scheme.conf", scheme_text());
    session_options options;
    options.answer_default_colours = c.answers;
    options.ignore_default_sets = c.ignores;
    start(options);
    load(dir.path("scheme.conf"), "Read as kitty");
    // A notice waits while the load's result is shown: until the next change.
    session->send("\x1b[21~");
    EXPECT_TRUE(session->wait_until([&] { return message() == c.notice; }))
        << "message: " << message();
    EXPECT_EQ(session->default_sets().size(), c.sets);
    // Loaded again: nothing is tried again.
    load(dir.path("scheme.conf"), "Read as kitty");
    session->settle(200);
    EXPECT_EQ(session->default_sets().size(), c.sets);
    EXPECT_TRUE(shows(pty_session::user_defaults));
    quit_and_expect_given_back();
  }
}

// Without a FILE, huem export writes the terminal's own palette: its
// default colours as it tells them too.
TEST(default_colours_export, of_the_terminal_are_its_own) {
  session_options options;
  options.args = {"export", "kitty"};
  pty_session session(options);
  session.start();
  ASSERT_EQ(session.wait_exit(), 0) << session.output();
  EXPECT_NE(session.output().find("foreground #d3c9b1\r\nbackground #1b262e\r\ncursor #f27c18\r\n"),
            std::string::npos)
      << session.output();
}

}  // namespace
