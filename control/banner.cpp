#include "control/banner.h"

#include <stdio.h>

namespace {
const int version_major = 1, version_minor = 0, version_patch = 0;
}

void print_banner() {
  print_banner_to(stderr);
}

void print_banner_to(FILE *stream) {
  fprintf(stream,
          "HUEM %d.%d%d colour palette editor for VGA text mode; free software, MIT licence\n",
          version_major, version_minor, version_patch);
}
