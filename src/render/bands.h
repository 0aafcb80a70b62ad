// A view is drawn in horizontal bands side by side, one thread each: every band draws all of
// the view's layers clipped to its own rows, so each pixel is still drawn by one thread in the
// layers' order and the frame is the same as one drawn whole. While bands are drawn the world
// and the kept pictures are only read; what a band would have kept is noted and kept by the
// calling thread once every band is done.
#pragma once
#include <functional>
#include <thread>

// The most bands a round may have.
constexpr int MOST_BANDS = 16;

// The band the calling thread draws, or -1 outside a banded view.
int drawing_band();

// What each band of a module notes while the module's tables are only read: `current()` is
// the calling thread's entry while open, none otherwise.
template <typename Journal>
struct band_journals {
  Journal of[MOST_BANDS];
  bool open = false;
  Journal* current() {
    const int band = drawing_band();
    return open && band >= 0 && band < MOST_BANDS ? &of[band] : nullptr;
  }
};

// Waits awake until done() says so: a short spin, then giving the core up between looks. For
// waits of well under a frame on other threads of the drawing.
template <typename Done>
void wait_awake(Done done) {
  for (int spins = 0; !done(); spins++)
    if (spins > 4096) std::this_thread::yield();
    else __builtin_ia32_pause();
}

// Runs job(0) .. job(n - 1) (n at most MOST_BANDS) side by side, on the calling thread and threads
// kept for the purpose; returns when all have ended. drawing_band() gives each job its number.
void run_bands(int n, const std::function<void(int)>& job);

// Waking a sleeping thread can take longer than a band's work: the match calls this when it
// begins a tick, so that the threads are awake for the frame after it.
void wake_band_threads();

// The threads that draw bands, the calling one included: chosen from the machine's cores
// unless set (1 draws everything on the calling thread).
int band_threads_used();
void set_band_threads(int n);
// How many bands a view is drawn in: one per thread (more bands would each walk every object
// of the world again).
int view_bands();

// Jobs beside the calling thread, while the next tick runs, one lane each: the finished
// frame's copy to the screen (ASIDE_PRESENT) and the rest of its work that may wait for the
// tick, its radar boxes and the turned pictures it asked to keep (ASIDE_KEEPING). run_aside
// waits for the lane's job before it, hands this one to the lane's thread and returns at once;
// false (nothing run) where the machine has no core to spare for the lane, when the caller
// runs the job itself. finish_aside returns once the lane runs no job.
constexpr int ASIDE_PRESENT = 0, ASIDE_KEEPING = 1, ASIDE_LANES = 2;
bool run_aside(std::function<void()> job, int lane = ASIDE_PRESENT);
void finish_aside(int lane = ASIDE_PRESENT);
// The same, but a job the lane's thread has not begun (still waking, on a busy machine) is run
// on the calling thread instead of waited for.
void take_or_finish_aside(int lane = ASIDE_PRESENT);
// -1: a thread aside where a core is free for it (the default), 0: never, 1: always.
void set_aside_thread(int use);
// Whether run_aside hands the lane's jobs to its thread (as set, or from the machine).
bool aside_thread_used(int lane = ASIDE_PRESENT);
