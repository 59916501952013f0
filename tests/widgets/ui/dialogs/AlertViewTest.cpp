// The alert view: geometry from the screen and its texts, the keyboard lift, the
// buttons' pressed look, and the order of what a tap sets off.
#include "DialogTestSupport.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq::test {
namespace {

// Checks the alert view at three stages: the frame it computes, the look of its buttons under a
// finger, and the sequence that a tap starts. An alert reads the screen profile, the text metrics
// and the keyboard while it is constructed, so those are set up first and a change needs a new
// alert. Fixed metrics make text heights exact numbers; the app's own metrics serve the saved
// pictures. An alert that is only measured has no parent and is deleted by the test, while one
// passed to present() goes into an overlay that closes with it.
const QColor kPressed(208, 208, 208);

class AlertViewTest : public DialogTest {
 protected:
  // Shows the alert as callers do: a full-screen overlay with the pop entrance.
  ZQTranslucenceView* present(ZQAlertView* alert) {
    // The overlay takes its size from the current device profile, so show() with the wanted
    // profile has to come first. Settling runs the entrance to its end, so that later taps meet
    // the buttons at rest. A dismissed overlay is deleted, so tests that close it keep the result
    // in a QPointer.
    const DeviceProfile& p = Device::profile();
    auto* overlay = new ZQTranslucenceView(QRectF(0, 0, p.width, p.height));
    overlay->showView(alert, 0);
    driver->settle();
    return overlay;
  }
};

TEST_F(AlertViewTest, GeometryFollowsScreenWidthTextsAndButtonCount) {
  useFixedMetrics();
  struct Case {
    const char* name;
    DeviceProfile profile;
    QString title, message;
    QStringList buttons;
    double x, width, height;
    QList<QRectF> buttonFrames;
  };
  const QStringList one{QStringLiteral("知道了")};
  const QStringList two{QStringLiteral("取消"), QStringLiteral("确定")};
  const QStringList three{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
  const QString line = QStringLiteral("确定删除吗");  // one 18-pt line
  // 20 + 18 + 44 + 51 = 133; buttons start at 15 + 20 + 12 + 18 + 24 = 89.
  const Case cases[] = {
      {"375, one button", DeviceProfile::phone375x667(), "提示", line, one, 50, 275, 133, {QRectF(0, 89, 275, 44)}},
      {"320, one button", DeviceProfile::phone320x568(), "提示", line, one, 30, 260, 133, {QRectF(0, 89, 260, 44)}},
      {"375, two side by side", DeviceProfile::phone375x667(), "提示", line, two, 50, 275, 133,
       {QRectF(0, 89, 137.5, 44), QRectF(137.5, 89, 137.5, 44)}},
      {"375, three stacked", DeviceProfile::phone375x667(), "提示", line, three, 50, 275, 20 + 18 + 132 + 51,
       {QRectF(0, 89, 275, 44), QRectF(0, 133, 275, 44), QRectF(0, 177, 275, 44)}},
      {"no title: the message starts at 27", DeviceProfile::phone375x667(), "", line, one, 50, 275, 18 + 44 + 51,
       {QRectF(0, 69, 275, 44)}},
      {"no buttons", DeviceProfile::phone375x667(), "提示", line, {}, 50, 275, 20 + 18 + 51, {}},
      {"414 wide", DeviceProfile::phone414x736(), "提示", QString(), one, 50, 314, 20 + 44 + 51,
       {QRectF(0, 71, 314, 44)}},
  };
  // The height is title + message + 44 for each row of buttons + 51. Two buttons share a row;
  // three take three rows, 20 + 18 + 132 + 51 = 221. The side margin is 30 on the 320 screen and
  // 50 on the wider ones, so 414 leaves a width of 314.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    show(c.profile);
    auto* alert = new ZQAlertView(c.title, c.message, c.buttons, nullptr);
    const QRectF f = alert->frame();
    EXPECT_DOUBLE_EQ(f.x(), c.x);
    EXPECT_DOUBLE_EQ(f.width(), c.width);
    EXPECT_DOUBLE_EQ(f.height(), c.height);
    // Centred on the screen: a 133-point alert on 667 points starts at 267.
    EXPECT_DOUBLE_EQ(f.y(), (c.profile.height - c.height) / 2);
    EXPECT_DOUBLE_EQ(alert->messageLabel()->frame().width(), c.width - 30);
    // With a title 20 high the message starts at 15 + 20 + 12 = 47. Without a title
    // heightForTitle() is 0 and it starts at 27.
    EXPECT_DOUBLE_EQ(alert->messageLabel()->frame().y(), 15 + alert->heightForTitle() + 12);
    const auto buttons = alert->buttons();
    ASSERT_EQ(buttons.size(), c.buttonFrames.size());
    for (int i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->frame(), c.buttonFrames[i]) << "button " << i;
      EXPECT_EQ(buttons[i]->tag(), 338 + i);
      EXPECT_EQ(buttons[i]->titleColorForState(ui::StateNormal), QColor(0, 128, 246));
    }
    // One vertical hairline between two buttons, none otherwise.
    int vertical = 0;
    // Buttons are 44 high as well, so they and the labels are left out by type; a plain view of
    // that height is the divider.
    for (ui::View* v : alert->subviews())
      if (!qobject_cast<ui::Button*>(v) && !qobject_cast<ui::Label*>(v) && v->frame().height() == 44) ++vertical;
    EXPECT_EQ(vertical, c.buttons.size() == 2 ? 1 : 0);
    // The alert was never put on a window, so nothing else frees it. Window and driver go too,
    // because the next round's show() builds them for another profile.
    delete alert;
    window.reset();
    driver.reset();
  }
}

