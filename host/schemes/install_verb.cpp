// `huem install`: a palette written where a terminal program looks for
// its colours, so that its new windows start with it, and said exactly
// what was written and how it is turned on. The terminal's own
// configuration changes only on --include, by one line (or the few
// settings that choose the theme), with the old file kept beside it.
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <string>

#include "host/schemes/install/gnome_settings.h"
#include "host/schemes/install/install_files.h"
#include "host/schemes/install/install_targets.h"
#include "host/schemes/install/program_run.h"
#include "host/schemes/install/terminal_clues.h"
#include "host/schemes/verbs.h"
#include "pc/terminal/session/user_folders.h"
#include "pc/terminal/session/user_messages.h"
#include "platform/pc.h"

namespace term {

namespace {

// What the command line gave: the options fill it while parsing and run_install reads it
// afterwards. An empty `terminal` asks for detection, an empty `file` for this terminal's own
// palette.
struct install_args {
  std::string terminal, file, scheme, name;
  bool include = false, force = false;
};

// The result is the failing exit status, so a caller can write `return complain(...)` and stop
// there.
int complain(const std::string &message) {
  tell_line(stderr, "huem: " + message);
  return 1;
}

// run_install gathers the results in `told`, with the call to the left of `&&`, so later lines are
// still tried after one has failed.
bool say(const std::string &line) {
  return tell_line(stdout, line);
}

// An absolute KITTY_CONFIG_DIRECTORY is taken; a relative or empty one leaves `kitty` as "", the
// same as when it is not set.
install::user_folders folders_of_user() {
  install::user_folders f{home_folder(), config_home(), data_home(), ""};
  if (const char *kitty = getenv("KITTY_CONFIG_DIRECTORY"); kitty && kitty[0] == '/')
    f.kitty = kitty;
  return f;
}

// The version a terminal's program gives: the first word of
// `PROGRAM --version` that begins with a digit ("foot version: 1.13.1").
std::string version_of_program(const char *program) {
  install::program_result r = install::run_program({program, "--version"});
  // A program that is not on PATH, was killed or exited with an error has a status other than 0,
  // and its version counts as unknown.
  if (r.status != 0) return "";
  const std::string &out = r.output;
  for (size_t at = 0; at < out.size(); ++at) {
    // A digit counts at the very start or after a blank, so in "lib2 1.4" the 2 is passed over and
    // "1.4" is returned.
    bool word_start = at == 0 || out[at - 1] == ' ';
    if (!word_start || out[at] < '0' || out[at] > '9') continue;
    size_t end = out.find_first_of(" \n\t", at);
    return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }
  return "";
}

// A file there now is replaced only where huem install wrote it.
bool ours(const std::string &text) {
  // The marker must lie wholly within the first 512 bytes; further down, the file counts as
  // someone else's.
  return text.substr(0, 512).find(install::install_marker) != std::string::npos;
}

// The edit as the user would write it.
std::string edit_text(const install::config_edit &e) {
  // Every kind but set_keys is a single line. For set_keys the section, if any, comes first and
  // each key follows on its own line: section "a" with x set to 1 and separator "=" gives "[a]",
  // then "x=1".
  if (e.kind != install::edit_kind::set_keys) return e.line;
  std::string out = e.section.empty() ? "" : "[" + e.section + "]";
  for (const auto &[key, value] : e.keys)
    out += (out.empty() ? "" : "\n") + key + e.separator + value;
  return out;
}

// Goes on while `at` is no more than the size, so "a\nb" gives two lines, and an empty text or a
// final newline still gives a line of two blanks.
void say_indented(const std::string &text) {
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    say("  " + text.substr(at, end - at));
    at = end + 1;
  }
}

// One change worked out in memory before any file is touched: the text to back up and the text to
// write. `edit` points into the plan's `edits`, so the plan must outlive this and that vector must
// not change meanwhile.
struct planned_edit {
  const install::config_edit *edit;
  install::file_state was;
  std::string old_text;
  install::edit_result result;
};

// Null means the complaint is already printed, except where a detected name has no target. `how`
// and `version` are filled on detection alone; with --terminal they stay empty, and the version is
// then asked of the program.
const install::install_target *chosen_target(const install_args &a, std::string *how,
                                             std::string *version) {
  if (!a.terminal.empty()) {
    const install::install_target *t = install::target_named(a.terminal);
    if (!t)
      complain("no terminal \"" + a.terminal + "\" to install for; --terminal takes " +
               install::target_names());
    return t;
  }
  install::identified id = install::identify_terminal(install::gather_clues());
  if (!id.terminal) {
    complain("can't tell which terminal program this is" +
             (id.clue.empty() ? std::string() : " (" + id.clue + ")") +
             "; name it with --terminal: " + install::target_names());
    return nullptr;
  }
  *how = id.clue;
  *version = id.version;
  return install::target_named(id.terminal);
}

int run_install(const install_args &a) {
  std::string how, version;
  const install::install_target *target = chosen_target(a, &how, &version);
  if (!target) return 1;
  install::install_request request;
  request.target = target;
  if (target->program) {
    // What the running terminal said of itself goes before the program on PATH, which may be a
    // different installation. A target without a program gets no version at all.
    if (a.terminal.empty() && !version.empty())
      request.version = version;
    else
      request.version = version_of_program(target->program);
  }
  if (!palette_for_verb(a.file, a.scheme, "install", &request.palette)) return 1;
  request.name = scheme_name_for(a.name, a.file);
  install::install_plan plan = install::plan_install(request, folders_of_user());
  if (!plan.problem.empty()) return complain(plan.problem);
  // With `by_hand` set there is no edit to make, so --include is refused before the theme file is
  // written, not half carried out.
  if (a.include && !plan.by_hand.empty())
    return complain("--include: " + plan.by_hand + "; nothing written");

  // Everything that could refuse is asked before anything is written.
  std::string why;
  // Both run parallel to plan.files: entry k holds the old text and state of file k, which the
  // writing loop below uses to decide on a backup.
  std::vector<std::string> old_theme(plan.files.size());
  std::vector<install::file_state> theme_was(plan.files.size());
  for (size_t k = 0; k < plan.files.size(); ++k) {
    const std::string &path = plan.files[k].path;
    theme_was[k] = install::read_text(path, &old_theme[k], &why);
    if (theme_was[k] == install::file_state::failed)
      return complain(path + ": can't read it (" + why + "); nothing written");
    if (theme_was[k] == install::file_state::read && !ours(old_theme[k]) && !a.force)
      return complain(path +
                      " is there and huem install did not write it; move it away, or give "
                      "--force to replace it (it is kept as a backup); nothing written");
  }
  std::vector<planned_edit> edits;
  if (a.include)
    for (const install::config_edit &e : plan.edits) {
      planned_edit p{&e, install::file_state::missing, {}, {}};
      p.was = install::read_text(e.path, &p.old_text, &why);
      if (p.was == install::file_state::failed)
        return complain(e.path + ": can't read it (" + why + "); nothing written");
      // Works on the text just read and writes nothing, so a refusal of the last edit still leaves
      // every file as it was.
      p.result = install::apply_edit(p.old_text, e);
      if (p.result.outcome == install::edit_result::refused) {
        complain(e.path + ": not changed: " + p.result.text + "; add this to it yourself:");
        tell_lines(stderr, edit_text(e));
        return complain("nothing written");
      }
      edits.push_back(p);
    }

  std::string settings_before;
  bool runs_script = a.include && plan.include_runs_script;
  // Read now because the script will overwrite these settings; the text becomes the backup that
  // can be run to restore them.
  if (runs_script && !install::gnome_settings_now(&settings_before, &why))
    return complain("can't read GNOME Terminal's settings as they are (" + why +
                    "); nothing written");

  std::string source = a.file.empty() ? "this terminal's palette" : "the palette of " + a.file;
  bool told = say("huem install: for " + std::string(target->title) +
                  (how.empty() ? "" : " (" + how + ")") + ", " + source);
  if (!plan.format_note.empty())
    told = say("in the format " + plan.format + ": " + plan.format_note) && told;
  for (size_t k = 0; k < plan.files.size(); ++k) {
    const install::theme_file &f = plan.files[k];
    std::string backup;
    // Reached with --force alone, since the checks above turn back a foreign file otherwise. A
    // theme that huem install wrote is replaced with no backup.
    if (theme_was[k] == install::file_state::read && !ours(old_theme[k])) {
      if (!install::keep_backup(f.path, old_theme[k], &backup, &why)) return complain(why);
      told = say("kept the old " + f.path + " as " + backup) && told;
    }
    if (!install::make_folders_for(f.path, &why) || !install::write_file(f.path, f.text, &why))
      return complain(f.path + ": not written: " + why + "; any file there is as it was");
    told = say("wrote " + f.path) && told;
  }
  for (const planned_edit &p : edits) {
    const std::string &path = p.edit->path;
    // The configuration has this edit from an earlier run or by the user's hand, so running the
    // command twice adds nothing and makes no second backup.
    if (p.result.outcome == install::edit_result::already) {
      told = say(path + " takes it in already: left as it was") && told;
      continue;
    }
    std::string backup;
    // A configuration that did not exist has nothing to keep, and the messages below then say
    // "made" instead of "added to".
    if (p.was == install::file_state::read) {
      if (!install::keep_backup(path, p.old_text, &backup, &why)) return complain(why);
      told = say("kept the old " + path + " as " + backup) && told;
    }
    if (!install::make_folders_for(path, &why) || !install::write_file(path, p.result.text, &why))
      return complain(path + ": not changed: " + why + "; it is as it was");
    told = say(std::string(p.was == install::file_state::read ? "added to " : "made ") + path +
               (p.was == install::file_state::read ? ":" : " with:")) &&
           told;
    say_indented(edit_text(*p.edit));
  }
  if (runs_script) {
    // The script is the plan's first theme file, already written by the loop above; a plan with
    // include_runs_script must therefore have at least one file.
    const std::string &script = plan.files[0].path;
    std::string backup;
    // The backup must be on disk before the script runs, since the failure message below sends the
    // user to it.
    if (!install::keep_backup(script, settings_before, &backup, &why)) return complain(why);
    told = say("kept the profile's colours as they were in " + backup + " (sh " + backup +
               " puts them back)") &&
           told;
    // Given 20 seconds in place of the default 3. Running out of time leaves status -1, which is
    // reported as a failure like any other nonzero status.
    install::program_result r = install::run_program({"sh", script}, 20000);
    if (r.status != 0)
      return complain("sh " + script + " failed; sh " + backup + " puts back what it set");
    told = say("ran sh " + script + ": it set the default profile's colours") && told;
  }
  if (!a.include) {
    told = say("to turn it on: " + plan.turn_on +
               (plan.by_hand.empty() ? " (or run huem install again with --include)" : "")) &&
           told;
    // The opening words of `turn_on` decide whether the edits are shown, so a plan that wants its
    // lines printed here must begin the text in just this way.
    if (plan.turn_on.starts_with("add the line"))
      for (const install::config_edit &e : plan.edits) say_indented(edit_text(e));
  }
  told = say("then " + plan.once_on) && told;
  // Turns `told` into the exit status, so the outcome of the printing counts as well as that of
  // the writing.
  return end_standard_output(told, "huem");
}

// The file as the Message line has room for: under $HOME as "~/...", and
// a path too long for it losing its start, since its end names the file.
std::string notice_for(const std::string &path) {
  const std::string said = "Saved ";
  std::string home = home_folder(), shown = path;
  // The slash is part of the comparison, so a home of /home/al does not shorten /home/alice/x.
  if (!home.empty() && path.starts_with(home + "/")) shown = "~" + path.substr(home.size());
  size_t room = (size_t)pc_notice_length - said.size();
  // The three dots count towards the room: with room for 20, a path of 30 characters keeps its
  // last 17.
  if (shown.size() > room) shown = "..." + shown.substr(shown.size() - (room - 3));
  return said + shown;
}

}  // namespace

