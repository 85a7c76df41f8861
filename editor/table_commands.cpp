#include "editor/commands.h"

// The attribute table's buttons come next.
void table_click(uint16_t, uint16_t) {}
