#include "gen/generate.h"

namespace gen {

// Not drawn yet: an empty file.
bool make_gfx(const Context&, DataFile&) { return true; }

}  // namespace gen
