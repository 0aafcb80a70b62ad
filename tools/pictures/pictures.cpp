#include "gen/generate.h"

namespace gen {

// Not made yet.
bool make_pictures(const Context&) { return true; }

}  // namespace gen
