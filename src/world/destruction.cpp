#include "world/destruction.h"

void destroy_unit(unit*, int32_t, int32_t) {}
