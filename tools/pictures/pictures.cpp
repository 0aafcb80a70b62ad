#include "pictures/pictures.h"

#include "gen/generate.h"

namespace gen {

namespace pictures {
std::vector<Scene> scenes() { return {}; }
}  // namespace pictures

bool make_pictures(const Context&) { return true; }

}  // namespace gen
