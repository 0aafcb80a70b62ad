// The far background of a level, drawn by the match view.
#pragma once
#include <functional>

// A random JPEG of "bg/" whose name begins with backdrop_letter (gfx.dat 47 when there is
// none) at twice the display size, into backdrop_image. progress_step, when given, is called
// four times on the way (the set-up's loading display).
void load_level_background(const std::function<void()>& progress_step);
