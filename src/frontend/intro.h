// The opening sequence played once before the first main menu: the intro music, two
// pictures, the quotes, and the title picture fading in.
#pragma once

// Paced by game_timer_tick at 10 a second; takes no input. Starts the intro module and the
// music timer, which keep running into the menus.
void show_intro();

// The game timer's period during the intro, in ticks of the library's 1193181 Hz clock.
constexpr long INTRO_TICK_PERIOD = 119318;
