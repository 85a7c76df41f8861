// The files a soak's user loads and saves, good and bad, made in the
// current folder (the soak runs in a fresh one of its own), and the names
// typed for them into the Load and Save dialogs.
#ifndef HUEM_TESTS_SOAK_SOAK_FILES_H
#define HUEM_TESTS_SOAK_SOAK_FILES_H

#include <string>
#include <vector>

#include "soak/soak_rng.h"

struct soak_files {
  std::vector<std::string> load_names;
  std::vector<std::string> save_names;
};

soak_files make_soak_files(soak_rng &rng);

#endif
