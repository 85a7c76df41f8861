// Text from outside through every verb of the real huem: scheme files that
// carry escape sequences, C1 and broken UTF-8 in their keys, values and
// scheme names (raw, or as their parsers spell them: JSON \u001b, YAML \e,
// XML &#x1b;), and file names that carry them. Whatever the file holds or
// the name is, what huem writes for a person is text a terminal only
// shows: no C0 but the line end, no DEL, no C1, and UTF-8 throughout.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "tests/bad_input/hostile_text.h"
#include "tests/terminal/run_huem.h"

namespace {

struct outcome {
  int runs = 0, raw = 0;
};

// Runs huem; checks the error stream, and standard output where it is
// text for a person (not LOAD's palette sequences, nor a HUEM file).
run_result run_checked(const std::vector<std::string> &args, bool output_is_text, outcome *o) {
  run_result r = run_huem(args, {"XDG_CONFIG_HOME=/nonexistent"});
  std::string label;
  for (const std::string &a : args) label += a + " ";
  ++o->runs;
  std::string err = first_raw_byte(r.err);
  std::string out = output_is_text ? first_raw_byte(r.out) : std::string();
  if (!err.empty() || !out.empty()) ++o->raw;
  EXPECT_EQ(err, "") << label << "\nstderr: " << r.err;
  EXPECT_EQ(out, "") << label << "\nstdout: " << r.out;
  return r;
}

TEST(hostile_text, scheme_files_through_every_verb) {
  std::vector<std::string> seeds = hostile_seeds();
  ASSERT_GE(seeds.size(), 20u) << "the hostile seeds in " HUEM_SCHEME_CORPUS;
  temp_dir dir;
  std::string out_pal = dir.path("out.pal");
  outcome o;
  for (const std::string &seed : seeds) {
    dir.write(seed, hostile_file(seed));
    std::string file = dir.path(seed);
    run_checked({"LOAD", file}, false, &o);
    run_checked({"import", file, "-o", out_pal}, true, &o);
    run_checked({"import", file, "--scheme", "x", "-o", out_pal}, true, &o);
    run_checked({"export", "kitty", file}, true, &o);
    run_checked({"show", file}, true, &o);
  }
  EXPECT_EQ(o.raw, 0) << "of " << o.runs << " runs";
}

// What was escaped still shows where it stood, in the one form.
TEST(hostile_text, what_a_file_says_is_shown_escaped) {
  temp_dir dir;
  outcome o;
  std::string refused = "hostile-kitty-osc-title-value";
  dir.write(refused, hostile_file(refused));
  EXPECT_NE(run_checked({"LOAD", dir.path(refused)}, false, &o)
                .err.find("'\\x1b]0;PWNED\\x07\\x1b]4;1;#00ff00\\x07' is not a colour"),
            std::string::npos);
  // Read, with the escape in a key the import leaves out.
  std::string taken = "hostile-xresources-escape-key";
  dir.write(taken, hostile_file(taken));
  run_result r = run_checked({"import", dir.path(taken), "-o", dir.path("x.pal")}, true, &o);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("left out: *\\x1b]0;PWNED\\x07foreground"), std::string::npos) << r.err;
  std::string named = "hostile-windows-terminal-json-name";
  dir.write(named, hostile_file(named));
  r = run_checked({"import", dir.path(named), "--scheme", "x", "-o", dir.path("x.pal")}, true, &o);
  EXPECT_NE(r.err.find("there are \"\\x1b]0;PWNED\\x07\""), std::string::npos) << r.err;
}

struct hostile_name {
  const char *name;  // raw bytes
  const char *shown;
};

const hostile_name hostile_names[] = {
    {"n\x1b]0;PWNED\x07.conf", "n\\x1b]0;PWNED\\x07.conf"},
    {"n\x1b]52;c;cHduZWQ=\x07", "n\\x1b]52;c;cHduZWQ=\\x07"},
    {"n\x9b"
     "31m",
     "n\\x9b31m"},
    {"n\xc2\x9b"
     "31m",
     "n\\xc2\\x9b31m"},
    {"n\x7f", "n\\x7f"},
    {"n\xff", "n\\xff"},
    {"n\xc0\xaf", "n\\xc0\\xaf"},
    {"n\ttab\nline", "n\\x09tab\\x0aline"},
    {"\xc3\xa9\x1b]0;PWNED\x07", "\xc3\xa9\\x1b]0;PWNED\\x07"},
};

TEST(hostile_text, names_and_arguments_through_every_verb) {
  temp_dir dir;
  std::string out_pal = dir.path("out.pal");
  const char hostile[] = "color1 \x1b]0;PWNED\x07\n";
  outcome o;
  for (const hostile_name &h : hostile_names) {
    std::string name = h.name;
    dir.write(name, std::vector<uint8_t>(hostile, hostile + sizeof hostile - 1));
    std::string file = dir.path(name), missing = dir.path("no-" + name);
    run_checked({"LOAD", file}, false, &o);
    // A bare name is looked for in the palette folders, and the message
    // names them all.
    run_result r = run_checked({"LOAD", "no-" + name}, false, &o);
    EXPECT_NE(r.err.find(std::string("looked for no-") + h.shown), std::string::npos) << r.err;
    r = run_checked({"LOAD", missing}, false, &o);
    EXPECT_NE(r.err.find(h.shown), std::string::npos) << r.err;
    run_checked({"import", file, "-o", out_pal}, true, &o);
    run_checked({"import", missing, "-o", out_pal}, true, &o);
    run_checked({"import", file, "--scheme", name, "-o", out_pal}, true, &o);
    run_checked({"import", file, "-o", dir.path(name + "/x")}, true, &o);
    run_checked({"export", "kitty", file}, true, &o);
    run_checked({"export", "kitty", missing}, true, &o);
    r = run_checked({"export", name}, true, &o);
    EXPECT_NE(r.err.find(h.shown), std::string::npos) << r.err;
    run_checked({"export", "kitty", file, "--" + name}, true, &o);
    run_checked({"show", file}, true, &o);
    run_checked({"show", missing}, true, &o);
    run_checked({"show", "-" + name}, true, &o);
    run_checked({"show", file, name}, true, &o);
  }
  EXPECT_EQ(o.raw, 0) << "of " << o.runs << " runs";
}

}  // namespace
