// The seam's scheme questions in huem, answered by huem-schemes: the
// formats' libraries stay out of every start of huem and of its memory,
// and are loaded only when a scheme file is met.
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/schemes/common/scheme_colours.h"
#include "host/schemes/common/scheme_protocol.h"
#include "host/schemes/relay/scheme_program.h"
#include "pc/emulated/theme_save.h"

namespace {

namespace protocol = term::scheme_protocol;

// Set by broken() alone and not cleared by a later success, so it has a meaning only right after a
// call that returned scheme_broken.
std::string problem;

int broken(const std::string &why, const std::string &notice) {
  problem = why;
  emu::post_scheme_notice(notice);
  return scheme_broken;
}

// Also called with `failed` when the helper ran well but its text does not follow the protocol,
// which is why the last message covers both cases.
int helper_failed(term::scheme_run run) {
  if (run == term::scheme_run::missing)
    return broken(std::string("scheme files need the program ") + protocol::program_name +
                      ", not found in " + term::scheme_program_places() + "; reinstall huem",
                  std::string(protocol::program_name) + " missing");
  if (run == term::scheme_run::timed_out)
    return broken(std::string(protocol::program_name) + " gave no answer in " +
                      std::to_string(term::scheme_answer_seconds) + " seconds and was stopped",
                  std::string(protocol::program_name) + " took too long");
  return broken(std::string(protocol::program_name) + " failed or gave no answer huem knows",
                std::string(protocol::program_name) + " failed");
}

// The answer read a line at a time, after its greeting.
struct answer_reader {
  // A reference, not a copy: the answer string must outlive the reader and stay unchanged while it
  // is read.
  const std::string &text;
  size_t at = 0;
  // Has to be called once, before line(), because it moves `at` past the greeting. It does so even
  // when the greeting is wrong, so the callers give up on false.
  bool greeted() {
    size_t n = strlen(protocol::greeting);
    at = n;
    return text.compare(0, n, protocol::greeting) == 0;
  }
  // A line counts only with its line end, so an answer cut short is noticed. From "ab\ncd" the
  // first call gives "ab" and moves `at` from 0 to 3; the second finds no line end and returns
  // false, leaving *out and `at` alone.
  bool line(std::string *out) {
    size_t nl = text.find('\n', at);
    if (nl == std::string::npos) return false;
    *out = text.substr(at, nl - at);
    at = nl + 1;
    return true;
  }
};

// "broken": why, for the error stream, and the notice.
int broken_answer(answer_reader &r) {
  // Both lines must be there; with either missing, the answer is treated as a failed helper rather
  // than shown in part.
  std::string why, notice;
  if (!r.line(&why) || !r.line(&notice)) return helper_failed(term::scheme_run::failed);
  return broken(why, notice);
}

// The length test keeps the pointer from going before the start of a short name. For "A.PAL", n is
// 5 and the comparison starts at index 1, ignoring case.
bool ends_with_pal(const char *name) {
  size_t n = strlen(name);
  return n >= 4 && strcasecmp(name + n - 4, ".pal") == 0;
}

}  // namespace

// The file is opened here and handed over as the helper's standard input; `name` goes along as an
// argument. `dac` is passed on for writing only at the very end, once the whole answer has been
// checked.
int pc_import_scheme(const char *name, uint8_t *dac) {
  // Devices and pipes are read as HUEM files only: one can go on for ever.
  file_kind kind = file_none;
  char *target = pc_file_target(name, &kind);
  // O_NONBLOCK keeps open from waiting should the path have become a pipe since its kind was
  // looked up; the fstat below then judges the file really opened.
  int fd = target && kind == file_regular ? open(target, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
  free(target);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) close(fd);
    emu::forget_scheme_defaults();
    return scheme_none;
  }
  std::string answer;
  term::scheme_run run =
      term::run_scheme_program({protocol::request_word, protocol::import_word,
                                protocol::choice_word(emu::scheme_choice()), name},
                               fd, &answer);
  close(fd);
  if (run != term::scheme_run::answered) return helper_failed(run);
  answer_reader r{answer};
  std::string word, hex, notice;
  if (!r.greeted() || !r.line(&word)) return helper_failed(term::scheme_run::failed);
  if (word == protocol::none_word) return emu::forget_scheme_defaults(), scheme_none;
  if (word == protocol::broken_word) return broken_answer(r);
  formats::palette16 colours{};
  // The colours and the notice are both read before either is used, so an incomplete answer
  // changes neither the palette nor the notice.
  if (word != protocol::done_word || !r.line(&hex) || !protocol::read_colours(hex, &colours) ||
      !r.line(&notice) || notice.empty())
    return helper_failed(term::scheme_run::failed);
  emu::take_scheme_colours(emu::the_pc(), colours, dac);
  emu::post_scheme_notice(notice);
  return scheme_done;
}

namespace {

// "kitty:": the helper writes the theme; the save that follows finds it
// done (pc/emulated/theme_save.h) and writes no bytes of its own.
int install_theme(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  std::string answer;
  term::scheme_run run =
      term::run_scheme_program({protocol::request_word, protocol::install_word, name,
                                protocol::colours_word(emu::attribute_colours(emu::the_pc(), dac))},
                               -1, &answer);
  if (run != term::scheme_run::answered) return helper_failed(run);
  answer_reader r{answer};
  std::string word, notice;
  if (!r.greeted() || !r.line(&word)) return helper_failed(term::scheme_run::failed);
  if (word == protocol::broken_word) return broken_answer(r);
  if (word != protocol::done_word || !r.line(&notice) || notice.empty())
    return helper_failed(term::scheme_run::failed);
  *bytes = static_cast<char *>(malloc(1));
  // The single byte only makes *bytes non-null, as on any success; *size is 0 because the helper
  // has already written the theme.
  if (!*bytes) return broken("out of memory", "Out of memory");
  *size = 0;
  emu::theme_written(name);
  emu::post_scheme_notice(notice);
  return scheme_done;
}

}  // namespace

int pc_export_scheme(const char *name, const uint8_t *dac, char **bytes, uint32_t *size) {
  // HUEM's own ending: no format claims it, and no helper is needed.
  if (ends_with_pal(name)) return scheme_none;
  if (emu::names_terminal(name)) return install_theme(name, dac, bytes, size);
  std::string answer;
  term::scheme_run run =
      term::run_scheme_program({protocol::request_word, protocol::export_word, name,
                                protocol::colours_word(emu::attribute_colours(emu::the_pc(), dac))},
                               -1, &answer);
  if (run != term::scheme_run::answered) return helper_failed(run);
  answer_reader r{answer};
  std::string word;
  if (!r.greeted() || !r.line(&word)) return helper_failed(term::scheme_run::failed);
  if (word == protocol::none_word) return scheme_none;
  if (word == protocol::broken_word) return broken_answer(r);
  if (word != protocol::done_word) return helper_failed(term::scheme_run::failed);
  // What follows the "done" line is the file itself, taken by length and not by lines, so line
  // ends and zero bytes survive. With 120 bytes in the answer and r.at at 20, n is 100.
  size_t rest = r.at;
  size_t n = answer.size() - rest;
  *bytes = static_cast<char *>(malloc(n ? n : 1));
  // An empty file still asks for one byte, since malloc(0) may return null and would be mistaken
  // for a lack of memory here.
  if (!*bytes) return broken("out of memory", "Out of memory");
  memcpy(*bytes, answer.data() + rest, n);
  *size = (uint32_t)n;
  return scheme_done;
}

// The pointer is into `problem`, so it holds only until the next broken() assigns a new reason.
const char *pc_scheme_problem() {
  return problem.c_str();
}