TEST_F(AlertViewTest, KeyboardLiftsTheAlertFortyPointsAboveIt) {
  show(DeviceProfile::phone320x568());
  auto* field = new ui::TextField;
  field->setFrame(QRectF(10, 100, 200, 30));
  field->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
  screen->view()->addSubview(field);
  // The alert asks for the keyboard that is really up, so a field has to bring it up before the
  // alert is constructed.
  ASSERT_TRUE(field->becomeFirstResponder());
  driver->settle();
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  // 133 points high on the fixed metrics.
  useFixedMetrics();
  auto* measured = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗"), {QStringLiteral("知道了")}, nullptr);
  EXPECT_DOUBLE_EQ(measured->visibleKeyboardHeight(), 216);
  // The keyboard's top is at 568 - 216 = 352, the alert's bottom 40 above it at 312, and its top
  // at 179.
  EXPECT_DOUBLE_EQ(measured->frame().y(), 568 - 216 - 40 - 133);
  delete measured;
  // In the app's font, as the picture shows it.
  useAppMetrics();
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗"), {QStringLiteral("知道了")}, nullptr);
  // The height in the app's font is not a fixed number, so the bottom edge is checked instead:
  // 312, as before.
  EXPECT_DOUBLE_EQ(alert->frame().bottom(), 568 - 216 - 40);
  present(alert);
  save(QStringLiteral("alert_above_keyboard_320.png"));
  useFixedMetrics();

  // A tall alert that would go above the top stays centred.
  const QString tall = QString(QStringLiteral("很长的说明文字")).repeated(40);
  auto* big = new ZQAlertView(QStringLiteral("提示"), tall, {QStringLiteral("知道了")}, nullptr);
  // Between the screen's top and the lifted bottom edge there are 312 points. The 280 characters
  // need more, so the lift would push the title off the screen and the alert is centred over the
  // keyboard instead.
  EXPECT_DOUBLE_EQ(big->frame().y(), (568 - big->frame().height()) / 2);
  delete big;

  // With the keyboard gone the alert is centred again.
  field->resignFirstResponder();
  driver->settle();
  // The frame is not followed up after construction, so a new alert is made to see the keyboard
  // gone: (568 - 133) / 2 = 217.5.
  auto* later = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗"), {QStringLiteral("知道了")}, nullptr);
  EXPECT_DOUBLE_EQ(later->visibleKeyboardHeight(), 0);
  EXPECT_DOUBLE_EQ(later->frame().y(), (568 - 133) / 2.0);
  delete later;
}

