// menu_run and the drop-down list, driven by a scripted mouse and keyboard.
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;

int changed_calls = 0;
int32_t note_change(menu*) {
  ++changed_calls;
  return 0;
}
int32_t close_with_2(menu*, int32_t id) { return id; }

const char* labels[] = {"one", "two", "three", "four", nullptr};
const int32_t values[] = {10, 20, 30, 40, 0};

using MenuRun = MenuTest;

TEST_F(MenuRun, RunsUntilACallbackEndsIt) {
  EXPECT_EQ(menu_run(nullptr), 0);
  menu m;
  menu_clear(&m);
  menu_add_button(&m, 10, 10, nullptr, nullptr, BUTTON_WITH_ID, nullptr, "close", close_with_2, 2, 0);
  mouse_click = -1;  // a click left over from the screen before is forgotten
  mx = 20;
  my = 20;
  key_buffer.push_back(KEY_A << 8);
  idle(3, 20, 20);
  click(20, 20);
  EXPECT_EQ(menu_run(&m), 2);
  EXPECT_EQ(played.back(), sample_button_id);
}

TEST_F(MenuRun, PickingAnEntrySetsTheVariable) {
  menu m;
  menu_clear(&m);
  int32_t v = 20;
  menu_selector* s = menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, labels, values, note_change);
  ASSERT_EQ(s->current, 1);
  changed_calls = 0;
  // Opens downward from y + h - 1 = 119: row 2 spans 149..163.
  click(110, 110);
  idle(2, 110, 150);
  click(110, 155);
  run_steps(&m);
  EXPECT_EQ(v, 30);
  EXPECT_EQ(s->current, 2);
  EXPECT_EQ(changed_calls, 1);
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 2], sample_list_open);
  EXPECT_EQ(played.back(), sample_list_pick);
  // The list is gone again and the selector shows its new row over the picture.
  EXPECT_EQ(getpixel(target, 110, 155), makecol(10, 10, 10));
  EXPECT_EQ(getpixel(target, 101, 101), makecol(0, 0, 200));
}

TEST_F(MenuRun, AClickOutsideTheListCancels) {
  menu m;
  menu_clear(&m);
  int32_t v = 40;
  menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, labels, values, note_change);
  changed_calls = 0;
  click(110, 110);
  click(400, 400);
  run_steps(&m);
  EXPECT_EQ(v, 40);
  EXPECT_EQ(changed_calls, 0);
  EXPECT_EQ(played.back(), sample_list_cancel);
}

TEST_F(MenuRun, BottomFrameLinePicksTheLastRow) {
  menu m;
  menu_clear(&m);
  int32_t v = 10;
  menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, labels, values, nullptr);
  // top 119, bottom 119 + 60 = 179: the frame line gives row 4, one past the list.
  click(110, 110);
  click(110, 179);
  run_steps(&m);
  EXPECT_EQ(v, 40);
}

TEST_F(MenuRun, AnEmptyListOnlyCancels) {
  menu m;
  menu_clear(&m);
  const char* none[] = {nullptr};
  const int32_t zero[] = {0};
  int32_t v = 3;
  menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, none, zero, note_change);
  changed_calls = 0;
  click(110, 110);
  click(110, 119);  // on the list's one line
  run_steps(&m);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(changed_calls, 0);
  EXPECT_EQ(played.back(), sample_list_cancel);
}

TEST_F(MenuRun, NearTheBottomTheListOpensUpward) {
  // Four rows: 60 pixels. y + 60 = 480 opens upward, 479 downward.
  struct c {
    int y;
    bool upward;
  } cases[] = {{420, true}, {419, false}};
  for (const c& k : cases) {
    menu m;
    menu_clear(&m);
    int32_t v = 10;
    menu_add_selector(&m, 100, k.y, 0, 0, 1, &v, nullptr, labels, values, nullptr);
    // Upward the list runs from y - 60 to y: row 1 at y - 45 .. y - 31.
    click(110, k.y + 5);
    click(110, k.y - 40);
    run_steps(&m);
    EXPECT_EQ(v, k.upward ? 20 : 10) << k.y;
    idle(30);
    run_steps(&m);
  }
}

TEST_F(MenuRun, OpenListLightsTheRowUnderThePointer) {
  menu m;
  menu_clear(&m);
  int32_t v = 10;
  menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, labels, values, nullptr);
  static int lit = -1, dark = -1, frame = -1;
  on_poll = [] {
    if (polls == 6) {  // the pointer rests on row 1 (134..148)
      lit = getpixel(fake_screen, 140, 136);
      dark = getpixel(fake_screen, 140, 121);
      frame = getpixel(fake_screen, 100, 130);
    }
  };
  click(110, 110);
  idle(3, 140, 140);
  click(400, 400);
  run_steps(&m);
  EXPECT_EQ(lit, makecol(0, 80, 0));
  EXPECT_EQ(dark, makecol(0, 40, 0));
  EXPECT_EQ(frame, makecol(64, 255, 64));
}

TEST_F(MenuRun, APendingKeyKeepsSelectorsShut) {
  menu m;
  menu_clear(&m);
  int32_t v = 10;
  menu_add_selector(&m, 100, 100, 0, 0, 1, &v, nullptr, labels, values, nullptr);
  script.push_back({110, 110, 0});
  script.push_back({110, 110, 1, KEY_A});
  script.push_back({110, 110, 0});
  run_steps(&m);
  EXPECT_TRUE(played.empty());  // no list opened
  EXPECT_TRUE(key_buffer.empty());
}

}  // namespace
