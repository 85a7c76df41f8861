// HUEM on the emulated PC alone: the command-line mode works, though the
// palette it sets lives only as long as the process. The editor needs a
// machine with a screen and a mouse behind it.
#include <stdio.h>
#include <stdlib.h>

#include "control/entry.h"

int main(int argc, char **argv) {
  if (argc < 2) {
    fputs("huem: this build has no terminal to show the editor on; try: huem LOAD filespec\n",
          stderr);
    return 1;
  }
  exit(huem_main(argc, argv));
}
