#include "frontend/craft_selection.h"

int32_t show_craft_selection_screen(player_setup*) {
  return 1;  // the selection screen itself comes with the craft panels
}
