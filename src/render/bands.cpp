#include "render/bands.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int MOST_THREADS = 8;

thread_local int this_band = -1;

// Threads that help with a round of bands. The bands of a round are taken one at a time by
// whoever is free, the calling thread among them, so a helper that is slow to come (woken
// late, or busy with another program) only leaves its bands to the others.
// Waking a sleeping thread can take a millisecond on some machines, more than a band's work:
// a helper waits for the next round awake for a while (a frame's second view follows its
// first at once, the next frame soon after) and sleeps only after that.
class band_threads {
 public:
  ~band_threads() {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  // Wakes the helpers that sleep, to wait awake for a round soon to come.
  void alarm() {
    if (threads_.empty()) return;
    {
      std::lock_guard<std::mutex> hold(lock_);
      alarms_.fetch_add(1, std::memory_order_relaxed);
    }
    wake_.notify_all();
  }

  void run(int n, int helpers, const std::function<void(int)>& job) {
    while (int(threads_.size()) < helpers) threads_.emplace_back([this] { serve(); });
    job_ = &job;
    done_.store(0, std::memory_order_relaxed);
    round_++;
    {
      // Under the lock, so that a helper about to sleep sees the new round or is woken.
      std::lock_guard<std::mutex> hold(lock_);
      work_.store(pack(round_, n, 0), std::memory_order_release);
    }
    wake_.notify_all();
    take_bands(round_);
    wait_awake([&] { return done_.load(std::memory_order_acquire) == n; });
    job_ = nullptr;
  }

 private:
  using clock = std::chrono::steady_clock;
  static constexpr auto AWAKE = std::chrono::microseconds(4000);

  // The round, its band count and the next band to take, in one word.
  static uint64_t pack(uint32_t round, int n, int next) { return uint64_t(round) << 32 | uint64_t(n) << 16 | uint64_t(next); }
  static uint32_t round_of(uint64_t w) { return uint32_t(w >> 32); }

  // Draws bands of the round until none is left to take.
  void take_bands(uint32_t round) {
    uint64_t w = work_.load(std::memory_order_acquire);
    for (;;) {
      const int n = int((w >> 16) & 0xFFFF), next = int(w & 0xFFFF);
      if (round_of(w) != round || next >= n) return;
      if (!work_.compare_exchange_weak(w, w + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
      // The round cannot end while this band is not done: job_ is still the round's.
      this_band = next;
      (*job_)(next);
      this_band = -1;
      done_.fetch_add(1, std::memory_order_release);
      w = work_.load(std::memory_order_acquire);
    }
  }

  // The next round after `seen`, or `seen` itself when stopping.
  uint32_t next_round(uint32_t seen) {
    for (;;) {
      clock::time_point until = clock::now() + AWAKE;
      unsigned alarm = alarms_.load(std::memory_order_relaxed);
      for (int spins = 0;; spins++) {
        const uint32_t r = round_of(work_.load(std::memory_order_acquire));
        if (r != seen) return r;
        if ((spins & 255) == 255) {
          // A new alarm keeps the helper awake for another while.
          const unsigned now_alarm = alarms_.load(std::memory_order_relaxed);
          if (now_alarm != alarm) alarm = now_alarm, until = clock::now() + AWAKE;
          if (clock::now() > until) break;
        }
        __builtin_ia32_pause();
      }
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [&] {
        return stopping_ || alarms_.load(std::memory_order_relaxed) != alarm ||
               round_of(work_.load(std::memory_order_acquire)) != seen;
      });
      if (stopping_) return seen;
    }
  }

  void serve() {
    uint32_t seen = round_of(work_.load(std::memory_order_acquire));
    for (;;) {
      const uint32_t r = next_round(seen);
      if (r == seen) return;  // stopping
      seen = r;
      take_bands(r);
    }
  }

  std::vector<std::thread> threads_;
  std::mutex lock_;
  std::condition_variable wake_;
  const std::function<void(int)>* job_ = nullptr;
  uint32_t round_ = 0;  // the calling thread's count
  std::atomic<uint64_t> work_{0};
  std::atomic<int> done_{0};
  std::atomic<unsigned> alarms_{0};
  bool stopping_ = false;
};

band_threads& threads() {
  static band_threads t;
  return t;
}

// One thread for one job at a time beside the calling thread. It sleeps between jobs: a job
// comes once a frame, and waking it costs little beside the job it is handed.
class aside_thread {
 public:
  ~aside_thread() {
    finish();
    {
      std::lock_guard<std::mutex> hold(lock_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void run(std::function<void()> job) {
    finish();
    if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
    job_ = std::move(job);
    {
      std::lock_guard<std::mutex> hold(lock_);
      state_.store(JOB, std::memory_order_release);
    }
    wake_.notify_all();
  }

  void finish() {
    wait_awake([&] { return state_.load(std::memory_order_acquire) == IDLE; });
  }

  // A job the thread has not begun yet (it may still be waking) is run here and now.
  void take_or_finish() {
    if (begin()) {
      job_();
      end();
    }
    finish();
  }

 private:
  static constexpr int IDLE = 0, JOB = 1, RUNNING = 2;

  // Whether the caller won the handed job: whoever wins runs it, once.
  bool begin() {
    int expected = JOB;
    return state_.compare_exchange_strong(expected, RUNNING, std::memory_order_acq_rel);
  }
  void end() {
    job_ = nullptr;
    state_.store(IDLE, std::memory_order_release);
  }

  void serve() {
    for (;;) {
      {
        std::unique_lock<std::mutex> hold(lock_);
        wake_.wait(hold, [&] { return stopping_ || state_.load(std::memory_order_acquire) == JOB; });
        if (stopping_) return;
      }
      if (begin()) {
        job_();
        end();
      }
    }
  }

  std::thread thread_;
  std::mutex lock_;
  std::condition_variable wake_;
  std::function<void()> job_;
  std::atomic<int> state_{IDLE};
  bool stopping_ = false;
};

aside_thread& aside(int lane) {
  static aside_thread t[ASIDE_LANES];
  return t[lane];
}

int lane_of(int lane) { return std::clamp(lane, 0, ASIDE_LANES - 1); }

int chosen_threads = 0;  // 0: from the machine
int chosen_aside = -1;    // -1: from the machine, 0: never, 1: always

// The cores this process may run on (fewer than the machine's when it is held to some).
int usable_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return int(std::thread::hardware_concurrency());
}

int thread_count() {
  if (chosen_threads > 0) return chosen_threads;
  // One core is left to the display's own copying thread: threads that wait awake must never
  // share a core with the one they wait for.
  static const int cores = usable_cores();
  return std::clamp(cores - 1, 1, 6);
}

// A thread beside the drawing ones only where a core is left for it (and for the lanes
// before it).
bool aside_possible(int lane) {
  static const int cores = usable_cores();
  return chosen_aside != 0 && (chosen_aside > 0 || cores >= thread_count() + 2 + lane);
}

}  // namespace

int drawing_band() { return this_band; }

void run_bands(int n, const std::function<void(int)>& job) {
  n = std::clamp(n, 1, MOST_BANDS);
  const int helpers = std::min(thread_count(), n) - 1;
  if (helpers <= 0) {
    for (int band = 0; band < n; band++) {
      this_band = band;
      job(band);
    }
    this_band = -1;
    return;
  }
  threads().run(n, helpers, job);
}

void wake_band_threads() { threads().alarm(); }

bool run_aside(std::function<void()> job, int lane) {
  lane = lane_of(lane);
  if (!aside_possible(lane)) return false;
  aside(lane).run(std::move(job));
  return true;
}

void finish_aside(int lane) { aside(lane_of(lane)).finish(); }

void take_or_finish_aside(int lane) { aside(lane_of(lane)).take_or_finish(); }

void set_aside_thread(int use) { chosen_aside = std::clamp(use, -1, 1); }

bool aside_thread_used(int lane) { return aside_possible(lane_of(lane)); }

int band_threads_used() { return thread_count(); }

void set_band_threads(int n) { chosen_threads = std::clamp(n, 0, MOST_THREADS); }

int view_bands() { return thread_count(); }
