// The game's random numbers: the C library's generator, cut to 0..32767. Every chance and
// random index of the game is formed as game_rand() times a factor k / 32767 stored just
// below the exact quotient, so that game_rand() = 32767 still gives an index below k.
// (glibc's rand() runs to 2^31 - 1; the game's formulas assume the smaller range.)
#pragma once
#include <cstdlib>

constexpr int GAME_RAND_MAX = 32767;

inline int game_rand() { return std::rand() & GAME_RAND_MAX; }

// r x factor formed in double precision: a single-precision product would round
// 32767 x (k / 32767 just below) up to k itself.
inline int scale_random(int r, float factor) { return int(double(r) * double(factor)); }
