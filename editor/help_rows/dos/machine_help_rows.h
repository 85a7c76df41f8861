// The help screen's rows 17-19 on DOS: LOAD from DOS or a batch file, and
// the panic keys. The DOS build (pc/dos) puts this folder on its include
// path.
#ifndef HUEM_EDITOR_HELP_ROWS_DOS_H
#define HUEM_EDITOR_HELP_ROWS_DOS_H

// clang-format off
constexpr const char *machine_help_rows[3] = {
    // │ HUEM LOAD file sets the colours  │ Ctrl-Z undo, Ctrl-Y redo. File name box:  │
    "\263 HUEM LOAD file sets the colours  \263 Ctrl-Z undo, Ctrl-Y redo. File name box:  \263",
    // │ from DOS or a batch file.        │ Left/Right/Home/End, Del/Backspace edit   │
    "\263 from DOS or a batch file.        \263 Left/Right/Home/End, Del/Backspace edit   \263",
    // │       PANIC: F10 or Alt-P restores the VGA's own colours, at any time        │
    "\263       PANIC: F10 or Alt-P restores the VGA's own colours, at any time        \263",
};
// clang-format on

#endif
