#include "platform/keyboard.h"

#include "platform/pc.h"

key_code read_key() {
  // Ask DOS first: the BIOS read would wait for a key.
  pc_regs status = {};
  status.ax = 0x0B00;
  pc_int(0x21, &status);
  if (reg_lo(status.ax) == 0) return 0;
  pc_regs key = {};
  key.ax = 0x0000;
  pc_int(0x16, &key);
  return key_code_of(key.ax);
}
