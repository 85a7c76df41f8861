#ifndef HUEM_CONTROL_RUN_EDITOR_H
#define HUEM_CONTROL_RUN_EDITOR_H

// The whole interactive editor run; returns when it is over.
void run_editor();

#endif
