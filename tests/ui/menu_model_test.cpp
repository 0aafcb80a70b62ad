// The widget record: adding, sizes, removing, the selectors' first row, and what clicks and
// keys do to buttons and check boxes.
#include "ui/menu_fixture.h"

namespace {

using namespace menu_test;

int calls = 0;
int32_t last_id = -1;
int32_t count_call(menu*) {
  ++calls;
  return 0;
}
int32_t count_call_with_id(menu*, int32_t id) {
  ++calls;
  last_id = id;
  return 0;
}
int32_t finish(menu*) { return 7; }

using MenuModel = MenuTest;

TEST_F(MenuModel, SlotsSizesAndAFullMenu) {
  menu m;
  menu_clear(&m);
  int32_t v = 0;
  BITMAP* own = picture(30, 12, 1, 2, 3);
  menu_button* box = menu_add_button(&m, 5, 6, nullptr, nullptr, BUTTON_CHECKBOX, &v, "box", nullptr, 0, 0);
  menu_button* plain = menu_add_button(&m, 0, 0, nullptr, nullptr, BUTTON_PLAIN, nullptr, "b", count_call, 0, 0);
  menu_button* pic = menu_add_button(&m, 0, 0, own, nullptr, BUTTON_WITH_ID, nullptr, "", count_call_with_id, 4, 0);
  menu_button* odd = menu_add_button(&m, 0, 0, own, nullptr, 9, nullptr, "", nullptr, 0, 0);
  ASSERT_TRUE(box && plain && pic && odd);
  EXPECT_EQ(box->slot, 1);
  EXPECT_EQ(odd->slot, 4);
  // A check box is a square as wide as the off picture (16 x 18 here).
  EXPECT_EQ(box->w, 16);
  EXPECT_EQ(box->h, 16);
  EXPECT_EQ(plain->w, 100);
  EXPECT_EQ(plain->h, 20);
  EXPECT_EQ(pic->w, 30);
  EXPECT_EQ(pic->h, 12);
  EXPECT_EQ(odd->w, 0);

  button_remove(plain);
  button_remove(nullptr);
  menu_button* again = menu_add_button(&m, 0, 0, nullptr, nullptr, BUTTON_PLAIN, nullptr, "c", nullptr, 0, 0);
  EXPECT_EQ(again, plain);
  EXPECT_EQ(again->slot, 2);

  // 29 of each fit; the 30th is refused and nothing past the slots is written.
  for (int i = 5; i < MENU_SLOTS; ++i)
    ASSERT_NE(menu_add_button(&m, 0, 0, nullptr, nullptr, BUTTON_PLAIN, nullptr, "", nullptr, 0, 0), nullptr);
  EXPECT_EQ(menu_add_button(&m, 0, 0, nullptr, nullptr, BUTTON_PLAIN, nullptr, "", nullptr, 0, 0), nullptr);
  const char* labels[] = {"a", nullptr};
  const int32_t values[] = {1, 0};
  int32_t sv = 1;
  for (int i = 1; i < MENU_SLOTS; ++i)
    ASSERT_NE(menu_add_selector(&m, 0, 0, 0, 0, 1, &sv, nullptr, labels, values, nullptr), nullptr);
  EXPECT_EQ(menu_add_selector(&m, 0, 0, 0, 0, 1, &sv, nullptr, labels, values, nullptr), nullptr);
  EXPECT_EQ(m.selectors[0].in_use, 0);
  EXPECT_EQ(m.buttons[0].in_use, 0);
}

TEST_F(MenuModel, SelectorStartsOnTheVariablesRowOrRepairsIt) {
  const char* labels[] = {"five", "thirty", "sixty", "zero", "ninety", nullptr};
  const int32_t values[] = {5, 30, 60, 0, 90, 0};
  struct c {
    int32_t value, row, after;
  } cases[] = {
      {30, 1, 30}, {60, 2, 60}, {5, 0, 5},
      {7, 0, 5},   // not in the table: row 0, the first value
      {90, 0, 5},  // stands only after a 0: not found
      {0, 0, 5},
  };
  for (const c& k : cases) {
    menu m;
    menu_clear(&m);
    int32_t v = k.value, index = -1;
    menu_selector* s = menu_add_selector(&m, 10, 20, 0, 0, 1, &v, &index, labels, values, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->current, k.row) << k.value;
    EXPECT_EQ(index, k.row) << k.value;
    EXPECT_EQ(v, k.after) << k.value;
    EXPECT_EQ(s->count, 5);
    EXPECT_EQ(s->w, 165);
    EXPECT_EQ(s->h, 20);
  }
  // A full value list without its closing 0: the search stops at the last label.
  menu m;
  menu_clear(&m);
  const char* two[] = {"a", "b", nullptr};
  const int32_t unended[] = {0, 1, 99};  // 99 stands past the labels
  int32_t v = 99;
  menu_selector* s = menu_add_selector(&m, 0, 0, 0, 0, 1, &v, nullptr, two, unended, nullptr);
  EXPECT_EQ(s->current, 0);
  EXPECT_EQ(v, 0);
}

TEST_F(MenuModel, CheckBoxTogglesAndNeverEndsTheMenu) {
  menu m;
  menu_clear(&m);
  int32_t v = 5;
  menu_add_button(&m, 100, 100, nullptr, nullptr, BUTTON_CHECKBOX, &v, "box", count_call, 0, 0);
  calls = 0;
  click(108, 108);
  EXPECT_EQ(run_steps(&m), 0);
  EXPECT_EQ(v, 0);  // anything but 0 turns off
  idle(25);         // past the double-click window
  click(100, 116);  // the edge of the box counts
  EXPECT_EQ(run_steps(&m), 0);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(calls, 0);  // a check box's callback is never called
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back(), sample_checkbox);
  // Redrawn at once: the on picture at the box.
  EXPECT_EQ(getpixel(target, 101, 101), makecol(0, 200, 0));
}

