// The help screen's rows 17-19 on the hosts: a terminal numbers the
// colours otherwise than the attributes, and may have no Alt key. The core's
// host library (huem_help_rows_host) puts this folder on its include path.
#ifndef HUEM_EDITOR_HELP_ROWS_HOST_H
#define HUEM_EDITOR_HELP_ROWS_HOST_H

// clang-format off
constexpr const char *machine_help_rows[3] = {
    // │ Attr = terminal colour: 1=4 4=1  │ Ctrl-Z undo, Ctrl-Y redo. File name box:  │
    "\263 Attr = terminal colour: 1=4 4=1  \263 Ctrl-Z undo, Ctrl-Y redo. File name box:  \263",
    // │ 3=6 6=3 9=12 12=9 11=14 14=11    │ Left/Right/Home/End, Del/Backspace edit   │
    "\263 3=6 6=3 9=12 12=9 11=14 14=11    \263 Left/Right/Home/End, Del/Backspace edit   \263",
    // │ PANIC: F10/Alt-P gives the VGA colours. No Alt? Ctrl-Q/S/L/T for Alt-Q/S/L/C │
    "\263 PANIC: F10/Alt-P gives the VGA colours. No Alt? Ctrl-Q/S/L/T for Alt-Q/S/L/C \263",
};
// clang-format on

#endif
