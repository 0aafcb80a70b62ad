// The effect ring: slots taken in turn, frames and lives counted down, the draw list, and the
// wreck parts that own a copy of their craft's picture.
#include <allegro.h>
#include <gtest/gtest.h>

#include "world/match_state.h"
#include "world/effects.h"
#include "world/unit.h"
#include "world/world_fixture.h"

namespace {

struct Effects : ::testing::Test {
  world_fixture world;  // solid ground from y 400
  BITMAP* craft = nullptr;
  unit* owner = &units[5];

  void SetUp() override {
    clear_effects();
    logic_ticks = 1;
    no_gravity = 0;
    craft = create_bitmap(80, 80);
    clear_to_color(craft, makecol(255, 0, 255));
    rectfill(craft, 0, 0, 79, 39, makecol(200, 0, 0));   // the front half
    rectfill(craft, 0, 40, 79, 79, makecol(0, 0, 200));  // the rear half
    owner->state = UNIT_ACTIVE;
    owner->sprite = craft;
    owner->team = 0;
  }
  void TearDown() override {
    clear_effects();
    EXPECT_EQ(wreck_pictures_alive(), 0);
    destroy_bitmap(craft);
  }
  effect& last() { return effects[effect_index]; }
  int active_of(int kind) {
    int n = 0;
    for (const effect& e : effects)
      if (e.active && e.kind == kind) n++;
    return n;
  }
  void ticks(int n) {
    for (int i = 0; i < n; i++) {
      update_effects();
      logic_ticks++;
    }
  }
};

TEST_F(Effects, RingTakesTheNextSlotWhateverItHolds) {
  spawn_effect(4, 10, 10, 0, 0, 0, nullptr);
  EXPECT_EQ(effect_index, 1);  // the first effect of a match takes slot 1
  for (int i = 2; i <= EFFECT_COUNT; i++) spawn_effect(33, 10, 10, 0, 0, 5, nullptr);
  EXPECT_EQ(effect_index, 0);
  EXPECT_EQ(effects[1].kind, 4);
  spawn_effect(33, 10, 10, 0, 0, 5, nullptr);  // effect 2001 overwrites the first
  EXPECT_EQ(effect_index, 1);
  EXPECT_EQ(effects[1].kind, 33);
}

TEST_F(Effects, FramesLivesAndTheDrawList) {
  spawn_effect(17, 100, 100, 0, 0, 0, nullptr);  // muzzle flash: frames 235..237
  effect& flash = last();
  spawn_effect(33, 100, 100, 0, 0, 12, nullptr);  // blast flash: life 2
  effect& blast = last();
  int shown[3] = {};
  int ticks_run = 0;
  while (flash.active && ticks_run < 10) {
    shown[flash.frame - 235]++;
    ticks(1);
    ticks_run++;
  }
  EXPECT_EQ(shown[0], 2);
  EXPECT_EQ(shown[1], 1);
  EXPECT_EQ(shown[2], 1);
  EXPECT_EQ(ticks_run, 4);  // ends in the tick after its last frame
  EXPECT_FALSE(blast.active);
  EXPECT_EQ(effect_draw_list[0], nullptr);

  spawn_effect(4, 1, 1, 0, 0, 0, nullptr);
  spawn_effect(33, 1, 1, 0, 0, 12, nullptr);
  ticks(1);
  EXPECT_EQ(effect_draw_list[0]->kind, 4);
  EXPECT_EQ(effect_draw_list[1]->kind, 33);
  EXPECT_EQ(effect_draw_list[2], nullptr);
}

TEST_F(Effects, FireRunsItsFramesThreeHundredAndOneTimes) {
  spawn_effect(23, 100, 100, 0, 0, 0, nullptr);
  effect& fire = last();
  int n = 0;
  while (fire.active && n < 20000) {
    ticks(1);
    n++;
  }
  EXPECT_EQ(n, 12043);
}

TEST_F(Effects, CasingsBounceOnGroundAndSplashInWater) {
  spawn_effect(2, 100, 401, 0, 0, 0, nullptr);
  effect& casing = last();
  EXPECT_EQ(casing.life, 90);
  casing.x = 100;
  casing.y = 401;  // inside the ground
  casing.vx = 2;
  casing.vy = 3;
  ticks(1);
  EXPECT_FLOAT_EQ(casing.vx, 1.6f);
  EXPECT_FLOAT_EQ(casing.vy, -1.2f);
  EXPECT_FLOAT_EQ(casing.y, 401 - 3 - 1.2f);  // stepped back, then moved on

  casing.active = 0;
  water_line_y = 300;
  spawn_effect(30, 100, 350, 0, 0, 0, nullptr);
  effect& wet = last();
  ticks(1);
  EXPECT_FALSE(wet.active);
  EXPECT_EQ(active_of(10), 1);  // a small splash
  water_line_y = NO_WATER_LINE;
}

TEST_F(Effects, SmokeEndsOnTouchingGroundAndSprayTurnsIntoSplashes) {
  spawn_effect(3, 100, 405, 0, 0, 0, nullptr);
  effect& smoke = last();
  ticks(1);
  EXPECT_FALSE(smoke.active);

  water_line_y = 300;
  spawn_effect(19, 100, 350, 0, 0, 0, nullptr);  // every particle starts in the water
  effect& spray = last();
  EXPECT_EQ(spray.particle_count, 64);
  ticks(1);
  EXPECT_EQ(active_of(10), 64);
  ticks(1);
  EXPECT_FALSE(spray.active);  // no particle left
  water_line_y = NO_WATER_LINE;
}

TEST_F(Effects, SparkCountsComeFromTheAngle) {
  struct c {
    int kind;
    float angle;
    int particles;
  } cases[] = {{47, 3, 8}, {47, 900, 64}, {48, 20.7f, 20}, {52, -5, 8}, {52, 65536 + 30, 30}};
  for (const c& k : cases) {
    spawn_effect(k.kind, 100, 100, 0, 0, k.angle, nullptr);
    EXPECT_EQ(last().particle_count, k.particles) << k.kind << " " << k.angle;
  }
}

TEST_F(Effects, WreckPartsOwnACopyOfTheirCraft) {
  spawn_effect(34, 100, 100, 0, 0, 0, owner);
  effect& front = last();
  ASSERT_NE(front.sprite, nullptr);
  EXPECT_NE(front.sprite, craft);
  EXPECT_EQ(front.sprite->w, 80);
  EXPECT_EQ(front.sprite->h, 40);
  EXPECT_EQ(getpixel(front.sprite, 40, 20), makecol(200, 0, 0));
  spawn_effect(35, 100, 100, 0, 0, 0, owner);
  EXPECT_EQ(getpixel(last().sprite, 40, 20), makecol(0, 0, 200));
  spawn_effect(37, 100, 100, 0, 0, 0, owner);
  EXPECT_EQ(last().sprite->h, 80);
  EXPECT_EQ(wreck_pictures_alive(), 3);

  // On the ground the part ends and lets its picture go.
  effect& whole = last();
  whole.y = 410;
  ticks(1);
  EXPECT_FALSE(whole.active);
  EXPECT_EQ(whole.sprite, nullptr);
  EXPECT_EQ(wreck_pictures_alive(), 2);
  EXPECT_EQ(active_of(6), 1);  // a large explosion where it struck

  // The ring coming round to a falling part releases its picture.
  const int slot = int(&front - effects);
  while (effect_index != slot - 1) spawn_effect(33, 1, 1, 0, 0, 1, nullptr);
  spawn_effect(4, 1, 1, 0, 0, 0, nullptr);
  EXPECT_EQ(wreck_pictures_alive(), 1);

  // What is still falling at the match's end is released with it.
  release_wreck_pictures();
  EXPECT_EQ(wreck_pictures_alive(), 0);
  EXPECT_EQ(active_of(35), 0);
}

TEST_F(Effects, WreckPartsFallUnlessGravityIsOff) {
  owner->vx = owner->vy = 0;
  for (int gravity_off = 0; gravity_off < 2; gravity_off++) {
    clear_effects();
    no_gravity = gravity_off;
    spawn_effect(37, 100, 100, 0, 0, 0, owner);
    effect& whole = last();
    ticks(1);
    EXPECT_FLOAT_EQ(whole.vy, gravity_off ? 0.0f : 0.1f);
    ticks(1);
    EXPECT_FLOAT_EQ(whole.vy, gravity_off ? 0.0f : 0.2f);
  }
  no_gravity = 0;
}

TEST_F(Effects, AWreckBurstingInTheAirDropsTwoChunksThatEndOnTheGround) {
  spawn_effect(34, 100, 100, 0, 0, 0, owner);
  effect& front = last();
  front.life = 1;
  front.vx = front.vy = 0;
  ticks(1);
  EXPECT_FALSE(front.active);
  EXPECT_EQ(wreck_pictures_alive(), 0);
  ASSERT_EQ(active_of(46), 2);
  for (const effect& e : effects) {
    if (e.active && e.kind == 46) {
      EXPECT_EQ(e.owner, owner);
    }
  }
  for (effect& e : effects)
    if (e.active && e.kind == 46) e.life = 500;  // long enough to reach the ground
  int n = 0;
  while (active_of(46) > 0 && n < 500) {
    ticks(1);
    n++;
  }
  EXPECT_LT(n, 500);
  EXPECT_GE(active_of(45), 1);  // they trailed smoke
  bool small_explosion_on_ground = false;
  for (const effect& e : effects)
    if (e.active && e.kind == 4 && e.y > 300) small_explosion_on_ground = true;
  EXPECT_TRUE(small_explosion_on_ground);
}

TEST_F(Effects, AWreckPartNeedsAnOwner) {
  spawn_effect(35, 100, 100, 0, 0, 0, nullptr);
  EXPECT_FALSE(last().active);
  EXPECT_EQ(wreck_pictures_alive(), 0);
}

// A part refused for want of an owner must not keep the picture its slot held before: that
// one is shared, and the slot's next user would release it as the part's own copy.
TEST_F(Effects, AWreckPartWithoutAnOwnerLeavesTheSlotsLastPictureAlone) {
  BITMAP* shared = create_bitmap(8, 8);
  auto spawn_at = [](int slot, int kind, unit* who) {
    while (effect_index != slot - 1) spawn_effect(33, 1, 1, 0, 0, 1, nullptr);
    spawn_effect(kind, 100, 100, 0, 0, 0, who);
  };
  for (int kind : {34, 35, 37}) {
    spawn_at(7, 12, nullptr);
    effects[7].sprite = shared;  // a picture of the data file, as effect 12 takes
    spawn_at(7, kind, nullptr);
    EXPECT_FALSE(effects[7].active) << kind;
    EXPECT_EQ(effects[7].sprite, nullptr) << kind;
    spawn_at(7, 4, nullptr);  // the ring comes round again
    EXPECT_EQ(wreck_pictures_alive(), 0) << kind;
  }
  destroy_bitmap(shared);
}

}  // namespace
