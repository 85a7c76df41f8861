// Bytes from the terminal, waited for without spinning.
#ifndef HUEM_PC_TERMINAL_TERMINAL_INPUT_H
#define HUEM_PC_TERMINAL_TERMINAL_INPUT_H

#include <stdint.h>

#include <vector>

#include "pc/terminal/input/input_decoder.h"

namespace term {

int64_t monotonic_ms();

// How long a read of the terminal waits for a byte, as the terminal is
// set: a multiple of 100 ms.
const int read_wait_ms = 200;
// For read_terminal: the terminal's own wait, which its read does.
const int wait_as_read = -1;

// Waits up to `timeout_ms` (0: not at all; wait_as_read: read_wait_ms,
// or until a signal is caught) for bytes on `fd`, decodes all that have
// arrived and what the decoder's own deadline has settled. Returns
// whether any bytes came. A terminal that hung up or failed ends the
// program through lose_terminal().
bool read_terminal(int fd, input_decoder &decoder, int timeout_ms, std::vector<input_event> &out);

// How long to wait for input at most, given the decoder may have a
// sequence waiting to be settled.
int wait_limit(const input_decoder &decoder, int timeout_ms);

}  // namespace term

#endif
