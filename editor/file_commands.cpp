#include "editor/commands.h"

// Help, Load and Save come next.
void help_command() {}
void load_command() {}
void save_command() {}
