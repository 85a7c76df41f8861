/*
 * Prints sixteen colours and the three defaults, taken either from a palette file or from the
 * terminal. show_main reads the command line, has file_colours or terminal_colours fill the
 * arrays, and builds the whole listing as one string before writing it, so a source that fails
 * prints no listing. The file's route goes through the emulated machine: the load changes its
 * state, and the colours are read back from there.
 */
#include "host/huem/show_command.h"

#include <stdio.h>
#include <strings.h>
#include <unistd.h>

#include "control/command_line.h"
#include "host/huem/default_listing.h"
#include "host/huem/listing_parts.h"
#include "host/schemes/common/scheme_colours.h"
#include "palette/contrast.h"
#include "palette/palette_file.h"
#include "pc/emulated/emulated_pc.h"
#include "pc/terminal/palette/palette_search.h"
#include "pc/terminal/palette/tty_palette.h"
#include "pc/terminal/session/user_messages.h"
#include "platform/colour_levels.h"

namespace term {

namespace {

// Indexed by ANSI number, where 1 is red and 4 is blue; a VGA attribute number would pick the
// wrong name.
const char *const ansi_names[16] = {
    "black",        "red",           "green",       "yellow",         "blue",
    "magenta",      "cyan",          "white",       "bright black",   "bright red",
    "bright green", "bright yellow", "bright blue", "bright magenta", "bright cyan",
    "bright white",
};

// The attribute colours a palette file sets: each attribute shows the DAC
// entry its palette register names, as a VGA just set to text mode has them,
// in a scheme file's own 8-bit levels, which the DAC holds only to six bits.
bool file_colours(const std::string &typed, const std::string &scheme, rgb8 colour[16],
                  default_colours *defaults) {
  // Has to come before the load: load_palette_file is given the name alone, and the scheme waits
  // as stored state.
  emu::choose_scheme({scheme, false});
  std::string name = find_palette(typed);
  uint16_t result = load_palette_file(name.c_str());
  if (result != load_ok) {
    tell_load_error(result, name.c_str());
    if (std::string looked = where_looked(typed); !looked.empty()) tell_line(stderr, looked);
    return false;
  }
  uint8_t level[16][3];
  emu::the_pc().terminal_colours(level);
  for (int n = 0; n < 16; ++n) colour[n] = {level[n][0], level[n][1], level[n][2]};
  formats::palette16 kept = emu::kept_defaults();
  const std::optional<formats::rgb> *given[default_colour_count] = {&kept.foreground,
                                                                    &kept.background, &kept.cursor};
  for (int k = 0; k < default_colour_count; ++k) {
    // A default the file lacks has `known` false and keeps its zero levels, so the listing gives
    // the reason instead of showing black.
    defaults->known[k] = given[k]->has_value();
    if (*given[k]) defaults->colour[k] = {(*given[k])->r, (*given[k])->g, (*given[k])->b};
  }
  // Only the pointer is kept, so this has to be text that outlives the call, as a literal does.
  defaults->missing = "not in the file: a LOAD leaves the terminal's own";
  return true;
}

// False means there is nothing to list. A terminal that tells some of its sixteen colours is no
// failure here: the gaps are counted in a message, and show_main turns them into the exit status.
bool terminal_colours(rgb8 colour[16], bool known[16], default_colours *defaults) {
  terminal_palette told;
  if (!ask_tty_palette(colour, known, &told)) {
    tell_line(stderr, "huem show: no terminal to ask for its colours; name a palette file");
    return false;
  }
  int unknown = 0;
  for (int n = 0; n < 16; ++n) unknown += known[n] ? 0 : 1;
  if (unknown == 16) {
    tell_line(stderr, "huem show: the terminal did not tell its colours; name a palette file");
    return false;
  }
  if (unknown > 0)
    tell_linef(stderr, "huem show: the terminal did not tell %d of its colours", unknown);
  // Levels are copied whether known or not, so whoever uses them must look at `known` first.
  for (int k = 0; k < default_colour_count; ++k) {
    defaults->known[k] = told.default_known[k];
    defaults->colour[k] = told.default_colour[k];
  }
  defaults->missing = "unknown: the terminal did not tell it";
  return true;
}

}  // namespace

bool is_show_verb(int argc, char **argv) {
  return argc >= 2 && strcasecmp(argv[1], "show") == 0;
}

std::string palette_listing(const rgb8 colour[16], const bool known[16], bool swatches,
                            bool indexed_swatches, const rgb8 *background) {
  std::string out;
  for (int n = 0; n < 16; ++n) {
    char line[160];
    if (!known[n]) {
      snprintf(line, sizeof line, "%2d  %-14s  attr %2d  unknown\n", n, ansi_names[n],
               ansi_to_vga(n));
    } else {
      rgb8 c = colour[n];
      luminance l = luminance_of(c);
      // Each ratio depends only on its own ground: where the terminal told colour 7 but not 0, the
      // first ratio is a question mark and the second still a figure.
      std::string on_black = known[0] ? ratio_text(l, luminance_of(colour[0])) : "?";
      std::string on_grey = known[7] ? ratio_text(l, luminance_of(colour[7])) : "?";
      char on_bg[24] = "";
      // Without a background on_bg stays empty, and the line ends after the two fixed ratios.
      if (background)
        snprintf(on_bg, sizeof on_bg, "  bg %4s:1",
                 ratio_text(l, luminance_of(*background)).c_str());
      snprintf(line, sizeof line,
               "%s%2d  %-14s  attr %2d  #%02x%02x%02x  vs 0 %4s:1  vs 7 %4s:1%s\n",
               swatches ? swatch(n, c, indexed_swatches).c_str() : "", n, ansi_names[n],
               ansi_to_vga(n), c.r, c.g, c.b, on_black.c_str(), on_grey.c_str(), on_bg);
    }
    out += line;
  }
  return out;
}

namespace {

const char show_usage[] =
    "Lists the sixteen colours of a palette file, or of this terminal: terminal\n"
    "colour number and name, attribute number, level in hex and contrast ratio\n"
    "against colours 0 and 7 and the default background; then the default\n"
    "foreground, background and cursor colours.\n"
    "usage: huem show [FILE] [--scheme NAME]\n"
    "  FILE            a palette file, found by name as huem LOAD finds it;\n"
    "                  without one, the terminal's own colours\n"
    "  --scheme NAME   which scheme of a file that holds several\n";

// `show [--help|-h] [--scheme NAME] [--] [FILE]`; *status set when the
// command ends here.
// By hand rather than with the verbs' parser library: that one's header
// sets up its validators and the C++ streams in every program that holds
// it, at every start, and huem starts for each palette a shell loads.
bool read_show_line(int argc, char **argv, std::string *file, std::string *scheme, int *status) {
  // Turned off by the first --, so that `show -- --help` looks for a file named --help.
  bool options = true;
  int files = 0;
  for (int k = 2; k < argc; ++k) {
    std::string arg = argv[k];
    // A repeated --scheme is not refused, as it is after LOAD: the last one holds.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--scheme" && k + 1 < argc) {
      *scheme = argv[++k];
    } else if (options && arg.rfind("--scheme=", 0) == 0) {
      *scheme = arg.substr(9);
    } else if (options && (arg == "--help" || arg == "-h")) {
      *status = end_standard_output(tell_lines(stdout, show_usage), "huem show");
      // False ends the command, not only on an error: after the help the status is that of writing
      // it.
      return false;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      // A --scheme as the last word arrives here too, having no value to take. A lone - is too
      // short for this branch and counts as a file name.
      tell_linef(stderr, "huem show: no option %s; huem show --help tells the usage", argv[k]);
      *status = 1;
      return false;
    } else if (++files > 1) {
      tell_linef(stderr, "huem show: one FILE at most, not also %s", argv[k]);
      *status = 1;
      return false;
    } else {
      *file = arg;
    }
  }
  return true;
}

}  // namespace

