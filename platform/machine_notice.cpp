/*
 * Passes the pc layer's notice on, keeping no copy here.
 */
#include "platform/machine_notice.h"

#include "pc/pc.h"

const char *machine_notice() {
  return pc_machine_notice();
}
