// HUEM on a real PC: the start-up code has made argc and argv from the
// command tail; the status goes back to DOS.
#include <stdlib.h>

#include "control/entry.h"

void install_dos_handlers();

int main(int argc, char **argv) {
  install_dos_handlers();
  exit(huem_main(argc, argv));
}
