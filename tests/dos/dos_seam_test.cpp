// pc_int on DOS against a service that changes what it may: the answer
// comes back, and the registers gcc's code relies on are as they were.
#include <gtest/gtest.h>
#include <string.h>

#include <vector>

#include "dos/dos_machine.h"
#include "tests/dos/testbed/seam_contract.h"

namespace {

TEST(dos_seam, pc_int_keeps_what_the_program_relies_on) {
  SKIP_WITHOUT_DOS();
  dos_machine dos;
  ASSERT_EQ(dos.command("SEAM", 30), "");
  std::vector<uint8_t> out = dos.get(SEAM_CONTRACT_FILE);
  ASSERT_EQ(out.size(), sizeof(seam_contract_result));
  seam_contract_result r;
  memcpy(&r, out.data(), sizeof r);
  EXPECT_EQ(r.answers, 1);
  EXPECT_EQ(r.ds_kept, 1);
  EXPECT_EQ(r.es_kept, 1);
  EXPECT_EQ(r.direction_clear, 1);
  EXPECT_EQ(r.upper_halves, 0x4321u);
}

}  // namespace
