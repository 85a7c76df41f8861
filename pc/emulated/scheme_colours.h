// A scheme's sixteen colours in and out of the emulated PC's DAC, and the
// notices an import or export leaves on the Message line: the same whether
// formats/ is linked in or a helper program reads the file.
#ifndef HUEM_PC_EMULATED_SCHEME_COLOURS_H
#define HUEM_PC_EMULATED_SCHEME_COLOURS_H

#include <stddef.h>

#include <string>

#include "formats/palette16.h"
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

// The default colours kept, none where the loaded file gave none.
formats::palette16 kept_defaults();
// A HUEM file is being loaded: what a scheme before gave goes.
void forget_scheme_defaults();

// "read as kitty: line 4: ..." becomes "Bad kitty file, line 4".
std::string problem_notice(const std::string &message);
// "Read as kitty, 2 left out".
std::string import_notice(const char *format_name, size_t left_out);
// Cut to the Message line and posted.
void post_scheme_notice(std::string text);

}  // namespace emu

#endif
