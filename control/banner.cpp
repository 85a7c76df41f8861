/*
 * Writes one line whose version text is joined at compile time, needing no formatting.
 */
#include "control/banner.h"

#include <stdio.h>

#include "huem_version.h"

void print_banner() {
  print_banner_to(stderr);
}

void print_banner_to(FILE *stream) {
  fputs("HUEM " HUEM_VERSION_TEXT
        " colour palette editor for VGA text mode; free software, MIT licence\n",
        stream);
}
