// What other generator steps may use of gfx.dat: its four fonts, for measuring the texts that
// will be drawn in them (gen::text_width gives what the game's text_length will give).
#pragma once
#include <string>

#include "gen/font.h"

namespace gen::gfx {

// The font of entry 26 (panel), 184 (labels), 186 (messages, clock) or 187 (headlines).
bool make_font(int index, Font& out, std::string& error);
FontStyle font_style(int index);

}  // namespace gen::gfx
