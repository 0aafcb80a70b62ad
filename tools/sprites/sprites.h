// The families of sprites.dat pictures. Each fills its entries of the 817-picture table.
#pragma once
#include <string>
#include <vector>

#include "sprites/layout.h"
#include "raster/noise.h"
#include "raster/raster.h"

namespace spr {

using gen::Image;
using gen::MAGENTA;
using namespace gen::raster;

void draw_craft(std::vector<Image>& out);         // helicopters and planes (377-647)
void draw_big_craft(std::vector<Image>& out);     // bombers, airships, capital craft
void draw_ground(std::vector<Image>& out);        // buildings, defences, radars (0-62), ships
void draw_projectiles(std::vector<Image>& out);   // rounds, bombs, rockets, barrels (655-816)
void draw_effects(std::vector<Image>& out);       // explosions, smoke, fire, debris, decals, flashes
void draw_weather(std::vector<Image>& out);       // clouds, rain, storm band

Image draw_craft_frame(const CraftRow& row, int frame);

// Every picture of sprites.dat, by index.
std::vector<Image> all_sprites();

// A review sheet of every picture with its index, as a PNG file.
// `first` is the index of pictures[0], for partial sheets.
bool write_contact_sheet(const std::vector<Image>& pictures, const std::string& path, int first = 0);

}  // namespace spr
