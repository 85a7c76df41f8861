// What SEAM.COM finds of pc_int's promises, for the host's test.
#ifndef HUEM_TESTS_DOS_TESTBED_SEAM_CONTRACT_H
#define HUEM_TESTS_DOS_TESTBED_SEAM_CONTRACT_H

#include <stdint.h>

#define SEAM_CONTRACT_FILE "SEAM.OUT"

struct seam_contract_result {
  uint16_t answers;  // 1: AX to DX came back as the service left them
  uint16_t ds_kept, es_kept, direction_clear;
  // EBX, ESI, EDI and EBP's upper halves after the call, a nibble each
  // from the lowest: 0x4321 when all were kept.
  uint32_t upper_halves;
};

static_assert(sizeof(seam_contract_result) == 12, "both sides read the file through this layout");

#endif
