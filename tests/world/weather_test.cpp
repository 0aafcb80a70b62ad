/*
 * Checks clouds, rain, lightning bolts and what a strike does to units. The fixture swaps the
 * sound and sprite catalogues for lists of distinct samples and pictures and sends played sounds
 * to a recorder, so a test can tell which one was used. A storm update counts down to a strike,
 * which builds a bolt, plays a sound, may aim at a craft and puts radars out. Much of this is
 * random, so tests check ranges, or repeat a strike many times and bound the count. The weather
 * state is global and is therefore reset around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "world/match_state.h"
#include "match/setup.h"
#include "platform/platform.h"
#include "world/effects.h"
#include "world/weather.h"
#include "world_fixture.h"

namespace {

constexpr int PLANE = 300, HELI = 310, SITE = 1300, SHIP = 1200;

struct played {
  const SAMPLE* s;
  int volume, pan, frequency, loop;
};
// The list is global because the platform hook is a plain function that cannot reach the fixture.
// SetUp empties it for each test.
std::vector<played> plays;
int record_play(const SAMPLE* s, int volume, int pan, int frequency, int loop) {
  plays.push_back({s, volume, pan, frequency, loop});
  return 0;
}

// Ground from y 400 on a 640 x 640 level; the storm line at y 100; sounds and pictures that
// the tests can tell apart.
class Weather : public ::testing::Test {
 protected:
  world_fixture world{12, 16};
  std::vector<SAMPLE*> samples;
  std::vector<BITMAP*> pictures;
  std::vector<DATAFILE> sfx, sprites;
  tile_map* saved_placement = nullptr;

  void SetUp() override {
    for (int i = 0; i < 100; i++) samples.push_back(create_sample(8, 0, 11025, 4));
    for (SAMPLE* s : samples) sfx.push_back(DATAFILE{s, DAT_SAMPLE, 4, nullptr});
    // A DAT_END entry closes the list. Both lists must be complete before their data pointers are
    // handed over, since a growing vector may move its contents.
    sfx.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    // Each picture has its own width, 10 plus its number, so picture 74 is 84 wide.
    for (int i = 0; i < 100; i++) pictures.push_back(create_bitmap(10 + i, 4));
    for (BITMAP* b : pictures) sprites.push_back(DATAFILE{b, DAT_BITMAP, 64, nullptr});
    sprites.push_back(DATAFILE{nullptr, DAT_END, 0, nullptr});
    catalogue_use_datafiles(nullptr, sprites.data(), sfx.data());
    plays.clear();
    platform.play_sample = record_play;

    saved_placement = placement_map;
    // 100 tiles of 32 pixels make 3200, against 640 for the terrain map, so mixing up the two
    // widths would show in the results.
    placement_map = new_tile_map(100, 20);
    clear_clouds();
    clear_effects();
    free_lightning_bolt();
    lightning_flash = 0;
    storm_active = -1;
    Thunderstorm = -1;
    storm_cloud_y = 100;
    Spawntime = 300;
    world_fixture::type(PLANE, UNIT_PLANE);
    world_fixture::type(HELI, UNIT_HELI);
    world_fixture::type(SITE, UNIT_DEFENSE);
    world_fixture::type(SHIP, UNIT_SHIP);
  }
  void TearDown() override {
    free_lightning_bolt();
    clear_effects();
    free_tile_map(placement_map);
    placement_map = saved_placement;
    storm_active = 0;
    Thunderstorm = 0;
    // The catalogue lets go of the lists before the samples and bitmaps behind them are destroyed.
    catalogue_use_datafiles(nullptr, nullptr, nullptr);
    platform_reset_hooks();
    for (SAMPLE* s : samples) destroy_sample(s);
    for (BITMAP* b : pictures) destroy_bitmap(b);
  }

  static unit& place(int slot, int type, float x, float y) {
    unit& u = units[slot];
    // The slot is filled directly, so leftovers of an earlier round, such as a radar outage, are
    // wiped first.
    std::memset(&u, 0, sizeof u);
    u.type = &unit_types[type];
    u.state = UNIT_ACTIVE;
    u.x = u.cx = x;
    u.y = u.cy = y;
    return u;
  }
  static int active_clouds() {
    int n = 0;
    for (const cloud& c : clouds) n += c.active ? 1 : 0;
    return n;
  }
  static int sparks() {
    int n = 0;
    for (const effect& e : effects) n += e.active && e.kind == 42 ? 1 : 0;
    return n;
  }
};

TEST_F(Weather, CloudCountFollowsTheLevelWidthAndBandHeight) {
  struct c {
    int top, bottom, count;
  } cases[] = {{100, 740, 32}, {100, 10100, 250}, {740, 100, 0}, {100, 100, 0}};
  for (const c& k : cases) {
    clear_clouds();
    create_clouds(k.top, k.bottom);
    // The counts fit one cloud per 64000 square pixels: 3200 x 640 gives 32, while 3200 x 10000
    // would give 500 but is held at 250. A band that is upside down or has no height gets none.
    EXPECT_EQ(active_clouds(), k.count) << k.top << "-" << k.bottom;
  }
}

TEST_F(Weather, CloudsLieInTheBandWithSizeSpeedAndLayerTogether) {
  create_clouds(200, 840);
  const float width = float(placement_map->width_px);
  int sizes[3] = {};
  for (int i = 0; i < 32; i++) {
    const cloud& c = clouds[i];
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x, width);
    EXPECT_GE(c.y, 200);
    EXPECT_LE(c.y, 840);
    if (c.sprite == pictures[72]) {
      sizes[0]++;
      EXPECT_EQ(c.layer_mask, 15);
      EXPECT_TRUE(c.speed >= 0.5f && c.speed <= 0.8f) << c.speed;
    } else if (c.sprite == pictures[73]) {
      sizes[1]++;
      EXPECT_EQ(c.layer_mask, 8);
      EXPECT_TRUE(c.speed >= 0.8f && c.speed <= 1.4f) << c.speed;
    } else {
      sizes[2]++;
      EXPECT_EQ(c.sprite, pictures[74]);
      EXPECT_EQ(c.layer_mask, 4);
      EXPECT_TRUE(c.speed >= 1.0f && c.speed <= 1.8f) << c.speed;
    }
  }
  for (int n : sizes) EXPECT_GT(n, 0);
  // A slot in use is left alone by a second call.
  const float x0 = clouds[0].x;
  create_clouds(200, 840);
  EXPECT_EQ(clouds[0].x, x0);
}

TEST_F(Weather, CloudsDriftRightAndReenterAtTheLeft) {
  cloud& c = clouds[0];
  c.active = 1;
  c.sprite = pictures[74];
  c.speed = 1.5f;
  c.x = 100;
  drift_clouds();
  EXPECT_FLOAT_EQ(c.x, 101.5f);
  c.x = float(terrain_map->width_px);  // at the edge: still drifting
  drift_clouds();
  // The edge is tested before the move, so a cloud exactly on it still drifts by 1.5. Only the
  // next call sends it back, to one sprite width left of the level.
  EXPECT_FLOAT_EQ(c.x, float(terrain_map->width_px) + 1.5f);
  drift_clouds();
  EXPECT_FLOAT_EQ(c.x, -float(pictures[74]->w));
  c.x = 1e6f;  // any amount past the edge
  drift_clouds();
  EXPECT_FLOAT_EQ(c.x, -float(pictures[74]->w));
  clouds[1].x = 5000, clouds[1].speed = 1;  // inactive: never moves
  drift_clouds();
  EXPECT_FLOAT_EQ(clouds[1].x, 5000);
}

TEST_F(Weather, RainFallsAndDriftsAgainstTheViewer) {
  static rain_drop drops[RAIN_DROP_COUNT];
  init_rain_drops_in(drops, 640, 480);
  for (const rain_drop& d : drops) {
    EXPECT_TRUE(d.x >= 0 && d.x <= 640) << d.x;
    EXPECT_TRUE(d.y >= 0 && d.y <= 480) << d.y;
  }
  unit viewer{};
  viewer.vx = 10;
  viewer.vy = -2;
  drops[0] = {3, 100};
  drops[1] = {300, 470};
  drops[2] = {630, 2};
  update_rain_in(drops, &viewer, 640, 480);
  // A drop moves by (-8, 16) a tick less the viewer's speed, here (-18, 18) in all. 3 - 18 = -15
  // is off the left side and comes back at 625.
  EXPECT_FLOAT_EQ(drops[0].x, 640 - 15);
  EXPECT_FLOAT_EQ(drops[0].y, 118);
  EXPECT_FLOAT_EQ(drops[1].y, 470 + 18 - 480);
  EXPECT_FLOAT_EQ(drops[2].x, 612);
  EXPECT_FLOAT_EQ(drops[2].y, 20);
  viewer.vx = -30;
  viewer.vy = 40;
  update_rain_in(drops, &viewer, 640, 480);
  // With the viewer at (-30, 40) the step is (22, -24), so 612 becomes 634 and y falls from 20 to
  // -4.
  EXPECT_FLOAT_EQ(drops[2].x, 634);
  EXPECT_FLOAT_EQ(drops[2].y, 476);  // -4 wraps to the bottom
  for (const rain_drop& d : drops) EXPECT_TRUE(d.x >= 0 && d.x <= 640 && d.y >= 0 && d.y <= 480);
  update_rain_in(drops, nullptr, 640, 480);  // no viewer: the rain alone
}

TEST_F(Weather, LightningCountdownStrikesOnTheTickAfterZero) {
  lightning_countdown = 3;
  for (int i = 0; i < 3; i++) {
    update_storm();
    EXPECT_EQ(lightning_bolt, nullptr);
  }
  EXPECT_EQ(lightning_countdown, 0);
  update_storm();
  ASSERT_NE(lightning_bolt, nullptr);
  EXPECT_EQ(lightning_flash, 16);
  EXPECT_GE(lightning_countdown, 20);
  EXPECT_LE(lightning_countdown, 819);
  ASSERT_EQ(plays.size(), 1u);
  const played& p = plays[0];
  EXPECT_TRUE(p.s == samples[94] || p.s == samples[95] || p.s == samples[96]);
  EXPECT_EQ(p.volume, 250);
  EXPECT_EQ(p.pan, 128);
  EXPECT_TRUE(p.frequency >= 900 && p.frequency <= 1199) << p.frequency;
  EXPECT_EQ(p.loop, 0);

  // The flash lasts 16 ticks; the bolt goes in the 17th.
  for (int i = 0; i < 16; i++) update_storm();
  EXPECT_EQ(lightning_flash, 0);
  EXPECT_NE(lightning_bolt, nullptr);
  // The new countdown is at least 20, so no second strike can fall within these 17 updates.
  update_storm();
  EXPECT_EQ(lightning_bolt, nullptr);
}

TEST_F(Weather, NoStormWithoutTheLineOrTheOption) {
  for (int which = 0; which < 2; which++) {
    // Either flag at zero stops the whole update, so even a running flash keeps its 5.
    storm_active = which ? -1 : 0;
    Thunderstorm = which ? 0 : -1;
    lightning_countdown = 0;
    lightning_flash = 5;
    update_storm();
    EXPECT_EQ(lightning_bolt, nullptr);
    EXPECT_EQ(lightning_flash, 5);
    EXPECT_TRUE(plays.empty());
  }
}

TEST_F(Weather, StrikesHitEveryCraftWithinTwentyPixels) {
  place(1, PLANE, 300, 200);
  place(2, HELI, 320, 180);
  place(3, PLANE, 300 + 21, 200);
  place(4, SITE, 300, 200);
  place(5, SHIP, 300, 200);
  place(UNIT_COUNT - 1, PLANE, 300, 200);  // the last slot is never struck
  unit& dying = place(6, PLANE, 300, 200);
  dying.state = UNIT_DYING;
  // The reach of 20 includes the edge on both axes: slot 1 is 20 off in x, slot 2 is 20 off in y
  // and slot 3 only 1 off in x.
  lightning_strike_point(300 + 20, 200);  // on the edge of slot 1's box
  EXPECT_GE(sparks(), 3);                 // slots 1, 2 and 3
  for (int slot : {1, 2, 3}) EXPECT_NE(units[slot].state, UNIT_ACTIVE) << slot;
  for (int slot : {4, 5, UNIT_COUNT - 1}) EXPECT_EQ(units[slot].state, UNIT_ACTIVE) << slot;
  EXPECT_EQ(dying.state, UNIT_DYING);
  for (int slot : {1, 2, 3}) place(slot, PLANE, 300, 200);
  clear_effects();
  lightning_strike_point(300 - 21, 200);
  EXPECT_EQ(sparks(), 0);
  EXPECT_EQ(units[1].state, UNIT_ACTIVE);
}

TEST_F(Weather, BoltGrowsDownToTheGround) {
  for (int n = 0; n < 30; n++) {
    build_lightning_bolt(320, 100);
    int trunk = 0;
    const lightning_segment* s = lightning_bolt;
    EXPECT_EQ(s->x1, 320);
    EXPECT_EQ(s->y1, 100);
    for (; s; s = s->next) {
      trunk++;
      EXPECT_GE(s->y2 - s->y1, 9);  // every step goes down
      EXPECT_LE(std::abs(s->x2 - s->x1), 8);
      EXPECT_FALSE(s->branch_left && s->branch_right);
      if (s->next) {
        EXPECT_EQ(s->next->x1, s->x2);
        EXPECT_EQ(s->next->y1, s->y2 + 1);
      } else {
        // The trunk ends where the pixel below it is no longer air.
        EXPECT_NE(tile_map_terrain_at(terrain_map, s->x2, s->y2 + 1), TERRAIN_AIR);
      }
      for (const lightning_segment* b = s->branch_left ? s->branch_left : s->branch_right; b; b = b->next) {
        // A branch carries its own side shoots only on branch_left, and such a shoot is a single
        // segment.
        EXPECT_EQ(b->branch_right, nullptr);
        if (b->branch_left) {
          EXPECT_EQ(b->branch_left->next, nullptr);
        }
        // Segment ends are whole pixels, so the branch length of 10 is met only roughly.
        EXPECT_NEAR(std::hypot(b->x2 - b->x1, b->y2 - b->y1), 10, 1.5);
      }
    }
    EXPECT_GE(trunk, 20);  // 300 px at most 13 px a step
    free_lightning_bolt();
  }
}

TEST_F(Weather, BoltFromOutsideTheLevelIsOneEmptySegment) {
  build_lightning_bolt(-30, 100);
  ASSERT_NE(lightning_bolt, nullptr);
  const lightning_segment& s = *lightning_bolt;
  EXPECT_EQ(s.x1, -30);
  EXPECT_EQ(s.x2, -30);
  EXPECT_EQ(s.y1, 100);
  EXPECT_EQ(s.y2, 100);
  EXPECT_EQ(s.next, nullptr);
  EXPECT_EQ(s.branch_left, nullptr);
  EXPECT_EQ(s.branch_right, nullptr);
  ASSERT_EQ(sparks(), 1);
  // Half the sprite height is added back to get the centre, 10 pixels above the strike at 100.
  EXPECT_FLOAT_EQ(effects[effect_index].y + (effects[effect_index].sprite ? effects[effect_index].sprite->h / 2 : 0),
                  90);
}

TEST_F(Weather, StrikeWithoutCraftGivesEveryUnitARadarOutage) {
  unit& high = place(1, SITE, 300, 50);   // above the storm line
  unit& low = place(2, SITE, 300, 380);   // below it
  unit& ship = place(3, SHIP, 300, 100);  // on the line counts as above
  for (int n = 0; n < 20; n++) {
    high.radar_outage = low.radar_outage = ship.radar_outage = 0;
    lightning_countdown = 0;
    lightning_flash = 0;
    update_storm();
    ASSERT_NE(lightning_bolt, nullptr);
    EXPECT_TRUE(lightning_bolt->x1 >= 0 && lightning_bolt->x1 < terrain_map->width_px);
    EXPECT_TRUE(high.radar_outage >= 10 && high.radar_outage <= 19) << high.radar_outage;
    EXPECT_TRUE(ship.radar_outage >= 10 && ship.radar_outage <= 19) << ship.radar_outage;
    // A unit below the storm line gets a longer outage than one on or above it, at least 50
    // against at most 19.
    EXPECT_TRUE(low.radar_outage >= 50 && low.radar_outage <= 89) << low.radar_outage;
    free_lightning_bolt();
  }
}

TEST_F(Weather, StrikeFallsNearAChosenCraftAboutFourTimesInTen) {
  tile_map* narrow = terrain_map;
  terrain_map = new_tile_map(200, 20);  // 6400 px of air
  int near = 0;
  for (int n = 0; n < 400; n++) {
    // The plane is placed anew each round because a strike may bring it down.
    place(1, PLANE, 5000, 300);
    lightning_countdown = 0;
    lightning_flash = 0;
    update_storm();
    ASSERT_NE(lightning_bolt, nullptr);
    const int x = lightning_bolt->x1;
    EXPECT_TRUE(x >= 0 && x < 6400) << x;
    // The window takes in offsets from -400 to 399, which is 800 of the 6400 pixels.
    if (x > 5000 - 401 && x < 5000 + 400) near++;
    free_lightning_bolt();
  }
  // 40 % chosen, plus an eighth of the random rest.
  EXPECT_GT(near, 400 * 0.40);
  // 0.4 + 0.6 / 8 = 0.475, or about 190 of 400, which lies between the limits of 160 and 240.
  EXPECT_LT(near, 400 * 0.60);
  free_tile_map(terrain_map);
  terrain_map = narrow;
}

TEST_F(Weather, OnlyUnitsPassedOverBeforeTheChosenCraftLoseTheirRadar) {
  int spared = 0;
  for (int n = 0; n < 100; n++) {
    unit& before = place(1, SITE, 300, 380);
    place(2, PLANE, 320, 50);
    unit& after = place(3, SITE, 300, 380);
    lightning_countdown = 0;
    lightning_flash = 0;
    update_storm();
    free_lightning_bolt();
    EXPECT_GE(before.radar_outage, 50);
    // Units are gone through in slot order and the walk ends at the chosen craft. Slot 3 is
    // therefore spared in those rounds, while slot 1 loses its radar in every one.
    if (after.radar_outage == 0) spared++;
  }
  EXPECT_GT(spared, 25);  // the craft is chosen about four times in ten
  EXPECT_LT(spared, 60);
}

TEST_F(Weather, SetupStartsCloudsRainAndTheCountdown) {
  Clouds = -1;
  cloud_band_top = 100, cloud_band_bottom = 740;
  lightning_countdown = 0;
  start_weather();
  EXPECT_EQ(active_clouds(), 32);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].s, samples[83]);
  EXPECT_EQ(plays[0].volume, 32);
  EXPECT_EQ(plays[0].pan, 128);
  EXPECT_EQ(plays[0].frequency, 1000);
  EXPECT_EQ(plays[0].loop, 1);
  EXPECT_TRUE(lightning_countdown >= 8 && lightning_countdown <= 807) << lightning_countdown;

  // A missing edge (row 0), no Clouds option, no storm: nothing.
  clear_clouds();
  plays.clear();
  // With the storm off, neither call below may start the rain sound or draw a new countdown. The
  // first call lacks the band's top edge, the second the Clouds option.
  storm_active = 0;
  lightning_countdown = 1234;
  cloud_band_top = 0;
  start_weather();
  cloud_band_top = 100;
  Clouds = 0;
  start_weather();
  EXPECT_EQ(active_clouds(), 0);
  EXPECT_TRUE(plays.empty());
  EXPECT_EQ(lightning_countdown, 1234);
  // Clouds is a global that TearDown does not restore.
  Clouds = -1;
}

}  // namespace
