/*
 * Hands on pc_machine_notice's answer as it is, null included.
 */
#include "platform/machine_notice.h"

#include "platform/pc.h"

const char *machine_notice() {
  return pc_machine_notice();
}
