// The objects of the world drawn into a view, each culled by its view position first.
#pragma once
#include <allegro.h>

#include <cstdint>
#include <functional>

struct unit;

// The view positions (screen_x, screen_y) the layers below store on units, projectiles,
// effects and particles, stored at once for the current camera: a banded view stores them
// first, and its bands only read them. `beside` (if any) runs beside the storing; it must
// neither read nor write the view positions.
void store_view_positions(const std::function<void()>& beside = nullptr);
// Units whose class shares a bit with the mask; lower slots end up on top.
void draw_units(BITMAP* bmp, int class_mask);
void draw_mounted_weapons(BITMAP* bmp, const unit* u);
void draw_projectiles(BITMAP* bmp);
// Effects behind the terrain, then those in front of it with the particles.
void draw_background_effects(BITMAP* bmp);
void draw_foreground_effects(BITMAP* bmp);
// Clouds whose layer_mask shares a bit with `layers`.
void draw_clouds(BITMAP* bmp, int layers);
// The current bolt offset by (ox, oy), translucent at `weight`.
void draw_lightning(BITMAP* bmp, int ox, int oy, int weight);
