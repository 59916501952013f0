// Every box where the user writes a comment, a reply, a post, a letter or feedback: once a
// character is typed, the text is drawn in another colour than the box's placeholder, so
// what the user wrote never looks like the hint.
#include <gtest/gtest.h>

#include <functional>

#include "SocialUiSupport.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "social/ui/groups/ZQLGRecommendPostVC.h"
#include "widgets/ui/controls/UIPlaceHolderTextView.h"
#include "widgets/ui/controls/ZQPlaceholderTextView.h"

namespace zq::test::composer_text_colours_test {
namespace {

class ComposerTextColoursTest : public SocialUiTest {
 protected:
  void TearDown() override {
    for (auto& view : added)
      if (view) view->deleteLater();
    SocialUiTest::TearDown();
  }
  ui::View* onKeyWindow(ui::View* view) {
    ui::Window::keyWindow()->addSubview(view);
    added << view;
    driver->settle();
    return view;
  }
  // Types one character into the box as the user does: focus, then the text.
  void typeInto(ui::TextView* box) {
    ASSERT_TRUE(box->becomeFirstResponder());
    ASSERT_TRUE(box->insertText(QStringLiteral("好")));
    driver->settle();
  }
  QList<QPointer<ui::View>> added;
};

struct Input {
  const char* name;
  // Builds the box, types into it, and answers {typed text colour, placeholder colour}.
  std::function<std::pair<QColor, QColor>()> typed;
};

TEST_F(ComposerTextColoursTest, TypedTextIsNotThePlaceholdersColour) {
  const QRectF screen(QPointF(0, 0), Device::profile().screenSize());
  const auto writePanel = [this, screen](bool stars) {
    return [this, screen, stars] {
      auto* panel = stars ? new ZQWriteCommentView(screen) : ZQWriteCommentView::initNoStarsWithFrame(screen);
      onKeyWindow(panel);
      typeInto(panel->commentTextView());
      return std::pair{panel->commentTextView()->textColor(), panel->placeHolderL()->textColor()};
    };
  };
  const std::vector<Input> inputs = {
      {"comment write panel", writePanel(true)},
      {"tip message panel", writePanel(false)},
      {"group post composer",
       [this] {
         auto* page = new ZQPostTopicVC;
         showPushed(page);
         typeInto(page->textView());
         return std::pair{page->textView()->textColor(), page->placeholderLabel()->textColor()};
       }},
      {"recommendation composer",
       [this] {
         auto* page = new ZQLGRecommendPostVC;
         showPushed(page);
         typeInto(page->textView());
         return std::pair{page->textView()->textColor(), page->placeholderLabel()->textColor()};
       }},
      {"letter box",
       [this] {
         auto* chat = new ZQMsgChatSessionDetailVC;
         showPushed(chat);
         typeInto(chat->input());
         return std::pair{chat->input()->textColor(), chat->input()->placeholderColor()};
       }},
      {"feedback text",
       [this] {
         auto* box = new ZQPlaceholderTextView(QRectF(0, 100, 375, 100));
         onKeyWindow(box);
         typeInto(box->textView());
         return std::pair{box->textView()->textColor(), box->placeholderLabel()->textColor()};
       }},
  };
  for (const Input& input : inputs) {
    SCOPED_TRACE(input.name);
    const auto [text, placeholder] = input.typed();
    EXPECT_NE(text.rgba(), placeholder.rgba()) << text.name().toStdString();
  }
}

}  // namespace
}  // namespace zq::test::composer_text_colours_test
