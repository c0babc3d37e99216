#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

struct SliderTest : UiFixture {
  Tally* tally = nullptr;
  Slider* slider = nullptr;
  // The slider spans x 70..470 on screen (800 reference pixels wide, centred).
  SliderTest() {
    Object& o = Place("Volume", {0, 0}, {800, 80});
    slider = &o.Add<Slider>();
    tally = &o.Add<Tally>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->value = 5;
    slider->onChange = "Tally.Changed";
    Frame();
  }
};

TEST_F(SliderTest, DraggingSetsTheValueAndCallsTheBoundOperation) {
  Down({70 + 100, 480});  // a quarter along
  EXPECT_FLOAT_EQ(slider->value, 2.5f);
  EXPECT_EQ(tally->changes, 1);
  input->QueueMove({70 + 300, 480});
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 7.5f);
  EXPECT_EQ(tally->changes, 2);
  // Beyond the ends the value holds at the limit; the drag goes on outside the rect.
  input->QueueMove({900, 700});
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 10);
  EXPECT_EQ(tally->changes, 3);
  Frame();  // held still: no change, no call
  EXPECT_EQ(tally->changes, 3);
  Up({900, 700});
  input->QueueMove({70, 480});
  Frame();
  EXPECT_FLOAT_EQ(slider->value, 10) << "released: moving no longer drags";
}

TEST_F(SliderTest, ValueSetFromCodeCallsNothing) {
  slider->SetValue(42);
  EXPECT_FLOAT_EQ(slider->value, 10);
  EXPECT_EQ(tally->changes, 0);
}

TEST_F(SliderTest, AHiddenOrNonInteractableSliderIgnoresThePointer) {
  slider->interactable = false;
  Down({70 + 100, 480});
  Up({70 + 100, 480});
  slider->interactable = true;
  slider->object().SetActive(false);
  Down({70 + 100, 480});
  Up({70 + 100, 480});
  EXPECT_FLOAT_EQ(slider->value, 5);
  EXPECT_EQ(tally->changes, 0);
}

}  // namespace
}  // namespace ql::test