TEST_F(MenuModel, OwnCheckBoxPicturesAreShownWhenClicked) {
  menu m;
  menu_clear(&m);
  int32_t v = 0;
  BITMAP* on = picture(16, 16, 250, 250, 250);
  BITMAP* off = picture(16, 16, 60, 60, 60);
  menu_add_button(&m, 50, 50, on, off, BUTTON_CHECKBOX, &v, "box", nullptr, 0, 0);
  click(55, 55);
  run_steps(&m);
  EXPECT_EQ(getpixel(target, 52, 52), makecol(250, 250, 250));
  idle(25);
  click(55, 55);
  run_steps(&m);
  EXPECT_EQ(getpixel(target, 52, 52), makecol(60, 60, 60));
}

TEST_F(MenuModel, DoubleClicksHeldButtonsAndNearness) {
  struct c {
    int second_dx;
    int gap;  // updates between the two clicks
    int calls;
  } cases[] = {
      {0, 0, 1},   // a quick double click acts once
      {1, 0, 1},   // one pixel off is still the same spot
      {3, 0, 2},   // three pixels apart: two clicks
      {0, 25, 2},  // slow: two clicks
  };
  for (const c& k : cases) {
    menu m;
    menu_clear(&m);
    menu_add_button(&m, 10, 10, nullptr, nullptr, BUTTON_WITH_ID, nullptr, "b", count_call_with_id, 42, 0);
    calls = 0;
    last_id = -1;
    click(50, 15);
    idle(k.gap, 50, 15);
    click(50 + k.second_dx, 15);
    run_steps(&m);
    EXPECT_EQ(calls, k.calls) << k.second_dx << " " << k.gap;
    EXPECT_EQ(last_id, 42);
    idle(30);
    run_steps(&m);
  }
  // Held down over the button for many updates: once.
  menu m;
  menu_clear(&m);
  menu_add_button(&m, 10, 10, nullptr, nullptr, BUTTON_PLAIN, nullptr, "b", count_call, 0, 0);
  calls = 0;
  script.push_back({50, 15, 0});
  for (int i = 0; i < 40; ++i) script.push_back({50, 15, 1});
  run_steps(&m);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(played.back(), sample_button);
}