TEST_F(AlertViewTest, TouchDownGreysDragOutClearsReleaseReportsTheIndex) {
  show();
  std::vector<qint64> reported;
  auto* alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗"),
                                {QStringLiteral("取消"), QStringLiteral("确定")},
                                [&](qint64 index) { reported.push_back(index); });
  QPointer<ZQTranslucenceView> overlay = present(alert);
  ui::Button* sure = alert->buttons()[1];
  const QPointF centre = onScreen(sure).center();
  // The phases are sent one by one because a driver tap would run through to the release, and the
  // pressed look exists only in between.
  ui::Window::dispatchTouch(1, ui::TouchPhase::Began, centre);
  EXPECT_EQ(sure->backgroundColor(), kPressed);
  // 200 points down is well outside a button 44 high.
  ui::Window::dispatchTouch(1, ui::TouchPhase::Moved, centre + QPointF(0, 200));
  EXPECT_EQ(sure->backgroundColor().alpha(), 0);
  ui::Window::dispatchTouch(1, ui::TouchPhase::Ended, centre + QPointF(0, 200));
  driver->settle();
  // A release outside the button is no tap: nothing is reported and the overlay stays.
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(inWindow(overlay));

  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(reported, std::vector<qint64>{1});
  // The overlay may be off the window or already deleted by now; either means it closed.
  EXPECT_TRUE(overlay.isNull() || !inWindow(overlay));
}

TEST_F(AlertViewTest, TheBlockRunsWhileDismissingThenTheNoticeThenTheOverlayGoes) {
  show();
  std::vector<std::string> events;
  // Both pointers are captured by reference and filled in later: alert when its constructor
  // returns, overlay by present(). The block first runs on the tap, when both are set.
  QPointer<ZQTranslucenceView> overlay;
  QPointer<ZQAlertView> alert = new ZQAlertView(QStringLiteral("提示"), QStringLiteral("确定删除吗"),
                                                {QStringLiteral("知道了")}, [&](qint64 index) {
                                                  events.push_back("block " + std::to_string(index));
                                                  EXPECT_TRUE(alert->isHidden());  // the dismissal has started
                                                  EXPECT_TRUE(inWindow(overlay));  // but the overlay is still up
                                                });
  QObject observerOwner;
  NotificationCenter::defaultCenter().addObserver(&observerOwner, QString::fromLatin1(kZQAlertViewDismissNotification), nullptr,
                                                  [&](const Notification&) {
                                                    events.push_back("notice");
                                                    EXPECT_TRUE(inWindow(overlay));
                                                  });
  overlay = present(alert);
  ASSERT_TRUE(driver->tapText(QStringLiteral("知道了"))) << driver->lastFailure().toStdString();
  // The notice and the overlay's removal wait for the dismissal to end, so the clock has to be
  // moved past it.
  driver->advance(400);
  driver->settle();
  EXPECT_EQ(events, (std::vector<std::string>{"block 0", "notice"}));
  EXPECT_TRUE(overlay.isNull());
  EXPECT_TRUE(driver->findAll<ZQTranslucenceView>(window.get()).isEmpty());
}

