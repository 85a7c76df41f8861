// Every test starts from power-on: the emulated PC and every layer's state.
#ifndef HUEM_TESTS_SUPPORT_POWER_ON_H
#define HUEM_TESTS_SUPPORT_POWER_ON_H

#include <gtest/gtest.h>

#include "pc/emulated/emulated_pc.h"

void power_on();

// What start-up does before the mouse test: the palette registers and the
// DAC read, the working table copied, the sixteen HSI records computed.
void read_start_up_palette();

class power_on_test : public ::testing::Test {
 protected:
  void SetUp() override { power_on(); }
  emu::machine &pc = emu::the_pc();
};

#endif
