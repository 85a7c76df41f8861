// What the machine under the program has to tell its user about itself.
#ifndef HUEM_PLATFORM_MACHINE_NOTICE_H
#define HUEM_PLATFORM_MACHINE_NOTICE_H

// The machine's newest notice for the Message line, once; 0 when none is new.
const char *machine_notice();

#endif
