// The Linux console has no alternate screen: what was on it before HUEM
// began is kept here and written back at the end, on every way out.
#ifndef HUEM_PC_TERMINAL_CONSOLE_SCREEN_H
#define HUEM_PC_TERMINAL_CONSOLE_SCREEN_H

namespace term {

// Keeps the screen of the console `fd` is on, from its /dev/vcsa device,
// and has the end of the session write it back. Where it cannot be read
// (another user's device, or no console device at all) the end clears
// the screen and puts the cursor at the top instead. True when kept.
// Again after a stop, it keeps the screen as the shell left it, which is
// then what the end puts back.
bool keep_console_screen(int fd);

}  // namespace term

#endif
