// The pieces of gfx.dat, by family. Each returns the finished picture of one entry.
#pragma once
#include <string>

#include "gen/content.h"
#include "gen/font.h"
#include "gfx/gfx.h"
#include "raster/raster.h"

namespace gen::gfx {

// Palette of the interface: dark olive-green metal with a bright green trim, the colours of
// the menu boxes.
constexpr uint32_t TRIM = 0x28FF28;      // (40, 255, 40), the boxes' frame colour
constexpr uint32_t TRIM_DARK = 0x107A10;
constexpr uint32_t FACE_TOP = 0x3C4A3C;
constexpr uint32_t FACE_BOTTOM = 0x1A221A;
constexpr uint32_t LIGHT = 0x8CA88C;
constexpr uint32_t DARK = 0x0A0E0A;

// widgets.cpp
Image arrow_button(bool right);
Image selector_closed();
Image selector_open();
Image icon_frame();
Image push_button();
Image quit_button();
Image checkbox(bool on);
Image info_button();
Image picture_frame();
Image bar_cell(int kind);  // 0 empty, 1 35+, 2 15-24, 3 14 or less, 4 25-34
Image ammo_icon(int kind);
Image side_picture(int side);  // index 27..35
Image generation_icon(int generation);  // 1..6
Image skin_piece(int index);             // 188..195

// hud.cpp
Image marker(int index);  // 17..25
Image mouse_pointer();
Image panel(int index);   // 50..55
Image radar_frame();
Image radar_warning(bool locked);
Image blip(int index);    // 61..76
Image water_strip();

// icons.cpp
Image weapon_icon(int index);  // 89..183

// pictures.cpp
Image credits_picture();
Image export_backdrop();
Image intro_picture(int which);  // 1 or 2
Image logo();                    // 0xAARRGGBB

}  // namespace gen::gfx
