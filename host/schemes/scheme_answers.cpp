/*
 * Turns one request from the command line into one answer on standard output: a greeting, a line
 * with a status word, then whatever that status calls for. Each kind of request has a function
 * that returns its answer as a string, with an empty string standing for arguments it cannot read.
 * The dispatcher writes only after that string is complete, so a failure while building it is
 * still answered with a single status.
 */
#include "host/schemes/scheme_answers.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "formats/format_error.h"
#include "formats/scheme_file.h"
#include "host/schemes/common/scheme_colours.h"
#include "host/schemes/common/scheme_protocol.h"
#include "host/schemes/verbs.h"
#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

namespace protocol = scheme_protocol;

// One line of the answer: a library's message may hold line ends.
std::string one_line(std::string text) {
  // Each line end becomes one space, so "a\r\nb" comes out as "a", two spaces, "b" and the closing
  // line end. A line end left inside would shift the lines that the reader takes by position.
  for (char &c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text + "\n";
}

std::string broken(const std::string &why, const std::string &notice) {
  return std::string(protocol::broken_word) + "\n" + one_line(why) + one_line(notice);
}

// The file on standard input; `choice` and `name` as the protocol says.
std::string import_answer(const char *choice, const char *name) {
  formats::imported got;
  try {
    got = formats::import_stream(stdin, name, protocol::read_choice(choice));
  } catch (const formats::not_a_scheme &) {
    // Not an error: the asker is told that this is no scheme and can go on without one.
    return std::string(protocol::none_word) + "\n";
  } catch (const formats::format_error &e) {
    return broken(e.what(), emu::problem_notice(e.what()));
  } catch (const std::bad_alloc &) {
    // Caught so that the asker still gets a reason instead of a helper that died.
    return broken("out of memory", "Out of memory");
  }
  return std::string(protocol::done_word) + "\n" + protocol::colours_word(got.result.palette) +
         "\n" +
         one_line(emu::import_notice(got.format->name, got.result.left_out.size(),
                                     got.result.first_scheme, got.result.schemes));
}

std::string export_answer(const char *name, const char *colours) {
  formats::palette16 p{};
  if (!protocol::read_colours(colours, &p)) return std::string();
  const formats::scheme_format *f = formats::format_for_name(name);
  if (!f) return std::string(protocol::none_word) + "\n";
  if (!f->write)
    return broken(std::string(f->name) + " files are only read, not written",
                  std::string(f->name) + " files are read only");
  try {
    // The file's text goes out as it is, without one_line: its line ends are content, and the
    // reader takes all that follows the status line.
    return std::string(protocol::done_word) + "\n" + f->write(p, formats::name_from_file(name));
  } catch (const std::bad_alloc &) {
    return broken("out of memory", "Out of memory");
  }
}

// The editor's Save to "kitty:".
std::string install_answer(const char *name, const char *colours) {
  formats::palette16 p{};
  if (!protocol::read_colours(colours, &p)) return std::string();
  theme_saved saved = save_theme_for(name, p);
  if (!saved.ok) return broken(saved.why, saved.notice);
  return std::string(protocol::done_word) + "\n" + one_line(saved.notice);
}

}  // namespace

bool is_scheme_request(int argc, char **argv) {
  return argc >= 2 && strcmp(argv[1], protocol::request_word) == 0;
}

int answer_scheme_request(int argc, char **argv) {
  std::string answer;
  // Five arguments are the program, the request word, the kind and two values: choice and name for
  // an import, name and colours for the other two.
  if (argc == 5 && strcmp(argv[2], protocol::import_word) == 0)
    answer = import_answer(argv[3], argv[4]);
  else if (argc == 5 && strcmp(argv[2], protocol::export_word) == 0)
    answer = export_answer(argv[3], argv[4]);
  else if (argc == 5 && strcmp(argv[2], protocol::install_word) == 0)
    answer = install_answer(argv[3], argv[4]);
  if (answer.empty()) {
    tell_linef(stderr, "%s: not a request huem makes", protocol::program_name);
    return 2;
  }
  // Only after the test for empty, which the greeting would otherwise hide.
  answer.insert(0, protocol::greeting);
  // Output to a pipe is buffered, so a failed write may show only at the flush. The non-zero
  // status makes huem discard the answer.
  if (fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() || fflush(stdout) != 0)
    return 1;
  return 0;
}

}  // namespace term