TEST_F(AlertViewTest, WithoutButtonsNothingClosesItAndOutsideAnOverlayItStays) {
  show();
  QPointer<ZQTranslucenceView> overlay = present(new ZQAlertView(QStringLiteral("请稍候"), QString(), {}, nullptr));
  // The first tap lands on the overlay beside the alert, which starts at x = 50; the second lands
  // on the alert itself, near the centre of the screen.
  ASSERT_TRUE(driver->tapAt(QPointF(20, 20)));
  ASSERT_TRUE(driver->tapAt(QPointF(187, 333)));
  driver->advance(1000);
  EXPECT_TRUE(inWindow(overlay));

  int calls = 0;
  auto* loose = new ZQAlertView(QStringLiteral("提示"), QString(), {QStringLiteral("好")}, [&](qint64) { ++calls; });
  overlay->removeFromSuperview();
  delete overlay;
  // The alert now sits directly on the screen's view. Its block still runs on a tap, but with no
  // overlay around it no dismissal starts, so it is neither hidden nor removed.
  screen->view()->addSubview(loose);
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("好"))) << driver->lastFailure().toStdString();
  driver->advance(1000);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(inWindow(loose));
  EXPECT_FALSE(loose->isHidden());
}

TEST_F(AlertViewTest, TheOlderInitialiserPutsCancelFirst) {
  show();
  QObject delegate;
  ZQAlertView* alert = ZQAlertView::initWithTitleAndDelegate(
      QStringLiteral("提示"), QStringLiteral("内容"), &delegate, QStringLiteral("取消"),
      {QStringLiteral("确定"), QString(), QStringLiteral("稍后")});
  // Cancel comes first, and the empty title makes no button: cancel plus three others gives three
  // buttons.
  EXPECT_EQ(alert->buttonTitles(), (QStringList{"取消", "确定", "稍后"}));
  EXPECT_EQ(alert->buttons().size(), 3);
  // This way of making an alert takes a delegate and sets no block.
  EXPECT_FALSE(alert->complete());
  delete alert;
}

TEST_F(AlertViewTest, HostileTextsStayInsideTheAlert) {
  show();
  const QString huge = QString(QStringLiteral("长")).repeated(5000) + QStringLiteral("\n\n\t<b>") +
                       QString(QChar(0x202E)) + QStringLiteral("x");
  QStringList many;
  for (int i = 0; i < 12; ++i) many << QString(QStringLiteral("按钮")).repeated(30);
  auto* alert = new ZQAlertView(huge, huge, many, nullptr);
  // The message may take up to the 1000-pt measuring height.
  EXPECT_LE(alert->heightForMessage(), 1000);
  // The title keeps its 20 points however long it is. Twelve buttons take 528, so the alert may
  // reach 20 + 1000 + 528 + 51 = 1599 points, far beyond the screen, and must still render.
  EXPECT_DOUBLE_EQ(alert->frame().height(), 20 + alert->heightForMessage() + 44 * 12 + 51);
  present(alert);
  EXPECT_FALSE(driver->render().isNull());
}

TEST_F(AlertViewTest, RendersOneTwoAndThreeButtonsAtBothWidths) {
  const std::pair<const char*, DeviceProfile> widths[] = {{"375", DeviceProfile::phone375x667()},
                                                          {"320", DeviceProfile::phone320x568()}};
  const QList<QStringList> sets{{QStringLiteral("知道了")},
                                {QStringLiteral("取消"), QStringLiteral("确定")},
                                {QStringLiteral("拍照"), QStringLiteral("从手机相册选择"), QStringLiteral("取消")}};
  for (const auto& [name, profile] : widths) {
    for (const QStringList& buttons : sets) {
      show(profile);
      present(new ZQAlertView(QStringLiteral("提示"),
                              QStringLiteral("您的账户余额不足，是否前往充值？充值后即可继续收听本书的后续章节。"),
                              buttons, nullptr));
      // The name holds the button count and the width, such as alert_2_buttons_375.png, so the six
      // pictures do not overwrite one another.
      save(QStringLiteral("alert_%1_buttons_%2.png").arg(buttons.size()).arg(QLatin1String(name)));
      window.reset();
      driver.reset();
    }
  }
}

}  // namespace
}  // namespace zq::test
