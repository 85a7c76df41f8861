#ifndef HUEM_CONTROL_RUN_EDITOR_H
#define HUEM_CONTROL_RUN_EDITOR_H

// The whole interactive editor run; returns when it is over, with the exit
// status: 1 when the editor could not start (and has said why), else 0.
int run_editor();

#endif
