// `huem export`, `huem import` and `huem formats`: palettes between HUEM
// and the files terminals keep their colours in.
#include <ctype.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "control/command_line.h"
#include "formats/format_table.h"
#include "formats/scheme_file.h"
#include "host/schemes/in_process/scheme_seam.h"
#include "host/schemes/verbs.h"
#include "palette/palette_file.h"
#include "palette/palette_store.h"
#include "pc/terminal/palette/palette_search.h"
#include "pc/terminal/palette/tty_palette.h"
#include "pc/terminal/session/user_messages.h"

namespace term {

namespace {

// Returns 1 so that a verb can print and leave with `return complain(...)`; the functions that
// return bool ignore the value.
int complain(const std::string &message) {
  tell_line(stderr, "huem: " + message);
  return 1;
}

// A file into the emulated PC's palette, as `huem LOAD` takes it and
// found by name as LOAD finds it.
bool load_file(const std::string &typed, const std::string &scheme) {
  // Chosen before the load and also when `scheme` is empty, so that the load goes by this call's
  // wish. On success the colours are in work_dac, where the callers pick them up.
  emu::choose_scheme({scheme, false});
  std::string file = find_palette(typed);
  uint16_t code = load_palette_file(file.c_str());
  if (code == load_ok) return true;
  tell_load_error(code, file.c_str());
  // What this program knows beside the core's words: which format came
  // nearest, and where a name was looked for.
  if (code == load_not_palette && !emu::why_no_scheme().empty())
    tell_line(stderr, file + ": " + emu::why_no_scheme());
  if (std::string looked = where_looked(typed); !looked.empty()) tell_line(stderr, looked);
  return false;
}

// The terminal's sixteen colours as it gives them, at 8 bits, and the
// default colours it tells.
bool read_terminal_colours(formats::palette16 *out, const char *verb) {
  rgb8 colour[16];
  bool known[16];
  terminal_palette told;
  if (!ask_tty_palette(colour, known, &told)) {
    complain(std::string("no terminal to read the palette from; name a FILE to ") + verb);
    return false;
  }
  for (int n = 0; n < 16; ++n) {
    // All sixteen or nothing. When colour 7 is the first unknown one, 0 to 6 are already in *out,
    // so a caller must not use *out after false.
    if (!known[n]) {
      complain(std::string("the terminal did not tell its sixteen colours; name a FILE to ") +
               verb);
      return false;
    }
    out->colour[n] = {colour[n].r, colour[n].g, colour[n].b};
  }
  // The order here must match the indices of told.default_known and told.default_colour. A default
  // colour the terminal did not tell leaves its slot untouched, and the read still succeeds.
  std::optional<formats::rgb> *slot[default_colour_count] = {&out->foreground, &out->background,
                                                             &out->cursor};
  for (int k = 0; k < default_colour_count; ++k)
    if (told.default_known[k])
      *slot[k] = formats::rgb{told.default_colour[k].r, told.default_colour[k].g,
                              told.default_colour[k].b};
  return true;
}

bool write_out(const void *bytes, size_t size) {
  // The flush is part of the test: buffered bytes may fail only there, for instance on a full
  // disk.
  if (fwrite(bytes, 1, size, stdout) == size && fflush(stdout) == 0) return true;
  complain("can't write to standard output");
  return false;
}

// Filled in by CLI11 while it parses and read by the callback. An empty string means that the
// argument was not given.
struct export_args {
  std::string format, file, scheme, name;
};

int run_export(const export_args &a) {
  // The format is settled first, so a wrong or read-only one is refused before a file is loaded or
  // the terminal asked.
  const formats::scheme_format *f = formats::format_named(a.format);
  if (!f) return complain("no format \"" + a.format + "\"; huem formats lists them");
  if (!f->write) return complain(std::string(f->name) + " files are only read, not written");
  formats::palette16 p{};
  // The reason has been printed by then, so only the status is left to return.
  if (!palette_for_verb(a.file, a.scheme, "export", &p)) return 1;
  // Has to come after palette_for_verb: without --name it looks at the name remembered from the
  // last import.
  std::string text = f->write(p, scheme_name_for(a.name, a.file));
  return write_out(text.data(), text.size()) ? 0 : 1;
}

struct import_args {
  std::string file, out, scheme;
};

int run_import(const import_args &given) {
  // A copy, because "-" is turned into an empty `out` below, leaving one spelling of standard
  // output to test for.
  import_args a = given;
  // As for any program that writes a file: "-" is standard output.
  if (a.out == "-") a.out.clear();
  if (a.out.empty() && isatty(STDOUT_FILENO))
    return complain("a HUEM file is not for the terminal's eyes; give -o OUT or redirect");
  if (!load_file(a.file, a.scheme)) return 1;
  // Empty when no foreign format was involved. The line goes to the error stream because standard
  // output may be carrying the palette's bytes.
  const std::string &took = emu::last_import();
  tell_line(stderr,
            "huem: read " + a.file + " as " + (took.empty() ? "a HUEM palette file" : took));
  // The file is the signature followed directly by dac_bytes of work_dac. Both lengths are given
  // outright, so zero bytes do not end the string early.
  std::string bytes(pal_signature, sizeof pal_signature);
  bytes.append(reinterpret_cast<const char *>(work_dac), dac_bytes);
  if (a.out.empty()) return write_out(bytes.data(), bytes.size()) ? 0 : 1;
  uint16_t saved = save_file_bytes(a.out.c_str(), bytes.data(), (uint32_t)bytes.size());
  if (saved != save_ok) {
    std::string why = save_result_words(saved);
    // The words follow a colon here, so "Disk full" becomes "disk full". tolower is undefined for
    // a negative char, hence the cast.
    why[0] = (char)tolower((unsigned char)why[0]);
    return complain(a.out + ": not saved: " + why + "; any file there is as it was");
  }
  return 0;
}

std::string names_of(const formats::scheme_format &f) {
  std::string out;
  // Empty names are skipped and add no space: "a", "" and "b" give "a b".
  for (std::string_view n : f.names)
    if (!n.empty()) out += (out.empty() ? "" : " ") + std::string(n);
  return out;
}

// Relies on a format having at least one of the two functions, since "write" is what remains when
// there is no reader.
const char *use_of(const formats::scheme_format &f) {
  return f.read && f.write ? "read/write" : f.read ? "read" : "write";
}

int run_formats() {
  bool whole = tell_linef(stdout, "%-17s %-10s %-42s %s", "NAME", "USE", "FORMAT", "FILE NAMES");
  // The call stands before `&& whole`, so each line is still attempted after a failed one, and one
  // failure keeps `whole` false to the end.
  for (const formats::scheme_format *f : formats::all_formats())
    whole = tell_linef(stdout, "%-17s %-10s %-42s %s", f->name, use_of(*f), f->title,
                       names_of(*f).c_str()) &&
            whole;
  return end_standard_output(whole, "huem");
}

}  // namespace

bool palette_for_verb(const std::string &file, const std::string &scheme, const char *verb,
                      formats::palette16 *out) {
  if (file.empty()) return read_terminal_colours(out, verb);
  // load_file leaves the palette in work_dac; the line below takes the sixteen text colours out of
  // it, and *out is not touched when the load fails.
  if (!load_file(file, scheme)) return false;
  *out = emu::attribute_colours(emu::the_pc(), work_dac);
  return true;
}

std::string scheme_name_for(const std::string &asked, const std::string &file) {
  // Without a file this returns `asked` even when it is empty, so a name left from an import is
  // never given to the terminal's own palette.
  if (!asked.empty() || file.empty()) return asked;
  const std::string &given = emu::last_import_name();
  return given.empty() ? formats::name_from_file(file) : given;
}

// The callbacks keep a reference to `status` and run during the parse, after this function has
// returned, so the caller's variable must live until then.
void add_scheme_verbs(CLI::App &app, int &status, const char *asked) {
  auto wanted = [asked](const char *verb) { return !asked || strcmp(asked, verb) == 0; };
  if (wanted("export")) {
    // The options write into these fields and the callback reads them later. The callback's own
    // share of the pointer keeps the struct alive as long as the sub-command.
    auto ex = std::make_shared<export_args>();
    CLI::App *e = app.add_subcommand(
        "export",
        "Write a palette in a terminal's format to standard output: FILE's (a HUEM file "
        "or any importable one), or without FILE the terminal's own");
    e->add_option("FORMAT", ex->format,
                  "the format's name, as huem formats lists it. foot is the form current foot "
                  "reads ([colors-dark]); foot-1.22 the one foot 1.22 and older read "
                  "([colors]), as Debian 12's 1.13 (foot --version tells)")
        ->required();
    // Not required: left out, it stays empty, and palette_for_verb asks the terminal instead.
    e->add_option("FILE", ex->file, "the palette to export");
    e->add_option("--name", ex->name,
                  "what the export calls the scheme, where its format names one (Konsole, "
                  "Windows Terminal, WezTerm, xfce4-terminal); without it, the name FILE gives "
                  "it, or FILE's own name");
    e->add_option("--scheme", ex->scheme,
                  "which scheme of a file that holds several (of a foot file: dark or light)");
    e->callback([ex, &status] { status = run_export(*ex); });
  }

  if (wanted("import")) {
    auto im = std::make_shared<import_args>();
    CLI::App *i = app.add_subcommand(
        "import",
        "Read a palette file of any format HUEM knows (told by its content) and write "
        "it as a HUEM file");
    i->add_option("FILE", im->file, "the palette file to read")->required();
    i->add_option("-o,--output", im->out,
                  "the HUEM file to write; without it, or -, standard output");
    i->add_option("--scheme", im->scheme,
                  "which scheme of a file that holds several (of a foot file: dark or light)");
    i->callback([im, &status] { status = run_import(*im); });
  }

  if (wanted("formats")) {
    CLI::App *f = app.add_subcommand("formats", "List the formats with their names and file names");
    // No arguments to keep, so unlike the other two verbs it needs no shared struct, only
    // `status`.
    f->callback([&status] { status = run_formats(); });
  }
}

}  // namespace term
