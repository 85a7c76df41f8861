// The control sequences that read and set a terminal's sixteen colours,
// indexed in ANSI order, with 8-bit levels.
#ifndef HUEM_PC_TERMINAL_PALETTE_SEQUENCES_H
#define HUEM_PC_TERMINAL_PALETTE_SEQUENCES_H

#include <stdint.h>

#include <string>

namespace term {

struct rgb8 {
  uint8_t r, g, b;
  bool operator==(const rgb8 &) const = default;
};

std::string colour_query(int ansi);  // asks for one colour; the reply is an OSC 4
std::string colour_set(int ansi, rgb8 c);
// Gives one colour back to the terminal's own default.
std::string colour_reset(int ansi);
// The Linux console has a sequence of its own, without a terminator.
std::string linux_colour_set(int ansi, rgb8 c);
// Hands a sequence to the terminal outside tmux, past tmux itself.
std::string tmux_passthrough(const std::string &sequence);

// A colour reply's text between "ESC ]" and its terminator, such as
// "4;1;rgb:cdcd/0000/0000". Channels of 1-4 hex digits are scaled to 8
// bits; an alpha channel is ignored. False for anything else.
bool parse_colour_reply(const std::string &text, int *ansi, rgb8 *c);

}  // namespace term

#endif
