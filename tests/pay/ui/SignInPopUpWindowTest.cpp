// The daily sign-in pop-up has a window of its own that becomes key while it shows. Once
// it has been closed through the real window host, the pop-ups that go on the key window
// (the settings' clear-cache sheet, a tip, the post composer's picture sheet) must find the
// app's window again and show there, and the desktop's keyboard must type into its fields.
#include "PointsTestSupport.h"
#include "mine/ui/settings/ZQSettingVC.h"
#include "pay/ui/ZQDailySignVC.h"
#include "pay/ui/ZQMissionRightAccessoryButtonCell.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "social/ui/share/ZQShareBar.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::test::sign_in_pop_up_window_test {
namespace {

class SignInPopUpWindow : public PointsTest {
 protected:
  ZQDailySignVC* signPopUp() const {
    for (ui::Window* w : ui::Window::stackedWindows())
      for (ui::View* v : driver->allViews(w))
        if (auto* popup = dynamic_cast<ZQDailySignVC*>(v->viewDelegate())) return popup;
    return nullptr;
  }
  // The label showing `text` in the topmost window, when the user can see it there: it
  // lies on the app's window and nothing covers its centre.
  bool showsOnAppWindow(const QString& text) const {
    ui::View* label = driver->findByText(text, window.get());
    QPointF at;
    return label && driver->whyNotTappable(label, &at).isEmpty();
  }
};

TEST_F(SignInPopUpWindow, SheetsTipsAndThePictureSheetShowAfterThePopUpIsClosed) {
  ui::WindowDriver win(*driver);
  auto* page = openPage();
  auto* sign = qobject_cast<ZQMissionRightAccessoryButtonCell*>(
      driver->cellAt(page->missionListVC()->tableView(), ui::IndexPath{0, 0}));
  ASSERT_TRUE(sign);
  ASSERT_TRUE(win.tap(sign->doActionButton())) << win.lastFailure().toStdString();
  settleRequests();
  ZQDailySignVC* popup = signPopUp();
  ASSERT_TRUE(popup);
  EXPECT_EQ(ui::Window::keyWindow(), popup->popupWindow());
  ASSERT_TRUE(win.tap(popup->topBGImageView()->closeButton())) << win.lastFailure().toStdString();
  settleRequests();
  ASSERT_FALSE(signPopUp());
  EXPECT_EQ(ui::Window::keyWindow(), window.get()) << "the app's window is key again";

  // The settings' clear-cache sheet.
  push(new ZQSettingVC);
  ASSERT_TRUE(win.tapText(QStringLiteral("清除缓存"))) << win.lastFailure().toStdString();
  EXPECT_TRUE(showsOnAppWindow(QStringLiteral("确定清除缓存吗？")));
  ASSERT_TRUE(win.tapText(QStringLiteral("取消"))) << win.lastFailure().toStdString();
  EXPECT_FALSE(driver->findByText(QStringLiteral("确定清除缓存吗？"), window.get()));

  // A tip.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已清除缓存"));
  driver->settle();
  EXPECT_TRUE(showsOnAppWindow(QStringLiteral("已清除缓存")));

  // The post composer's picture sheet.
  auto* composer = new ZQPostTopicVC;
  push(composer);
  ASSERT_TRUE(win.tap(composer->shareBar()->imageButton())) << win.lastFailure().toStdString();
  EXPECT_TRUE(showsOnAppWindow(QStringLiteral("从手机相册选择")));
  win.savePng(outputDir(), QStringLiteral("picture-sheet-after-sign-in"));
  ASSERT_TRUE(win.tapText(QStringLiteral("取消"))) << win.lastFailure().toStdString();

  // The desktop's keyboard types into the composer: its editor lies over the text of the
  // key window.
  ASSERT_TRUE(win.tap(composer->textView())) << win.lastFailure().toStdString();
  win.typeKeys(QStringLiteral("abc"));
  EXPECT_EQ(composer->textView()->text(), QStringLiteral("abc"));
}

}  // namespace
}  // namespace zq::test::sign_in_pop_up_window_test
