// Bytes on the wire: each replayed session drawn by HUEM's frame encoder,
// by ncurses for the same frames, and the floor of a minimal diff, side by
// side, on two kinds of terminal: one with back-colour erase and REP (as
// xterm-256color's terminfo entry says), and one with neither. One line a
// figure, "terminal_session_name: value".
//
// huem_frame_bench                    every session
// huem_frame_bench --callgrind NAME   one session in this process, with
//                                     callgrind collecting only between
//                                     its marks
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "bench/frame_capture.h"
#include "bench/frame_record.h"
#include "bench/minimal_diff.h"
#include "bench/replay_sessions.h"
#include "bench/screen_check.h"
#include "control/entry.h"
#include "pc/terminal/caps/terminal_caps.h"

namespace {

// A kind of terminal: what HUEM is told it has, and the terminfo entry
// ncurses is given for the same.
struct terminal_kind {
  std::string name;
  term::drawing_caps caps;
  std::string terminfo_name;
};

// xterm-256color without back-colour erase and REP, for ncurses, in a
// terminfo folder of its own.
const char plain_entry[] =
    "xterm-256color-plain|xterm-256color without bce and rep,\n"
    "\tbce@, rep@, use=xterm-256color,\n";

bool make_plain_entry(const std::string &dir) {
  std::string source = dir + "/plain.ti";
  FILE *f = fopen(source.c_str(), "w");
  if (!f || fputs(plain_entry, f) < 0 || fclose(f) != 0) return false;
  std::string command = "tic -x -o '" + dir + "/terminfo' '" + source + "' 2>/dev/null";
  bool ok = system(command.c_str()) == 0;
  unlink(source.c_str());
  return ok;
}

struct totals {
  size_t frames = 0, huem = 0, ncurses = 0, bound = 0, palette = 0;
};

// The editor as the program runs it, on the emulated PC, with the session
// `name` as its input.
int run_editor(const std::string &name, bench::session_marks marks, FILE *out,
               const term::drawing_caps &caps) {
  emu::script input;
  bench::frame_capture capture(input, out, caps);
  std::function<void()> begin = marks.begin;
  marks.begin = [&capture, begin] {
    capture.begin_session();
    if (begin) begin();
  };
  if (!marks.end) marks.end = [] {};
  if (!bench::build_session(name, marks, input)) return 2;
  emu::the_pc().set_input(&capture);
  char program[] = "huem";
  char *argv[] = {program, nullptr};
  int status = huem_main(1, argv);
  emu::the_pc().set_input(nullptr);
  return input.overran() || !input.finished() ? 3 : status;
}

// Each session in a process of its own, so each starts from power-on.
bool record_session(const std::string &name, const std::string &path,
                    const term::drawing_caps &caps) {
  pid_t pid = fork();
  if (pid == 0) {
    FILE *out = fopen(path.c_str(), "wb");
    if (!out) _exit(1);
    int status = run_editor(name, {}, out, caps);
    _exit(fclose(out) == 0 ? status : 1);
  }
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

// The bytes ncurses sent to begin with, then for each frame; all it sent
// in `sent`.
std::vector<long> ncurses_bytes(const std::string &path, const std::string &sent,
                                const std::string &terminfo_name, const std::string &dir) {
  std::vector<long> out;
  std::string command = "TERMINFO='" + dir + "/terminfo' " + std::string(HUEM_NCURSES_PEER) + " '" +
                        path + "' '" + sent + "' '" + terminfo_name + "'";
  FILE *p = popen(command.c_str(), "r");
  if (!p) return out;
  for (long n; fscanf(p, "%ld", &n) == 1;) out.push_back(n);
  if (pclose(p) != 0) out.clear();
  return out;
}

std::string read_file(const std::string &path) {
  std::string text;
  FILE *f = fopen(path.c_str(), "rb");
  if (!f) return text;
  char buf[65536];
  for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  fclose(f);
  return text;
}

// Each renderer's bytes for each frame, played on a terminal in memory:
// they must show every frame. `huem` is what HUEM's encoder sends, drawn
// again from the frames alone, which must come out as it did in the run.
std::string check_screens(const std::vector<bench::frame> &frames, const std::string &ncurses,
                          const std::vector<long> &ncurses_sizes, const term::drawing_caps &caps) {
  if (frames.empty() || ncurses_sizes.size() != frames.size() + 1)
    return "the ncurses peer did not draw every frame";
  term::glyph_table glyphs(true);
  term::frame_encoder encoder(term::colour_mode::indexed, glyphs, caps);
  bench::screen_check huem_screen(caps.repeat, caps.repeat_multibyte),
      ncurses_screen(caps.repeat, caps.repeat_multibyte);
  ncurses_screen.feed(ncurses.substr(0, (size_t)ncurses_sizes[0]));
  size_t at = (size_t)ncurses_sizes[0];
  for (size_t k = 0; k < frames.size(); ++k) {
    const bench::frame &fr = frames[k];
    term::screen_image image = {};
    memcpy(image.cells, fr.cells, sizeof image.cells);
    image.cursor_col = fr.cursor_col;
    image.cursor_row = fr.cursor_row;
    image.cursor_visible = fr.cursor_visible;
    std::string huem;
    encoder.encode(image, 0, huem);
    std::string frame_no = "frame " + std::to_string(k) + ", ";
    if (huem.size() != fr.huem_bytes) return frame_no + "HUEM's encoder drew it otherwise";
    std::string wrong = huem_screen.feed(huem, fr);
    if (!wrong.empty()) return frame_no + "HUEM: " + wrong;
    wrong = ncurses_screen.feed(ncurses.substr(at, (size_t)ncurses_sizes[k + 1]), fr);
    if (!wrong.empty()) return frame_no + "ncurses: " + wrong;
    at += (size_t)ncurses_sizes[k + 1];
  }
  return "";
}

void print_figures(const std::string &name, const totals &t) {
  printf("%s_frames: %zu\n", name.c_str(), t.frames);
  printf("%s_huem_bytes: %zu\n", name.c_str(), t.huem);
  printf("%s_ncurses_bytes: %zu\n", name.c_str(), t.ncurses);
  printf("%s_bound_bytes: %zu\n", name.c_str(), t.bound);
  printf("%s_huem_per_ncurses: %.3f\n", name.c_str(), (double)t.huem / (double)t.ncurses);
  printf("%s_huem_per_bound: %.3f\n", name.c_str(), (double)t.huem / (double)t.bound);
  printf("%s_palette_bytes: %zu\n", name.c_str(), t.palette);
}

// One session's figures; false, with the reason on the error stream, when
// they cannot be had.
bool measure_session(const terminal_kind &kind, const std::string &name, const std::string &dir,
                     totals *t) {
  std::string path = dir + "/" + name + ".frames", sent = dir + "/" + name + ".ncurses";
  if (!record_session(name, path, kind.caps)) {
    fprintf(stderr, "%s: the editor did not play the session through\n", name.c_str());
    return false;
  }
  FILE *f = fopen(path.c_str(), "rb");
  std::vector<bench::frame> frames = f ? bench::read_frames(f) : std::vector<bench::frame>{};
  if (f) fclose(f);
  std::vector<long> peer = ncurses_bytes(path, sent, kind.terminfo_name, dir);
  std::string ncurses = read_file(sent);
  unlink(path.c_str());
  unlink(sent.c_str());
  std::string wrong = check_screens(frames, ncurses, peer, kind.caps);
  if (!wrong.empty()) {
    fprintf(stderr, "%s %s: %s\n", kind.name.c_str(), name.c_str(), wrong.c_str());
    return false;
  }
  // The start-up session is measured by its first screen; the others by
  // what follows it.
  bench::phase measured = name == "start_up" ? bench::phase::start_up : bench::phase::session;
  term::glyph_table glyphs(true);
  bench::minimal_diff diff(glyphs, kind.caps);
  for (size_t k = 0; k < frames.size(); ++k) {
    // The floor of the measured part, whatever state the part before
    // left the terminal in.
    if (measured == bench::phase::session && frames[k].phase == measured &&
        (k == 0 || frames[k - 1].phase != measured))
      diff.start_anywhere();
    size_t bound = diff.bytes(frames[k]);
    if (frames[k].phase != measured) continue;
    ++t->frames;
    t->huem += frames[k].huem_bytes;
    t->ncurses += (size_t)peer[k + 1];
    t->bound += bound;
    t->palette += frames[k].palette_bytes;
  }
  return true;
}

int compare_all() {
  char dir[] = "/tmp/huem-bench-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::string terminfo = std::string(dir) + "/terminfo";
  term::drawing_caps full = term::caps_from_terminfo("xterm-256color");
  bool ok = make_plain_entry(dir);
  if (!ok) fprintf(stderr, "frame_bench: tic could not build a terminfo entry\n");
  if (!full.erase_with_background || !full.erase_characters || !full.repeat) {
    fprintf(stderr, "frame_bench: terminfo does not give xterm-256color bce, ech and rep\n");
    ok = false;
  }
  const terminal_kind kinds[] = {{"bce_rep", full, "xterm-256color"},
                                 {"plain", {}, "xterm-256color-plain"}};
  for (const terminal_kind &kind : kinds) {
    if (!ok) break;
    totals all;
    for (const std::string &name : bench::session_names()) {
      totals t;
      if (!measure_session(kind, name, dir, &t)) {
        ok = false;
        continue;
      }
      print_figures(kind.name + "_" + name, t);
      all.frames += t.frames;
      all.huem += t.huem;
      all.ncurses += t.ncurses;
      all.bound += t.bound;
      all.palette += t.palette;
    }
    print_figures(kind.name + "_all", all);
  }
  system(("rm -rf '" + terminfo + "'").c_str());
  rmdir(dir);
  return ok ? 0 : 1;
}

int under_callgrind(const std::string &name) {
  bench::session_marks marks;
  marks.begin = [] { CALLGRIND_TOGGLE_COLLECT; };
  marks.end = [] { CALLGRIND_TOGGLE_COLLECT; };
  int status = run_editor(name, marks, nullptr, term::caps_from_terminfo("xterm-256color"));
  if (name == "hue_drag") printf("hue_drag_steps: %d\n", bench::hue_drag_steps());
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc == 1) return compare_all();
  if (argc == 3 && strcmp(argv[1], "--callgrind") == 0) return under_callgrind(argv[2]);
  fprintf(stderr, "usage: huem_frame_bench [--callgrind SESSION]\n");
  return 2;
}
