// The head-up display: the clock and instrument panels over the frame, the name and bars over
// every unit, and the aim markers around each human craft.
#pragma once
#include <allegro.h>

struct unit;

// Style 0: low is good (gun heat); style 1: high is good; any other: a plain fill of colour.
void draw_gauge_bar(BITMAP* bmp, int x, int y, float value, float length, int colour, float max, int style);

// The centre panel with the clock, then each human player's panel, onto the frame.
void draw_hud_panels(BITMAP* bmp);
void draw_centre_panel(BITMAP* bmp);
void draw_player1_panel(BITMAP* bmp, const unit* u);
void draw_player2_panel(BITMAP* bmp, const unit* u);

// Names and bars over every active aircraft and ground unit of the view.
void draw_unit_labels(BITMAP* bmp);

// The crosshair ahead of the unit and the markers toward enemies in reach.
void draw_aim_markers(BITMAP* bmp, const unit* u);
// The markers of both players placed once for the current camera, for a view drawn in bands
// (each band draws them from the places); forgotten once the view is drawn.
void place_view_aim_markers(BITMAP* view);
void forget_view_aim_markers();
