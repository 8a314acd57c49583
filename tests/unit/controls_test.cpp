// Which controls' texts are labels, read; and the tests' desktop answering for its
// controls and elements as the system would.
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "support/recording_desktop.h"

namespace mavek::test {
namespace {

TEST(Controls, TheTextOfLabelsIsReadAndTheContentOfFieldsNever) {
  struct Case {
    std::u16string_view cls;
    bool label;
  };
  const Case cases[] = {
      {u"Button", true},          {u"Static", true},
      {u"WindowsForms10.BUTTON.app.0.141b42a_r6_ad1", true}, {u"TLabel", true},
      {u"Edit", false},           {u"RichEdit50W", false},
      {u"WindowsForms10.EDIT.app.0.1", false}, {u"ComboBox", false},
      {u"ComboBoxEx32", false},   {u"ListBox", false},
      {u"SysListView32", false},  {u"SysTreeView32", false},
      {u"TMemo", false},          {u"TStringGrid", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextIsLabel(c.cls), c.label) << std::string(c.cls.begin(), c.cls.end());
}

TEST(Controls, TheTestsDesktopFindsTheSmallestControlUnderAPointAndAnElementInsideIt) {
  RecordingDesktop d;
  d.windows.push_back({5, "Окно", true, 0, {0, 0, 400, 300}});
  ControlFacts panel{10, u"Panel", 1, u"", true, true, {0, 0, 300, 200}};
  ControlFacts button{11, u"Button", 2, u"ОК", true, false, {20, 20, 100, 50}};
  ControlFacts hidden{12, u"Button", 3, u"Скрытая", false, true, {20, 20, 60, 40}};
  d.controls = {{5, panel}, {5, button}, {5, hidden}};
  d.elements = {{10, {43, u"Альфа", true, true, {150, 100, 200, 130}}}};

  ControlFacts f;
  ASSERT_TRUE(d.ControlAt({30, 30}, f));
  EXPECT_EQ(f.window, 11u);  // the button, not the panel under it nor the hidden one
  EXPECT_FALSE(d.ControlAt({350, 250}, f));  // the window's own area

  AccessibleFacts e;
  bool own = true;
  ASSERT_TRUE(d.AccessibleAt({160, 110}, e, own));
  EXPECT_EQ(e.name, u"Альфа");
  EXPECT_FALSE(own);
  ASSERT_TRUE(d.AccessibleAt({30, 30}, e, own));
  EXPECT_TRUE(own);
  EXPECT_EQ(e.name, u"ОК");
  EXPECT_FALSE(e.enabled);

  const auto any = [](std::u16string_view) { return true; };
  EXPECT_EQ(d.ChildControls(5, any).size(), 3u);
  EXPECT_TRUE(d.ChildControls(6, any).empty());  // no such window
  // A walk gives the windows of the class wanted and their classes; other facts when asked.
  std::vector<ControlFacts> buttons = d.ChildControls(5, [](std::u16string_view c) { return c == u"Button"; });
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1].window, 12u);
  EXPECT_EQ(buttons[1].className, u"Button");
  EXPECT_EQ(buttons[1].id, 0);
  EXPECT_TRUE(buttons[1].text.empty());
  d.ReadFacts(buttons[1], kControlId | kControlText);
  EXPECT_EQ(buttons[1].id, 3);
  EXPECT_EQ(buttons[1].text, u"Скрытая");
  EXPECT_EQ(buttons[1].rect.right, 0);  // not asked
  EXPECT_TRUE(d.OnlyCalls("ReadControl").empty());
  d.Control(11)->facts.enabled = true;
  ASSERT_TRUE(d.ReadControl(11, f));
  EXPECT_TRUE(f.enabled);
  EXPECT_EQ(d.OnlyCalls("ReadControl"), std::vector<std::string>{"ReadControl(11)"});
  d.windows.clear();
  EXPECT_FALSE(d.ReadControl(11, f));  // its window is gone
}

}  // namespace
}  // namespace mavek::test
