// The font of the skinned boxes and the file selector: the library's own font from the
// moment the log is opened, gfx.dat 26 once start-up has loaded it.
#pragma once
#include <allegro.h>

extern FONT* box_font;
