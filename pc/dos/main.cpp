// HUEM on a real PC: the start-up code has made argc and argv from the
// command tail; the status goes back to DOS.
#include <stdlib.h>

#include "control/entry.h"

int main(int argc, char **argv) {
  exit(huem_main(argc, argv));
}
