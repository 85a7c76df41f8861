// The emulated PC at power-on for every test, and one call of the seam.
#ifndef HUEM_TESTS_PC_EMU_FIXTURE_H
#define HUEM_TESTS_PC_EMU_FIXTURE_H

#include <gtest/gtest.h>

#include "pc/emulated/emulated_pc.h"

class emu_test : public ::testing::Test {
 protected:
  void SetUp() override { emu::the_pc().reset(); }

  static pc_regs call(uint8_t number, uint16_t ax, uint16_t bx = 0, uint16_t cx = 0,
                      uint16_t dx = 0, void *buf = nullptr) {
    pc_regs r = {ax, bx, cx, dx, buf};
    pc_int(number, &r);
    return r;
  }

  static uint16_t cell(int col, int row) {
    return pc_read_cell((uint16_t)(row * emu::columns * 2 + col * 2));
  }

  emu::machine &pc = emu::the_pc();
};

// Records which checks the machine made and can add input at each.
struct probe_source : emu::input_source {
  std::vector<emu::input_check> checks;
  uint16_t key_on_read = 0;
  void on_input_check(emu::machine &pc, emu::input_check kind) override {
    checks.push_back(kind);
    if (kind == emu::input_check::key_read && key_on_read) pc.push_key(key_on_read);
    if (kind == emu::input_check::mouse_poll) pc.move_mouse(7, 5);
  }
};

#endif
