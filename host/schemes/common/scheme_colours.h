// A scheme's sixteen colours in and out of the emulated PC's DAC, and the
// notices an import or export leaves on the Message line: the same whether
// formats/ is linked in or a helper program reads the file.
#ifndef HUEM_PC_EMULATED_SCHEME_COLOURS_H
#define HUEM_PC_EMULATED_SCHEME_COLOURS_H

#include <stddef.h>

#include <string>

#include "formats/palette16.h"
#include "formats/scheme_format.h"
#include "pc/emulated/emulated_pc.h"

namespace emu {

// The sixteen colours the attributes show with the levels of `dac`, in
// ANSI order at 8 bits: exact where the machine kept them so.
formats::palette16 attribute_colours(const machine &pc, const uint8_t *dac);

// The imported colours into the entries of `dac` the attributes show, the
// 8-bit levels kept exact by the machine; the scheme's default
// foreground, background and cursor kept beside them (the DAC has no
// place for them) until the next file is loaded.
void take_scheme_colours(machine &pc, const formats::palette16 &colours, uint8_t *dac);

// The default colours a scheme loaded gave, none where it gave none.
formats::palette16 kept_defaults();
// A HUEM file is being loaded: what a scheme before gave goes.
void forget_scheme_defaults();

// "read as kitty: line 4: ..." becomes "Bad kitty file, line 4".
std::string problem_notice(const std::string &message);
// Which scheme of a file that holds several the next imports take: the
// one named, or with none named the only one (failing, naming them, where
// there are several). Until a command line chooses, the first, as the
// editor's Load takes it, where no name can be given.
void choose_scheme(const formats::import_options &how);
const formats::import_options &scheme_choice();

// "Read as kitty, 2 left out"; for the first of several schemes taken,
// "Scheme 1 of 9: Campbell".
std::string import_notice(const char *format_name, size_t left_out,
                          const std::string &first_scheme = std::string(), size_t schemes = 0);
// Cut to the Message line and posted.
void post_scheme_notice(std::string text);

}  // namespace emu

#endif
