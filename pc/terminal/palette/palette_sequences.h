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
// The default foreground, background and cursor colours beside the
// sixteen: OSC 10, 11 and 12, `which` 0, 1 and 2 of them. The reset gives
// one back to the terminal's own configured colour.
const int default_colour_count = 3;
std::string default_colour_query(int which);
std::string default_colour_set(int which, rgb8 c);
std::string default_colour_reset(int which);
// Hands a sequence to the terminal outside tmux, past tmux itself.
std::string tmux_passthrough(const std::string &sequence);

// A colour reply's text between "ESC ]" and its terminator, such as
// "4;1;rgb:cdcd/0000/0000". Channels of 1-4 hex digits are scaled to 8
// bits; an alpha channel is ignored. False for anything else.
bool parse_colour_reply(const std::string &text, int *ansi, rgb8 *c);
// The same for a default colour's reply, "11;rgb:1e1e/1c1c/1f1f": `which`
// 0-2 for OSC 10-12.
bool parse_default_colour_reply(const std::string &text, int *which, rgb8 *c);

}  // namespace term

#endif