// The Save counterpart of run_install: it writes the theme files alone, makes no edit to the
// configuration and runs no script. `name` comes with one closing character, which is dropped
// ("kitty:" gives "kitty"). On failure `why` holds the full reason and `notice` a short one.
theme_saved save_theme_for(const std::string &name, const formats::palette16 &palette) {
  theme_saved out;
  std::string terminal = name.substr(0, name.size() - 1);
  const install::install_target *target = install::target_named(terminal);
  if (!target) {
    out.why = "no terminal \"" + terminal + "\" to save a theme for; a Save to NAME: takes " +
              install::target_names() + "; nothing written";
    out.notice = "Not saved: no terminal " + terminal;
    return out;
  }
  install::install_request request;
  request.target = target;
  // No detection here: the target was named, so the version can come from its program alone.
  if (target->program) request.version = version_of_program(target->program);
  request.palette = palette;
  install::install_plan plan = install::plan_install(request, folders_of_user());
  if (!plan.problem.empty()) {
    out.why = plan.problem + "; nothing written";
    out.notice = "Not saved: HOME is not set";
    return out;
  }
  // As huem install: everything that could refuse is asked first, and a
  // file it did not write is never replaced (the Save has no --force).
  std::string why;
  // A separate pass over all the files before the first write, so a refusal of the second file
  // does not leave the first one replaced.
  for (const install::theme_file &f : plan.files) {
    std::string old;
    install::file_state was = install::read_text(f.path, &old, &why);
    if (was == install::file_state::failed) {
      out.why = f.path + ": can't read it (" + why + "); nothing written";
      out.notice = "Not saved: can't read old theme";
      return out;
    }
    if (was == install::file_state::read && !ours(old)) {
      out.why = f.path +
                " is there and huem install did not write it; move it away, or run huem "
                "install --force; nothing written";
      out.notice = "Not saved: theme isn't huem's";
      return out;
    }
  }
  for (const install::theme_file &f : plan.files) {
    if (!install::make_folders_for(f.path, &why)) {
      out.why = f.path + ": not written: " + why + "; any file there is as it was";
      out.notice = "Not saved: can't make its folder";
      return out;
    }
    if (!install::write_file(f.path, f.text, &why)) {
      out.why = f.path + ": not written: " + why + "; any file there is as it was";
      out.notice = "Not saved: " + why;
      return out;
    }
  }
  out.ok = true;
  // Names the first file even where the plan has several, and needs the plan to have at least one.
  out.notice = notice_for(plan.files.front().path);
  return out;
}