TEST_F(MenuModel, HotkeysActWhileTheirKeyIsDown) {
  menu m;
  menu_clear(&m);
  int first = 0, second = 0;
  static int* hits[2];
  hits[0] = &first;
  hits[1] = &second;
  menu_add_button(&m, 0, 0, nullptr, nullptr, BUTTON_PLAIN, nullptr, "a",
                  +[](menu*) -> int32_t {
                    ++*hits[0];
                    return 0;
                  }, 0, KEY_C);
  menu_add_button(&m, 0, 100, nullptr, nullptr, BUTTON_PLAIN, nullptr, "b",
                  +[](menu*) -> int32_t {
                    ++*hits[1];
                    return 0;
                  }, 0, KEY_C);
  press(KEY_C, 300, 300);
  script.push_back({300, 300, 0, KEY_C, false});  // the keyboard's repeat: a second press, still down
  run_steps(&m);
  EXPECT_EQ(first, 0);  // the higher slot wins
  EXPECT_EQ(second, 2);
  EXPECT_TRUE(key_buffer.empty());

  // A press whose key is already up again acts on nothing, and the buffer is emptied.
  key_buffer.push_back(KEY_C << 8);
  for (bool& k : keys_down) k = false;
  EXPECT_EQ(menu_handle_input(&m), 0);
  EXPECT_EQ(second, 2);
  EXPECT_TRUE(key_buffer.empty());
}

TEST_F(MenuModel, ANonZeroCallbackResultEndsTheStep) {
  menu m;
  menu_clear(&m);
  menu_add_button(&m, 10, 10, nullptr, nullptr, BUTTON_PLAIN, nullptr, "b", finish, 0, KEY_ENTER);
  press(KEY_ENTER);
  EXPECT_EQ(run_steps(&m), 7);
  EXPECT_FALSE(key_buffer.empty());  // left for the caller, not emptied
  EXPECT_EQ(menu_handle_input(nullptr), 0);
}

TEST_F(MenuModel, DrawingButtonsAndCheckBoxes) {
  menu m;
  menu_clear(&m);
  int32_t on = 5, off = 0;
  menu_add_button(&m, 10, 10, nullptr, nullptr, BUTTON_CHECKBOX, &on, "ON", nullptr, 0, 0);
  menu_add_button(&m, 10, 40, nullptr, nullptr, BUTTON_CHECKBOX, &off, "OFF", nullptr, 0, 0);
  BITMAP* own = picture(30, 20, 0, 90, 90);
  menu_add_button(&m, 200, 10, own, nullptr, BUTTON_PLAIN, nullptr, "HIDDEN", nullptr, 0, 0);
  menu_add_button(&m, 200, 60, nullptr, nullptr, BUTTON_PLAIN, nullptr, "SHOWN", nullptr, 0, 0);
  const char* labels[] = {"x", nullptr};
  const int32_t values[] = {1, 0};
  int32_t sv = 1;
  // A selector under the last button: the button is drawn over it.
  menu_add_selector(&m, 200, 60, 0, 0, 1, &sv, nullptr, labels, values, nullptr);
  menu_draw(&m);
  EXPECT_EQ(getpixel(target, 11, 11), makecol(0, 200, 0));  // on picture for the 5
  EXPECT_EQ(getpixel(target, 11, 41), makecol(90, 0, 0));   // off picture
  auto inked = [&](int x0, int y0, int w, int h, int color) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += getpixel(target, x, y) == color;
    return n;
  };
  const int grey = makecol(180, 180, 180), black = makecol(0, 0, 0);
  EXPECT_GT(inked(30, 42, 40, 10, grey), 0);  // the off label in grey
  EXPECT_EQ(inked(30, 12, 40, 10, grey), 0);
  EXPECT_GT(inked(30, 12, 40, 10, black), 0);  // shadows
  // The own picture has no label on it; the default one centres its label.
  EXPECT_EQ(inked(200, 10, 30, 20, makecol(0, 90, 90)), 30 * 20);
  EXPECT_EQ(getpixel(target, 201, 61), makecol(0, 0, 120));
  EXPECT_GT(inked(200, 65, 100, 10, black), 0);
}

TEST_F(MenuModel, ASelectorWithAnEmptyListDrawsNoLabel) {
  menu m;
  menu_clear(&m);
  const char* labels[] = {nullptr};
  const int32_t values[] = {0};
  int32_t v = 3;
  menu_selector* s = menu_add_selector(&m, 10, 10, 0, 0, 1, &v, nullptr, labels, values, nullptr);
  EXPECT_EQ(s->count, 0);
  EXPECT_EQ(v, 3);  // nothing to repair it to
  selector_draw(s);
  int blue = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 175; ++x) blue += getpixel(target, x, y) == makecol(0, 0, 200);
  EXPECT_EQ(blue, 165 * 20);
  // Hidden selectors are neither drawn nor opened.
  s->shown = 0;
  clear_to_color(target, 0);
  selector_draw(s);
  EXPECT_EQ(getpixel(target, 11, 11), 0);
}

}  // namespace
