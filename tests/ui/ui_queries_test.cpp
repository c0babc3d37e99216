/*
 * Checks what can be read from UI objects and what labels keep when they are set again or cloned.
 * TextOf and AlphaOf take an object and look at the components on it, giving an empty result when
 * there is nothing to read.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_fixture.h"

namespace ql::test {
namespace {

TEST_F(UiFixture, TextAndAlphaAreReadOffLabelsImagesAndGroups) {
  Object& score = Place("Score", {}, {});
  score.Add<Label>().text = "12";
  Object& title = Place("Title", {}, {});
  auto& rich = title.Add<RichLabel>();
  rich.text = "<b>Go</b>";
  rich.color.a = 0.25f;
  Object& panel = Place("Panel", {}, {});
  panel.Add<Image>().color.a = 0.5f;
  Object& faded = Place("Faded", {}, {});
  faded.Add<Image>();
  faded.Add<CanvasGroup>().alpha = 0.1f;
  // Has a rect but no label, image or group, so both queries come back empty.
  Object& bare = Place("Bare", {}, {});

  ASSERT_TRUE(TextOf(score));
  EXPECT_EQ(*TextOf(score), "12");
  ASSERT_TRUE(TextOf(title));
  EXPECT_EQ(*TextOf(title), "<b>Go</b>");
  EXPECT_EQ(TextOf(bare), nullptr);

  EXPECT_EQ(AlphaOf(title), 0.25f);
  EXPECT_EQ(AlphaOf(panel), 0.5f);
  EXPECT_EQ(AlphaOf(faded), 0.1f) << "the group wins over the image";
  EXPECT_FALSE(AlphaOf(bare));
}

TEST_F(UiFixture, SettingTheSameTextKeepsTheString) {
  auto& label = Place("Score", {}, {}).Add<Label>();
  // Text this long lives on the heap, where a rebuilt string could get a new address. A short one
  // sits inside the string object, so its address would tell nothing.
  label.SetText("a fairly long score line that is not short-string optimised");
  const char* before = label.text.data();
  label.SetText("a fairly long score line that is not short-string optimised");
  EXPECT_EQ(label.text.data(), before);
}

TEST_F(UiFixture, ClonedLabelsGetPicturesOfTheirOwn) {
  auto& label = Place("Score", {}, {}).Add<Label>();
  label.text = "7";
  Object& copy = engine.Instantiate(label.object());
  auto* other = copy.Get<Label>();
  ASSERT_TRUE(other);
  EXPECT_EQ(other->text, "7");
  // The text is copied but the picture key is not; with a shared key, the two labels could not
  // have separate pictures once their texts differ.
  EXPECT_NE(other->pictureKey(), label.pictureKey());
  auto& rich = Place("Rich", {}, {}).Add<RichLabel>();
  // The clone is fetched as a plain Label, and rich() shows that it kept the derived type.
  EXPECT_TRUE(engine.Instantiate(rich.object()).Get<Label>()->rich());
}

}  // namespace
}  // namespace ql::test
