#include "gen/generate.h"

namespace gen {

// Not drawn yet: an empty file.
bool make_sprites(const Context&, DataFile&) { return true; }

}  // namespace gen
