// Scheme files made to hurt the readers (nested thousands deep, a megabyte
// of brackets, keys or lines), read by the real huem and huem-schemes:
// each is refused, or read, with a true message, within a bounded stack,
// time and memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "formats/format_error.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "formats/text_bounds.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_dir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The test of
// __has_feature(address_sanitizer) has an #if of its own because a compiler without __has_feature
// could not parse the call, even behind a defined() on the same line.
const bool under_asan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool under_asan = true;
#else
const bool under_asan = false;
#endif
#else
const bool under_asan = false;
#endif

// How one run of huem ended. Only standard error is kept, since the refusals checked here are told
// there.
struct run_result {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string err;
};

// huem with `args` in `dir`, its address space limited to `limit_mb`
// (0: unlimited); standard output goes nowhere.
run_result run_limited(const std::string &dir, const std::vector<std::string> &args, int limit_mb) {
  int err[2];
  // The pipe has to exist before the fork, so that parent and child hold ends of the same one.
  if (pipe(err) != 0) abort();
  pid_t pid = fork();
  if (pid == 0) {
    // The child leaves by _exit, not exit, so that it neither runs the test program's exit
    // handlers nor flushes its copied output buffers. 126 (no directory) and 127 (no program) stay
    // distinct from the 1 that a refusal gives.
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (limit_mb > 0) {
      // Shifting by 20 turns megabytes into bytes: 32 becomes 33554432. The limit is set after the
      // fork, so it binds the child and not the test program, and it lasts through execv and into
      // any process huem starts.
      struct rlimit r = {(rlim_t)limit_mb << 20, (rlim_t)limit_mb << 20};
      setrlimit(RLIMIT_AS, &r);
    }
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(err[1], 2);
    close(err[0]);
    // The pointers lead into the strings of `args`, which live until execv replaces the process.
    // The list must end in a null pointer.
    std::vector<char *> argv = {(char *)HUEM_BINARY};
    for (const std::string &a : args) argv.push_back((char *)a.c_str());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent has to give up its own writing end, or the read loop below would never see the end
  // of the file.
  close(err[1]);
  run_result r{0, ""};
  char buf[4096];
  // The pipe is emptied before waitpid: a child with more to say than the pipe holds would block
  // on writing while the parent waited for it to end.
  for (ssize_t n; (n = read(err[0], buf, sizeof buf)) > 0;) r.err.append(buf, (size_t)n);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A crash cannot pass for a refusal: a stack overflow that ends in signal 11 gives 139, an abort
  // on signal 6 gives 134.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

// The room is reserved at once, so building a megabyte does not copy the text again and again as
// it grows.
std::string repeat(const std::string &unit, size_t times) {
  std::string out;
  out.reserve(unit.size() * times);
  for (size_t k = 0; k < times; ++k) out += unit;
  return out;
}

// `head`, then `unit` as often as fits in the largest file a reader takes.
std::string megabyte_of(const std::string &head, const std::string &unit,
                        const std::string &tail = "") {
  // The division rounds down, so the result may fall short of the limit but never passes it. With
  // a limit of 100, a head of 32 and a unit of 6, 68 bytes are left: 11 units, 98 bytes in all.
  // Head and tail together must not exceed the limit, or the unsigned subtraction wraps round.
  size_t room = formats::max_scheme_bytes - head.size() - tail.size();
  return head + repeat(unit, room / unit.size()) + tail;
}

// `head`, then `format` with 0, 1, 2 ... in hex, up to nearly a megabyte.
std::string numbered(const std::string &head, const char *format, const std::string &tail = "") {
  // The counter makes each item differ, so keys do not repeat. `format` must take one unsigned
  // number as %x and its result must fit in `item`. The tail is counted before an item is added,
  // so there is still room for it when the loop stops.
  std::string out = head;
  char item[64];
  for (unsigned n = 0;; ++n) {
    int len = snprintf(item, sizeof item, format, n);
    if (out.size() + (size_t)len + tail.size() > formats::max_scheme_bytes) break;
    out.append(item, (size_t)len);
  }
  return out + tail;
}

// A sound file of the named format, with sixteen different colours: colour 1 has the levels 16, 0
// and 254. The format must be one that can be written, not one that is only read.
std::string written(const char *format) {
  formats::palette16 p{};
  for (int n = 0; n < 16; ++n) p.colour[n] = {(uint8_t)(n * 16), 0, (uint8_t)(255 - n)};
  return formats::format_named(format)->write(p, "");
}

const std::string toml_head = "[colors.normal]\n[colors.bright]\n";
const std::string yaml_head = "base0F: 1\n";
const std::string json_head = "{\"black\": 1, \"brightWhite\": 1, \"x\": ";
const std::string plist_head = "<plist><dict><key>Ansi 0 Color</key>";

struct hostile_case {
  const char *name;
  const char *file;
  // A function rather than a string, so that a megabyte is built when its test runs and not held
  // for every case from the start.
  std::function<std::string()> text;
  const char *message;  // in what huem says, after "FILE: read as FORMAT: "
  int limit_mb;         // the address space it is read in
};

// GoogleTest prints a parameter through this function; the name stands for the case instead of its
// raw bytes.
void PrintTo(const hostile_case &c, std::ostream *os) {
  *os << c.name;
}

class hostile_scheme : public testing::TestWithParam<hostile_case> {};

// Refused with the message, exit 1, no crash, nothing written; and in the
// memory given, where it can be limited.
TEST_P(hostile_scheme, is_refused_plainly_within_its_bounds) {
  const hostile_case &c = GetParam();
  temp_dir dir;
  std::string text = c.text();
  // A text over the size limit could be refused for its size alone, and the bound meant here would
  // go untested.
  ASSERT_LE(text.size(), formats::max_scheme_bytes);
  dir.write(c.file, std::vector<uint8_t>(text.begin(), text.end()));
  int limit = under_asan ? 0 : c.limit_mb;
  run_result r = run_limited(dir.root(), {"import", c.file, "-o", "out.pal"}, limit);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("out.pal"));
  // The skip comes last, so status, message and missing output are checked under AddressSanitizer
  // too; just the memory bound goes unproved.
  if (under_asan) GTEST_SKIP() << "AddressSanitizer reserves terabytes: no memory limit applies";
}

// Depth comes from brackets, from dotted keys and from both together: the inline tables put five
// key parts in each of 100 braces, 500 parts in all. The plist case expects the XML parser's
// complaint about unclosed elements, not the nesting message.
INSTANTIATE_TEST_SUITE_P(
    deep, hostile_scheme,
    testing::Values(
        hostile_case{"toml_dotted_key", "a.toml",
                     [] { return toml_head + repeat("a.", 259999) + "a = 1\n"; },
                     "read as alacritty: line 3: too deeply nested", 32},
        hostile_case{"toml_header", "a.toml",
                     [] { return toml_head + "[" + repeat("a.", 259999) + "a]\n"; },
                     "read as alacritty: line 3: too deeply nested", 32},
        hostile_case{"toml_inline_tables_of_dotted_keys", "a.toml",
                     [] { return toml_head + "x = " + repeat("{a.a.a.a.a = ", 100) + "\n"; },
                     "read as alacritty: line 3: too deeply nested", 32},
        hostile_case{"toml_lists", "a.toml", [] { return megabyte_of(toml_head + "x = ", "["); },
                     "read as alacritty: line 3: too deeply nested", 32},
        hostile_case{"json_lists", "a.json", [] { return megabyte_of(json_head, "["); },
                     "read as windows-terminal: line 1: too deeply nested", 32},
        hostile_case{"yaml_flow_lists", "a.yaml",
                     [] { return megabyte_of(yaml_head + "x: ", "["); },
                     "read as base16: line 2: too deeply nested", 32},
        hostile_case{"yaml_flow_maps", "a.yaml", [] { return megabyte_of(yaml_head + "x: ", "{"); },
                     "read as base16: line 2: too deeply nested", 32},
        hostile_case{"plist_elements", "a.itermcolors",
                     [] { return megabyte_of(plist_head, "<a>"); },
                     "read as iterm2: line 1: XML: Start-end tags mismatch", 48}),
    printed_name());

INSTANTIATE_TEST_SUITE_P(
    many, hostile_scheme,
    testing::Values(
        hostile_case{"toml_keys", "a.toml", [] { return numbered(toml_head, "k%x = 1\n"); },
                     "read as alacritty: line 20001: more than 20000 keys, tables and values", 32},
        hostile_case{"toml_tables", "a.toml", [] { return megabyte_of(toml_head, "[[a]]\n"); },
                     "read as alacritty: line 20001: more than 20000 keys, tables and values", 32},
        hostile_case{"toml_list_items", "a.toml",
                     [] { return megabyte_of(toml_head + "x = [", "{},", "]"); },
                     "read as alacritty: line 3: more than 20000 keys, tables and values", 32},
        hostile_case{"yaml_keys", "a.yaml", [] { return numbered(yaml_head, "k%x: 1\n"); },
                     "read as base16: line 20001: more than 20000 keys, items and brackets", 32},
        hostile_case{"yaml_items", "a.yaml",
                     [] { return megabyte_of(yaml_head + "x:\n", "- 1\n"); },
                     "read as base16: line 20001: more than 20000 keys, items and brackets", 32},
        hostile_case{"yaml_flow_items", "a.yaml",
                     [] { return megabyte_of(yaml_head + "x: [", "[],", "]"); },
                     "read as base16: line 2: more than 20000 keys, items and brackets", 32},
        hostile_case{"json_objects", "a.json",
                     [] { return megabyte_of(json_head + "[", "{},", "{}]}"); },
                     "read as windows-terminal: key black: is not a string", 64},
        hostile_case{
            "json_keys", "a.json",
            [] { return numbered(json_head.substr(0, json_head.size() - 7), ", \"%x\": 1", "}"); },
            "read as windows-terminal: key black: is not a string", 64},
        hostile_case{"plist_keys", "a.itermcolors",
                     [] {
                       // The colour's key stands in the tail, behind all the numbered ones, so a
                       // message naming it shows that the reader got through them. Its value <a/>
                       // is what the message objects to.
                       return numbered("<plist><dict>", "<key>%x</key><a/>",
                                       "<key>Ansi 0 Color</key><a/></dict></plist>");
                     },
                     "read as iterm2: key Ansi 0 Color: is not a dictionary", 48},
        hostile_case{"konsole_sections", "a.colorscheme",
                     [] { return numbered("[Color0]\n[Color0Intense]\n", "[S%x]\nColor=1\n"); },
                     "read as konsole: no palette colours found", 32},
        hostile_case{"foot_keys", "foot.ini",
                     [] { return numbered("[colors]\nregular0=000000\n", "k%x=1\n"); },
                     "read as foot: colours 1, 2", 32}),
    printed_name());

// A million line ends cost the line formats no list of lines, and the
// others no more than their text.
INSTANTIATE_TEST_SUITE_P(
    lines, hostile_scheme,
    testing::Values(
        hostile_case{"kitty", "kitty.conf",
                     [] { return megabyte_of("color0 #000000\ncolor15 #ffffff\n", "\n"); },
                     "read as kitty: colours 1, 2", 16},
        hostile_case{"toml", "a.toml", [] { return megabyte_of(toml_head, "\n"); },
                     "read as alacritty: no palette colours found", 16},
        hostile_case{"yaml", "a.yaml", [] { return megabyte_of(yaml_head, "\n"); },
                     "read as base16: key base0F: '1' is not a colour", 16},
        hostile_case{"plist", "a.itermcolors", [] { return megabyte_of(plist_head, "\n"); },
                     "read as iterm2: line 1048", 16},
        hostile_case{"konsole", "a.colorscheme",
                     [] { return megabyte_of("[Color0]\n[Color0Intense]\n", "\n"); },
                     "read as konsole: no palette colours found", 16}),
    printed_name());

// Large but sound: read whole through the editor's LOAD, whose helper has
// seconds to answer, not refused and not timed out.
TEST(hostile_scheme, a_megabyte_of_json_loads_through_the_editor) {
  std::string scheme = written("windows-terminal");
  // Without its closing brace the object can take more members; each tail below closes it again.
  // The list's tail starts with one more {} because JSON allows no comma before the bracket.
  scheme.erase(scheme.rfind('}'));
  const std::pair<const char *, std::string> cases[] = {
      {"105,000 keys", numbered(scheme, ",\"%x\": 1", "}")},
      {"350,000 objects in a list", megabyte_of(scheme + ",\"x\": [", "{},", "{}]}")},
  };
  for (const auto &[name, text] : cases) {
    temp_dir dir;
    ASSERT_LE(text.size(), formats::max_scheme_bytes);
    dir.write("big.json", std::vector<uint8_t>(text.begin(), text.end()));
    run_result r = run_limited(dir.root(), {"LOAD", "big.json"}, 0);
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    // Standard error must be empty: a load that succeeds with a warning fails here.
    EXPECT_EQ(r.err, "") << name;
  }
}

// Right at the bounds a file still reads; one step past, it is refused.
TEST(hostile_scheme, the_bounds_are_where_they_say) {
  std::string toml = written("alacritty") + "[deep]\n";
  std::string json = written("windows-terminal");
  // The YAML is spelled out by hand because base16 files are only read, never written. All sixteen
  // keys are there, so that depth alone can make the file fail.
  std::string yaml;
  for (int n = 0; n < 16; ++n)
    yaml += "base0" + std::string(1, "0123456789ABCDEF"[n]) + ": 000000\n";
  struct edge {
    const char *name;
    std::function<std::string(int)> text;  // nested `depth` deep
    const char *file;
  };
  // What counts as a level differs. In TOML the [deep] table is one and each key part another:
  // depth 4 gives a.a.a under it. In JSON the outer object is one, so depth 3 has two lists. In
  // YAML the outer mapping is not counted and depth 3 is three brackets. The JSON text is spliced
  // in after its own opening brace, dropped by substr(1).
  const edge edges[] = {
      {"toml", [&](int depth) { return toml + repeat("a.", depth - 2) + "a = 1\n"; }, "a.toml"},
      {"json",
       [&](int depth) {
         return "{\"x\": " + repeat("[", depth - 1) + repeat("]", depth - 1) + "," + json.substr(1);
       },
       "a.json"},
      {"yaml",
       [&](int depth) { return yaml + "x: " + repeat("[", depth) + repeat("]", depth) + "\n"; },
       "a.yaml"},
  };
  for (const edge &e : edges) {
    // The reader is called directly, not through huem, so the exception itself can be looked at.
    EXPECT_NO_THROW(formats::import_text(e.text(formats::max_nesting), e.file, {})) << e.name;
    try {
      formats::import_text(e.text(formats::max_nesting + 1), e.file, {});
      // Reached only if nothing was thrown: one level too many must not be read quietly.
      ADD_FAILURE() << e.name << " was read";
    } catch (const formats::format_error &err) {
      EXPECT_NE(std::string(err.what()).find("too deeply nested"), std::string::npos) << err.what();
    }
  }
}

}  // namespace
