// The text page as text, for golden-screen tests: each cell's character as
// its UTF-8 look-alike, and the attributes as hex.
#ifndef HUEM_PC_EMULATED_RENDER_H
#define HUEM_PC_EMULATED_RENDER_H

#include <string>
#include <vector>

#include "pc/emulated/emulated_pc.h"

namespace emu {

std::string render_row(const machine &pc, int row);         // 80 characters
std::vector<std::string> render_screen(const machine &pc);  // 25 rows
std::string render_attrs(const machine &pc, int row);       // 80 x two hex digits

}  // namespace emu

#endif
