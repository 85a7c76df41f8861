/*
 * Carries a scheme's colours into the emulated machine and out again, and words the short notices
 * about it. take_scheme_colours writes the sixteen through the palette registers and hands over
 * the defaults; attribute_colours and kept_defaults read them back. The scheme choice is one
 * stored value that lasts until the next choose_scheme, so it must be set before the load it is
 * meant for.
 */
#include "host/schemes/common/scheme_colours.h"

#include "platform/colour_levels.h"

namespace emu {

namespace {

// The machine's default colours: where `scheme_only`, only those a scheme
// gave, else those shown (the terminal's where the scheme gave none).
formats::palette16 defaults_of(const machine &pc, bool scheme_only) {
  formats::palette16 p{};
  std::optional<formats::rgb> *slot[3] = {&p.foreground, &p.background, &p.cursor};
  for (int k = 0; k < 3; ++k) {
    uint8_t c[3];
    if (pc.default_colour(k, c, scheme_only)) *slot[k] = formats::rgb{c[0], c[1], c[2]};
  }
  return p;
}

}  // namespace

formats::palette16 kept_defaults() {
  return defaults_of(the_pc(), true);
}

void forget_scheme_defaults() {
  the_pc().forget_scheme_defaults();
}

formats::palette16 attribute_colours(const machine &pc, const uint8_t *dac) {
  formats::palette16 p{};
  uint8_t level[16][3];
  pc.terminal_colours(level, dac);
  for (int n = 0; n < 16; ++n) p.colour[n] = {level[n][0], level[n][1], level[n][2]};
  // Unlike kept_defaults, this takes the colours as shown, so the terminal's own can be among
  // them.
  formats::palette16 shown = defaults_of(pc, false);
  p.foreground = shown.foreground;
  p.background = shown.background;
  p.cursor = shown.cursor;
  return p;
}

void take_scheme_colours(machine &pc, const formats::palette16 &colours, uint8_t *dac) {
  const std::optional<formats::rgb> *given[3] = {&colours.foreground, &colours.background,
                                                 &colours.cursor};
  for (int k = 0; k < 3; ++k) {
    const uint8_t level[3] = {given[k]->value_or(formats::rgb{}).r,
                              given[k]->value_or(formats::rgb{}).g,
                              given[k]->value_or(formats::rgb{}).b};
    // Null stands for a colour the scheme did not give, so the zeros from value_or are not passed
    // on as a black it asked for.
    pc.keep_scheme_default(k, *given[k] ? level : nullptr);
  }
  for (int a = 0; a < 16; ++a) {
    // The register decides where the colour lands: entry 20 means bytes 60 to 62 of `dac`. Where
    // two registers name the same entry, the higher attribute's colour stays.
    int entry = pc.palette_registers()[a];
    const formats::rgb &c = colours.colour[vga_to_ansi(a)];
    const uint8_t exact[3] = {c.r, c.g, c.b};
    uint8_t level6[3];
    for (int k = 0; k < 3; ++k) dac[3 * entry + k] = level6[k] = nearest_level_6(exact[k]);
    // Six bits hold 64 levels where the scheme has 256, so the exact levels are handed over beside
    // the rounded ones.
    pc.keep_exact(entry, exact, level6);
  }
}

std::string problem_notice(const std::string &message) {
  std::string format, line;
  const std::string read_as = "read as ";
  if (message.compare(0, read_as.size(), read_as) == 0) {
    size_t end = message.find(':', read_as.size());
    format = message.substr(read_as.size(), end - read_as.size()) + " ";
    size_t at = message.find(": line ", end);
    // In a message without a colon both positions are npos and so equal, hence the second test.
    if (at == end && at != std::string::npos) {
      size_t stop = message.find(':', at + 2);
      line = ", " + message.substr(at + 2, stop - at - 2);
    }
  }
  std::string text = "Bad " + format + "file" + line;
  // The format's name gives way when the notice is too long; the line number stays.
  if (text.size() > (size_t)pc_notice_length) text = "Bad palette file" + line;
  return text;
}

namespace {

// The editor's Load: no scheme can be named there.
formats::import_options choice = {"", true};

}  // namespace

void choose_scheme(const formats::import_options &how) {
  choice = how;
}

// Refers to the stored choice itself, so what a caller holds changes with the next choose_scheme.
const formats::import_options &scheme_choice() {
  return choice;
}

std::string import_notice(const char *format_name, size_t left_out, const std::string &first_scheme,
                          size_t schemes) {
  // Which of them was taken says more than the format, the only one that
  // holds several.
  if (schemes) return "Scheme 1 of " + std::to_string(schemes) + ": " + first_scheme;
  // The count is added only when something was left out: 3 gives ", 3 left out" after the format's
  // name.
  std::string notice = std::string("Read as ") + format_name;
  if (left_out) notice += ", " + std::to_string(left_out) + " left out";
  return notice;
}

// The Message line has room for pc_notice_length characters.
void post_scheme_notice(std::string text) {
  if (text.size() > (size_t)pc_notice_length) text.resize(pc_notice_length);
  the_pc().post_notice(text.c_str());
}

}  // namespace emu