int show_main(int argc, char **argv) {
  std::string file, scheme;
  int status = 0;
  if (!read_show_line(argc, argv, &file, &scheme, &status)) return status;
  rgb8 colour[16] = {};
  bool known[16];
  // file_colours has no `known` to fill, since a loaded file gives all sixteen; only the
  // terminal's answers can clear one.
  for (bool &k : known) k = true;
  // An empty FILE word counts as none, so the terminal is asked.
  bool from_file = !file.empty();
  default_colours defaults;
  if (from_file ? !file_colours(file, scheme, colour, &defaults)
                : !terminal_colours(colour, known, &defaults))
    return 1;
  // Output that goes to a pipe or a file gets plain text, without escape sequences.
  bool swatches = isatty(STDOUT_FILENO) == 1;
  // The terminal's own sixteen are drawn by number, which needs no 24-bit colour. A file's colours
  // are not set in the terminal, so they have to be drawn by their levels, as the defaults are in
  // both cases.
  std::string out = palette_listing(colour, known, swatches, !from_file, defaults.background()) +
                    default_colours_listing(defaults, swatches);
  // A short write is handed on as false, and any status but 0 becomes 1.
  if (end_standard_output(fwrite(out.data(), 1, out.size(), stdout) == out.size(), "huem show"))
    return 1;
  // The listing is out by now, gaps and all; the status still tells a script that one of the
  // sixteen is missing. Unknown defaults do not count.
  for (bool k : known)
    if (!k) return 1;
  return 0;
}

}  // namespace term
