#include "services/music_timer.h"

#include <string>

#include "platform/platform.h"
#include "services/config.h"
#include "services/log.h"
#include "services/music_list.h"

std::atomic<int32_t> music_track{999};
std::atomic<DUH*> music_module{nullptr};
std::atomic<module_player*> music_player{nullptr};

namespace {

constexpr long MUSIC_BUFFER_FRAMES = 3000;
constexpr int MUSIC_FREQUENCY = 44100;

// The module for the current settings; empty for silence. A Music value the list does not
// hold (a hand-edited configuration) is silence, as the no-music entry is.
std::string chosen_path(int music) {
  if (Show_Intro.load(std::memory_order_relaxed) != 0) return "mod/intro.mod";
  if (music <= 0 || music >= music_count || music >= MUSIC_LIST_SIZE) return {};
  return std::string("mod/") + music_names[music];
}

void change_track(int music) {
  // Out of the timer while it loads, so it is not called again meanwhile.
  platform.remove_timer_int(music_tick);
  al_stop_duh(music_player.exchange(nullptr));
  unload_duh(music_module.exchange(nullptr));
  platform.rest_ms(50);

  const std::string path = chosen_path(music);
  if (!path.empty()) {
    log_printf("loading mod '%s'", path.c_str());
    if (DUH* module = load_module(path.c_str())) {
      music_module.store(module);
      const int channels = Music_Stereo.load(std::memory_order_relaxed) != 0 ? 2 : 1;
      music_player.store(al_start_duh(module, channels, 0,
                                      Music_volume.load(std::memory_order_relaxed),
                                      MUSIC_BUFFER_FRAMES, MUSIC_FREQUENCY));
    } else {
      log_printf("- cannot load '%s'", path.c_str());
    }
  }
  music_track.store(music);
  platform.install_timer_int(music_tick, MUSIC_TICK_PERIOD);
}

}  // namespace

void music_tick() {
  const int music = Music.load(std::memory_order_relaxed);
  if (music != music_track.load()) {
    change_track(music);
    return;
  }
  // Whatever plays is kept fed, also the intro's module while Music is 0: a stream left
  // alone repeats its last buffer for ever.
  al_poll_duh(music_player.load());
}

void install_music_timer() { platform.install_timer_int(music_tick, MUSIC_TICK_PERIOD); }
