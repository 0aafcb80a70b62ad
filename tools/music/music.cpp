#include "gen/generate.h"

namespace gen {

// Not made yet.
bool make_music(const Context&) { return true; }

}  // namespace gen
