#include "world/ai.h"

// The computer pilots fill this in.
void update_ai() {}