// `asked` is the verb wanted: another verb's name skips this one, while null adds it regardless.
void add_install_verb(CLI::App &app, int &status, const char *asked) {
  if (asked && strcmp(asked, "install") != 0) return;
  // Shared because parsing happens after this function has returned: the options write into its
  // fields, and the callback's copy of the pointer keeps it alive.
  auto in = std::make_shared<install_args>();
  CLI::App *i = app.add_subcommand(
      "install",
      "Write a palette where a terminal program reads its colours, so that its new windows "
      "start with it: FILE's (a HUEM file or any importable one), or without FILE the "
      "terminal's own. Says what it wrote and how to turn it on");
  i->add_option("FILE", in->file, "the palette to install");
  i->add_option("--terminal", in->terminal,
                "the terminal program: " + install::target_names() +
                    "; without it, the one this runs in, as it tells (its answers to XTVERSION "
                    "and device attributes, its variables such as KITTY_WINDOW_ID, the programs "
                    "above)");
  i->add_flag(
      "--include", in->include,
      "also add the one line that takes the theme in to the terminal's configuration "
      "(or set the settings that choose it), keeping the old one beside it as .huem-backup");
  i->add_flag("--force", in->force,
              "replace a theme file of that name that huem install did not write (kept as a "
              "backup)");
  i->add_option("--name", in->name, "what the scheme is called, where its format names one");
  i->add_option("--scheme", in->scheme,
                "which scheme of a file that holds several (of a foot file: dark or light)");
  // `status` is captured by reference, so the caller's variable must still exist when the command
  // line is parsed.
  i->callback([in, &status] { status = run_install(*in); });
}

}  // namespace term
