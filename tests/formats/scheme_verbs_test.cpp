// huem export, import and formats, and LOAD of a scheme file, run as the
// user runs them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/format_table.h"
#include "palette/palette_file.h"
#include "pc/terminal/palette/palette_sequences.h"
#include "tests/formats/palette_cases.h"
#include "tests/support/temp_dir.h"

namespace {

// The status is the exit code, or -1 when the program did not exit by itself, so a crash passes
// for neither success nor a plain refusal.
struct run_result {
  int status;
  std::string out, err;
};

// Reads until the end of the pipe, which comes only when no process holds its writing end any
// more. Appending by length keeps zero bytes, which a HUEM file on standard output may contain.
std::string read_all(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, (size_t)n);
  return text;
}

// Runs huem in `dir` with no terminal at all: input from /dev/null, both
// outputs into pipes.
run_result run_huem(const std::string &dir, const std::vector<std::string> &args,
                    const char *huem = HUEM_BINARY) {
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) abort();
  pid_t pid = fork();
  if (pid == 0) {
    // A new session has no controlling terminal, so huem cannot reach the one the tests were
    // started from through /dev/tty either.
    setsid();
    // _exit and not exit: the child is a copy of the test program, and must not flush its buffers
    // or run its exit handlers a second time.
    if (chdir(dir.c_str()) != 0) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    dup2(in, 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    close(out[0]);
    close(err[0]);
    // The environment is made the same for every run, so that results do not depend on the
    // terminal or multiplexer around the tests.
    unsetenv("TMUX");
    setenv("TERM", "xterm-256color", 1);
    std::vector<char *> argv = {(char *)huem};
    for (const std::string &a : args) argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    // execv returns only if it failed; 127 is what a shell gives for a command it cannot find.
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent has to drop its own writing ends before it reads, or read_all would wait for an end
  // that never comes.
  close(out[1]);
  close(err[1]);
  run_result r;
  r.out = read_all(out[0]);
  r.err = read_all(err[0]);
  close(out[0]);
  close(err[0]);
  // Waiting comes after reading: a child with more output than a pipe holds would block on writing
  // and never exit.
  waitpid(pid, &r.status, 0);
  r.status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
  return r;
}

void write_text(const temp_dir &dir, const std::string &name, const std::string &text) {
  dir.write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

// Levels no 6-bit DAC holds, in a kitty file.
std::string odd_kitty() {
  std::string out;
  char line[64];
  for (int n = 0; n < 16; ++n) {
    snprintf(line, sizeof line, "color%d #%02x%02x%02x\n", n, n * 16 + 1, 254 - n * 13, n * 7 + 2);
    out += line;
  }
  return out;
}

// huem runs in the temporary directory while the tests open the same file from their own, so
// HUEM_PALETTE_DIR has to be an absolute path.
std::string shipped(const char *name) {
  return std::string(HUEM_PALETTE_DIR) + "/" + name;
}

TEST(scheme_verbs, export_then_import_gives_the_huem_file_back) {
  temp_dir dir;
  run_result ex = run_huem(dir.root(), {"export", "konsole", shipped("dusk.pal")});
  ASSERT_EQ(ex.status, 0) << ex.err;
  write_text(dir, "dusk.colorscheme", ex.out);
  run_result im = run_huem(dir.root(), {"import", "dusk.colorscheme", "-o", "dusk.pal"});
  ASSERT_EQ(im.status, 0) << im.err;
  EXPECT_NE(im.err.find("read dusk.colorscheme as konsole"), std::string::npos) << im.err;
  // Each attribute's entry comes back; the entries no attribute shows are
  // not in a terminal's scheme.
  std::vector<uint8_t> back = dir.read("dusk.pal");
  std::ifstream f(shipped("dusk.pal"), std::ios::binary);
  std::vector<uint8_t> original((std::istreambuf_iterator<char>(f)), {});
  // A HUEM file is 9 bytes of header and 256 entries of 3 levels: 9 + 768 = 777.
  ASSERT_EQ(back.size(), 777u);
  // The entries in order of attribute: attribute 6 shows entry 20, and 8 to 15 show 56 to 63.
  // Entry 20 is at bytes 69 to 71, from 9 + 3 * 20.
  for (int entry : {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63})
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(back[9 + 3 * entry + k], original[9 + 3 * entry + k]) << entry;
}

TEST(scheme_verbs, colours_that_came_exactly_go_out_exactly) {
  temp_dir dir;
  write_text(dir, "odd.conf", odd_kitty());
  run_result ex = run_huem(dir.root(), {"export", "kitty", "odd.conf"});
  ASSERT_EQ(ex.status, 0) << ex.err;
  EXPECT_NE(ex.out.find(odd_kitty()), std::string::npos) << ex.out;
  // LOAD sets the terminal to them exactly too.
  run_result load = run_huem(dir.root(), {"LOAD", "odd.conf"});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.err, "");
  EXPECT_NE(load.out.find(term::colour_set(15, {0xf1, 0x3b, 0x6b})), std::string::npos);
  EXPECT_NE(load.out.find(term::colour_set(1, {0x11, 0xf1, 0x09})), std::string::npos);
  // And show lists them as the file has them, each on its own line.
  run_result show = run_huem(dir.root(), {"show", "odd.conf"});
  ASSERT_EQ(show.status, 0) << show.err;
  std::istringstream listed(show.out);
  std::string line;
  for (int n = 0; n < 16 && std::getline(listed, line); ++n) {
    char hex[16];
    snprintf(hex, sizeof hex, "  #%02x%02x%02x  ", n * 16 + 1, 254 - n * 13, n * 7 + 2);
    EXPECT_NE(line.find(hex), std::string::npos) << line;
  }
}

struct failing_run {
  std::vector<std::string> args;
  const char *message;
};

TEST(scheme_verbs, bad_input_says_where_exits_1_and_writes_nothing) {
  temp_dir dir;
  std::string broken = odd_kitty();
  broken.replace(broken.find("color3 #"), 15, "color3 #zz");
  write_text(dir, "broken.conf", broken);
  write_text(dir, "fifteen.conf", odd_kitty().substr(0, odd_kitty().find("color15")));
  write_text(dir, "plain.txt", "hello\n");
  dir.write("old.pal", std::vector<uint8_t>(777, 1));
  std::string huge = odd_kitty();
  while (huge.size() <= (2u << 20)) huge += "# a comment to make the file large\n";
  write_text(dir, "huge.conf", huge);
  const failing_run runs[] = {
      {{"import", "broken.conf", "-o", "new.pal"},
       "error:broken.conf: read as kitty: line 4: color3: '#zz"},
      {{"import", "fifteen.conf", "-o", "old.pal"},
       "error:fifteen.conf: read as kitty: colour 15 missing"},
      {{"import", "plain.txt", "-o", "new.pal"},
       "error:plain.txt is not a HUEM file\nplain.txt: not a palette file"},
      // Another terminal's settings, with one line like ghostty's.
      {{"import", fixture_path("terminator.config"), "-o", "new.pal"},
       "terminator.config: not a palette file of any format HUEM knows (huem formats lists "
       "them); the nearest, ghostty, cannot read it: line 11: palette: "},
      {{"import", "none.conf", "-o", "new.pal"}, "error:can't open file none.conf\n"},
      {{"export", "kitty", "broken.conf"}, "error:broken.conf: read as kitty: line 4"},
      {{"export", "base16", "broken.conf"}, "huem: base16 files are only read"},
      {{"export", "nonsense"}, "huem: no format \"nonsense\""},
      {{"export"}, "FORMAT is required"},
      {{"import", "a", "b"}, "was not expected"},
      {{"LOAD", "broken.conf"}, "\nerror:broken.conf: read as kitty: line 4: color3"},
      {{"import", "huge.conf", "-o", "new.pal"}, "error:huge.conf: larger than 1024 KiB"},
  };
  for (const failing_run &r : runs) {
    run_result got = run_huem(dir.root(), r.args);
    EXPECT_EQ(got.status, 1) << r.args[0] << " " << got.err;
    EXPECT_EQ(got.out, "") << r.args[0];
    EXPECT_NE(got.err.find(r.message), std::string::npos) << got.err;
  }
  EXPECT_EQ(dir.names(), (std::vector<std::string>{"broken.conf", "fifteen.conf", "huge.conf",
                                                   "old.pal", "plain.txt"}));
  EXPECT_EQ(dir.read("old.pal"), std::vector<uint8_t>(777, 1));
}

// A file that cannot be loaded is told in one line, the same in every
// program that loads one: LOAD's words, the file's line and the reason
// included, whether LOAD, show, export or import met it.
TEST(scheme_verbs, every_verb_tells_a_failed_load_as_load_does) {
  temp_dir dir;
  std::string broken = odd_kitty();
  broken.replace(broken.find("color3 #"), 15, "color3 #zz");
  write_text(dir, "broken.conf", broken);
  write_text(dir, "plain.txt", "hello\n");
  std::vector<uint8_t> cut(pal_signature, pal_signature + sizeof pal_signature);
  cut.resize(100, 1);
  dir.write("cut.pal", cut);
  const struct {
    const char *file, *line;
  } files[] = {
      {"broken.conf", "error:broken.conf: read as kitty: line 4: color3: '#zz"},
      {"plain.txt", "error:plain.txt is not a HUEM file\n"},
      {"cut.pal", "error:error reading file cut.pal\n"},
      {"none.pal", "error:can't open file none.pal\n"},
  };
  for (const auto &f : files) {
    const std::vector<std::string> runs[] = {{"LOAD", f.file},
                                             {"show", f.file},
                                             {"export", "kitty", f.file},
                                             {"import", f.file, "-o", "new.pal"}};
    for (const std::vector<std::string> &args : runs) {
      run_result got = run_huem(dir.root(), args);
      EXPECT_EQ(got.status, 1) << args[0] << " " << f.file;
      EXPECT_EQ(got.out, "") << args[0] << " " << f.file;
      size_t at = got.err.find(f.line);
      // The line stands on its own: at the start, or after LOAD's banner.
      EXPECT_TRUE(at != std::string::npos && (at == 0 || got.err[at - 1] == '\n'))
          << args[0] << " " << f.file << ": " << got.err;
    }
  }
}

// Which theme of a foot file was taken, and which colours were converted
// from another space, is told; the foot export is in the form current
// foot reads, or the older one by its name.
TEST(scheme_verbs, the_import_says_what_it_took) {
  temp_dir dir;
  std::string both = fixture_path("foot/both.ini");
  const struct {
    std::string file, scheme;
    const char *told;
  } runs[] = {
      {both, "", "as foot, the light theme ([colors-light], the one the file starts in)"},
      {both, "dark", "as foot, the dark theme ([colors-dark], as asked)"},
      {fixture_path("iterm/0x96f.itermcolors"), "",
       "as iterm2, colours 0-15 converted from Display P3 to sRGB"},
  };
  for (const auto &[file, scheme, told] : runs) {
    std::vector<std::string> args = {"import", file, "-o", "out.pal"};
    if (!scheme.empty()) args.insert(args.end(), {"--scheme", scheme});
    run_result r = run_huem(dir.root(), args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
  }
  run_result today = run_huem(dir.root(), {"export", "foot", both, "--scheme", "dark"});
  EXPECT_NE(today.out.find("[colors-dark]\ncursor=1e1c1f ffb000\nforeground=eeeeec\n"
                           "background=1e1c1f\n"),
            std::string::npos)
      << today.out;
  run_result old = run_huem(dir.root(), {"export", "foot-1.22", both});
  EXPECT_NE(old.out.find("[cursor]\ncolor=f5f5f5 526eff\n\n[colors]\nforeground=2e3038\n"
                         "background=f5f5f5\n"),
            std::string::npos)
      << old.out;
}

// Each export is called what its source calls it, else after its file,
// else what --name says: two exports put side by side in one settings
// file are told apart.
TEST(scheme_verbs, an_export_keeps_the_scheme_s_name) {
  temp_dir dir;
  write_text(dir, "odd.conf", odd_kitty());
  const struct {
    std::vector<std::string> args;
    const char *written;
  } runs[] = {
      {{"export", "windows-terminal", fixture_path("settings.json"), "--scheme", "One Half Dark"},
       "\"name\": \"One Half Dark\""},
      {{"export", "windows-terminal", "odd.conf"}, "\"name\": \"odd\""},
      {{"export", "konsole", shipped("dusk.pal")}, "\nDescription=dusk\n"},
      {{"export", "wezterm", fixture_path("dracula.base24.yaml")}, "name = 'Dracula'"},
      {{"export", "xfce4-terminal", "odd.conf", "--name", "Odd \x1b]0;one\x07"},
       "\nName=Odd ?]0;one?\n"},
  };
  for (const auto &r : runs) {
    run_result got = run_huem(dir.root(), r.args);
    EXPECT_EQ(got.status, 0) << got.err;
    EXPECT_NE(got.out.find(r.written), std::string::npos) << r.args[1] << "\n" << got.out;
  }
}

// A scheme's default foreground, background and cursor go through LOAD
// (OSC 10, 11 and 12, after the sixteen) and through every export; a HUEM
// file has none, and LOAD then sets the sixteen only.
TEST(scheme_verbs, default_colours_are_carried_through) {
  temp_dir dir;
  write_text(dir, "odd.conf",
             odd_kitty() + "foreground #123456\nbackground #654321\ncursor #abcdef\n");
  run_result load = run_huem(dir.root(), {"LOAD", "odd.conf"});
  ASSERT_EQ(load.status, 0) << load.err;
  size_t sixteenth = load.out.find(term::colour_set(15, {0xf1, 0x3b, 0x6b}));
  ASSERT_NE(sixteenth, std::string::npos);
  EXPECT_EQ(load.out.substr(sixteenth + term::colour_set(15, {0xf1, 0x3b, 0x6b}).size()),
            "\x1b]10;rgb:12/34/56\x1b\\\x1b]11;rgb:65/43/21\x1b\\\x1b]12;rgb:ab/cd/ef\x1b\\");
  const std::pair<const char *, const char *> exports[] = {
      {"kitty", "foreground #123456\nbackground #654321\ncursor #abcdef\n"},
      {"osc-script",
       "printf '\\033]10;#123456\\033\\\\'\nprintf '\\033]11;#654321\\033\\\\'\n"
       "printf '\\033]12;#abcdef\\033\\\\'\n"},
      {"xresources", "*foreground: #123456\n*background: #654321\n*cursorColor: #abcdef\n"},
  };
  for (const auto &[format, written] : exports) {
    run_result ex = run_huem(dir.root(), {"export", format, "odd.conf"});
    EXPECT_NE(ex.out.find(written), std::string::npos) << format << "\n" << ex.out;
  }
  run_result pal = run_huem(dir.root(), {"LOAD", shipped("dusk.pal")});
  EXPECT_EQ(pal.out.find("\x1b]10;"), std::string::npos);
  EXPECT_EQ(pal.out.find("\x1b]11;"), std::string::npos);
}

TEST(scheme_verbs, export_without_a_file_needs_a_terminal) {
  temp_dir dir;
  run_result r = run_huem(dir.root(), {"export", "kitty"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no terminal to read the palette from"), std::string::npos) << r.err;
}

TEST(scheme_verbs, formats_lists_every_format_and_help_is_there) {
  temp_dir dir;
  run_result r = run_huem(dir.root(), {"formats"});
  ASSERT_EQ(r.status, 0);
  // The line break before the name and the blank after it make this a whole name at the start of a
  // line, so one name inside another does not count. Something must also be printed above the
  // first format.
  for (const formats::scheme_format *f : formats::all_formats())
    EXPECT_NE(r.out.find(std::string("\n") + f->name + " "), std::string::npos) << f->name;
  for (const char *verb : {"export", "import", "formats"}) {
    run_result help = run_huem(dir.root(), {verb, "--help"});
    EXPECT_EQ(help.status, 0) << verb;
    EXPECT_NE(help.out.find(std::string("Usage: huem ") + verb), std::string::npos) << help.out;
  }
}

TEST(scheme_verbs, import_to_standard_output_is_the_huem_file) {
  temp_dir dir;
  write_text(dir, "odd.conf", odd_kitty());
  run_result r = run_huem(dir.root(), {"import", "odd.conf"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.size(), 777u);
  EXPECT_EQ(r.out.substr(0, 9), "HUEMAP100");
  // ANSI 1 is attribute 4, whose entry is 4: 0x11 0xf1 0x09 in 6 bits.
  EXPECT_EQ(r.out.substr(9 + 12, 3), std::string("\x04\x3c\x02", 3));
}

std::string fixture_text(const char *name) {
  std::string here = __FILE__;
  std::ifstream f(here.substr(0, here.rfind('/')) + "/fixtures/" + name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), {});
}

// A file of several schemes: LOAD says how to choose one, and the way it
// says works there as on every verb, the option before or after the file.
TEST(scheme_verbs, load_takes_the_scheme_its_message_asks_for) {
  temp_dir dir;
  write_text(dir, "settings.json", fixture_text("settings.json"));
  run_result unchosen = run_huem(dir.root(), {"LOAD", "settings.json"});
  EXPECT_EQ(unchosen.status, 1);
  EXPECT_EQ(unchosen.out, "");
  EXPECT_NE(unchosen.err.find("2 schemes; choose one with --scheme NAME: \"Campbell\""),
            std::string::npos)
      << unchosen.err;
  // One Half Dark's red is #e06c75, Campbell's #c50f1f.
  const std::vector<std::string> chosen[] = {
      {"LOAD", "settings.json", "--scheme", "One Half Dark"},
      {"load", "--scheme", "One Half Dark", "settings.json"},
      {"LOAD", "settings.json", "--scheme=One Half Dark"},
  };
  for (const std::vector<std::string> &args : chosen) {
    run_result r = run_huem(dir.root(), args);
    EXPECT_EQ(r.status, 0) << args[1] << ": " << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find(term::colour_set(1, {0xe0, 0x6c, 0x75})), std::string::npos);
  }
  run_result show = run_huem(dir.root(), {"show", "settings.json", "--scheme", "Campbell"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("#c50f1f"), std::string::npos) << show.out;
  const failing_run refused[] = {
      {{"LOAD", "settings.json", "--scheme", "Nope"}, "no scheme \"Nope\"; there are"},
      {{"LOAD", "settings.json", "--scheme"}, "usage: huem [LOAD filespec]"},
      {{"LOAD", "settings.json", "other.pal"}, "usage: huem [LOAD filespec]"},
      {{"show", "settings.json"}, "choose one with --scheme NAME"},
  };
  for (const failing_run &r : refused) {
    run_result got = run_huem(dir.root(), r.args);
    EXPECT_EQ(got.status, 1) << r.args.back();
    EXPECT_EQ(got.out, "") << r.args.back();
    EXPECT_NE(got.err.find(r.message), std::string::npos) << got.err;
  }
}

// "-" is standard output, as for other programs, not a file of that name.
TEST(scheme_verbs, import_to_dash_writes_standard_output) {
  temp_dir dir;
  write_text(dir, "odd.conf", odd_kitty());
  run_result dash = run_huem(dir.root(), {"import", "odd.conf", "-o", "-"});
  ASSERT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.out, run_huem(dir.root(), {"import", "odd.conf"}).out);
  EXPECT_EQ(dash.out.size(), 777u);
  EXPECT_EQ(dir.names(), std::vector<std::string>{"odd.conf"});
}

// The entries the sixteen attributes show, in attribute order, and the
// ANSI colour each is.
const int attribute_entry[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
int ansi_of_attribute(int a) {
  return (a & 0b1010) | ((a & 1) << 2) | ((a & 4) >> 2);
}

// A HUEM file keeps 6 bits a level: each of a scheme's levels goes in at
// the nearest (at most 2 of 255 off), and every 6-bit level comes back
// as itself through an export and an import.
TEST(scheme_verbs, a_huem_file_holds_the_nearest_six_bit_levels) {
  temp_dir dir;
  write_text(dir, "odd.conf", odd_kitty());
  run_result r = run_huem(dir.root(), {"import", "odd.conf", "-o", "odd.pal"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<uint8_t> pal = dir.read("odd.pal");
  ASSERT_EQ(pal.size(), 777u);
  int below_top_bits = 0;
  for (int a = 0; a < 16; ++a) {
    int n = ansi_of_attribute(a);
    const int level8[3] = {n * 16 + 1, 254 - n * 13, n * 7 + 2};
    for (int k = 0; k < 3; ++k) {
      int got = pal[9 + 3 * attribute_entry[a] + k];
      EXPECT_EQ(got, (int)lround(level8[k] * 63 / 255.0)) << "colour " << n << " level " << k;
      below_top_bits += got != level8[k] >> 2;
    }
  }
  EXPECT_EQ(below_top_bits, 6);

  // Every 6-bit level in the sixteen's entries, over two files.
  for (int first : {0, 48}) {
    std::vector<uint8_t> levels(777, 0);
    memcpy(levels.data(), "HUEMAP100", 9);
    for (int a = 0; a < 16; ++a)
      for (int k = 0; k < 3; ++k)
        levels[9 + 3 * attribute_entry[a] + k] = (uint8_t)((first + 3 * a + k) % 64);
    dir.write("levels.pal", levels);
    run_result ex = run_huem(dir.root(), {"export", "kitty", "levels.pal"});
    ASSERT_EQ(ex.status, 0) << ex.err;
    write_text(dir, "levels.conf", ex.out);
    run_result im = run_huem(dir.root(), {"import", "levels.conf", "-o", "back.pal"});
    ASSERT_EQ(im.status, 0) << im.err;
    std::vector<uint8_t> back = dir.read("back.pal");
    for (int a = 0; a < 16; ++a)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(back[9 + 3 * attribute_entry[a] + k], levels[9 + 3 * attribute_entry[a] + k])
            << "attribute " << a;
  }
}

// huem copied where no huem-schemes lies beside it, then beside one that
// answers nonsense: scheme files fail plainly, HUEM files still load.
TEST(scheme_verbs, without_a_working_scheme_program_huem_says_so) {
  temp_dir dir;
  std::ifstream in(HUEM_BINARY, std::ios::binary);
  std::vector<uint8_t> program((std::istreambuf_iterator<char>(in)), {});
  dir.write("huem", program);
  std::string huem = dir.path("huem");
  ASSERT_EQ(chmod(huem.c_str(), 0755), 0);
  write_text(dir, "odd.conf", odd_kitty());
  if (run_huem(dir.root(), {"formats"}, huem.c_str()).status == 0)
    GTEST_SKIP() << "a huem-schemes is installed on this machine, which the copy finds";
  const failing_run missing[] = {
      {{"LOAD", "odd.conf"}, "odd.conf: scheme files need the program huem-schemes, not found in "},
      {{"formats"}, "huem: formats needs the program huem-schemes"},
      {{"export", "kitty", "odd.conf"}, "huem: export needs the program huem-schemes"},
  };
  for (const failing_run &r : missing) {
    run_result got = run_huem(dir.root(), r.args, huem.c_str());
    EXPECT_EQ(got.status, 1) << r.args[0];
    EXPECT_NE(got.err.find(r.message), std::string::npos) << got.err;
    EXPECT_NE(got.err.find(dir.root() + "/"), std::string::npos) << got.err;
  }
  run_result pal = run_huem(dir.root(), {"LOAD", shipped("dusk.pal")}, huem.c_str());
  EXPECT_EQ(pal.status, 0) << pal.err;
  EXPECT_NE(pal.out.find("\x1b]4;15;"), std::string::npos);

  write_text(dir, "huem-schemes", "#!/bin/sh\necho hello\n");
  ASSERT_EQ(chmod(dir.path("huem-schemes").c_str(), 0755), 0);
  run_result bad = run_huem(dir.root(), {"LOAD", "odd.conf"}, huem.c_str());
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_NE(bad.err.find("odd.conf: huem-schemes failed or gave no answer huem knows"),
            std::string::npos)
      << bad.err;

  // One that never answers is stopped after its seconds, and said so.
  write_text(dir, "huem-schemes", "#!/bin/sh\nexec sleep 60\n");
  run_result slow = run_huem(dir.root(), {"LOAD", "odd.conf"}, huem.c_str());
  EXPECT_EQ(slow.status, 1);
  EXPECT_NE(slow.err.find("odd.conf: huem-schemes gave no answer in 10 seconds and was stopped"),
            std::string::npos)
      << slow.err;
}

}  // namespace
