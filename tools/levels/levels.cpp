#include "gen/generate.h"

namespace gen {

// Not made yet.
bool make_levels(const Context&) { return true; }

}  // namespace gen
