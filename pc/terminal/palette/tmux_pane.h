// What tmux does with the palette of the pane HUEM runs in. tmux keeps a
// palette for each pane and takes plain OSC 4 for it; only with its
// allow-passthrough option on does a wrapped one reach the terminal outside.
#ifndef HUEM_PC_TERMINAL_TMUX_PANE_H
#define HUEM_PC_TERMINAL_TMUX_PANE_H

namespace term {

// Asks the tmux we run in for the pane's allow-passthrough; false when it
// is off or tmux does not answer within a moment.
bool tmux_passes_through();

// For standard error after a palette was set in a pane whose colours do
// not reach the terminal outside.
extern const char *const tmux_pane_only_message;

}  // namespace term

#endif
