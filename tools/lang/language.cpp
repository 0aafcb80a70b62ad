#include "gen/generate.h"

namespace gen {

// Not made yet.
bool make_language(const Context&) { return true; }

}  // namespace gen
