// The login-or-guest panel on a plain host screen: its elements in order, their frames,
// and the day and night looks taken from the reader's appearance table.
#include <gtest/gtest.h>

#include "pay/ui/MoneyScreensSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/payment/ui/ZQRPayLoginConfirm.h"

namespace zq::test {
namespace login_confirm_test {

class LoginConfirmTest : public MoneyScreenTest {
 protected:
  void TearDown() override {
    ZQRUIAppearance::defaultAppearance().setVisibleMode(m_mode);
    MoneyScreenTest::TearDown();
  }
  ZQRPayLoginConfirm* showPanel() {
    // Over the whole window, as the reading screen (which has no tab bar) holds it.
    ui::View* host = mainVC->view();
    const QRectF b = host->bounds();
    auto* panel = new ZQRPayLoginConfirm(QRectF(0, b.height() - ZQRPayLoginConfirm::kHeight, b.width(),
                                                ZQRPayLoginConfirm::kHeight));
    host->addSubview(panel);
    driver->settle();
    return panel;
  }
  qint64 m_mode = ZQRUIAppearance::defaultAppearance().visibleMode();
};

TEST_F(LoginConfirmTest, TextsAndFramesTopToBottom) {
  ZQRPayLoginConfirm* panel = showPanel();
  const double w = panel->bounds().width();
  EXPECT_EQ(panel->titleLabel()->text(), "购买提醒");
  EXPECT_EQ(panel->msgLabel()->text(),
            "登录后购买，可以在其他苹果设备上继续阅读购买的内容。游客模式购买，购买后只能在当前设备上阅读。");
  // The message keeps at least its two lines' room and takes what its text needs.
  const double msg = panel->msgLabel()->frame().height();
  EXPECT_GE(msg, 40);
  EXPECT_GE(msg, panel->msgLabel()->sizeThatFits(QSizeF(w - 30, 1000)).height());
  const struct {
    ui::View* view;
    QString title;
    QRectF frame;
  } rows[] = {{panel->titleLabel(), "", QRectF(0, 23, w, 18)},
              {panel->msgLabel(), "", QRectF(15, 61, w - 30, msg)},
              {panel->login(), "登录购买", QRectF(20, 81 + msg, w - 40, 34)},
              {panel->guest(), "游客模式购买", QRectF(20, 130 + msg, w - 40, 34)},
              {panel->cancel(), "取消购买", QRectF(20, 179 + msg, w - 40, 34)}};
  for (const auto& row : rows) {
    EXPECT_EQ(row.view->frame(), row.frame) << row.title.toStdString();
    if (auto* button = qobject_cast<ui::Button*>(row.view)) {
      EXPECT_EQ(button->currentTitle(), row.title);
    }
  }
  EXPECT_LE(panel->cancel()->frame().bottom(), ZQRPayLoginConfirm::kHeight);
}

TEST_F(LoginConfirmTest, DayAndNightLooks) {
  for (const qint64 mode : {0, 1}) {
    auto& look = ZQRUIAppearance::defaultAppearance();
    look.setVisibleMode(mode);
    useProfile(mode ? DeviceProfile::phone320x568() : DeviceProfile::phone375x667());
    ZQRPayLoginConfirm* panel = showPanel();
    SCOPED_TRACE(mode);
    EXPECT_EQ(panel->backgroundColor(), look.readToolBarBGColor());
    EXPECT_EQ(panel->login()->backgroundColor(), look.readerPayButton().bgColor);
    EXPECT_EQ(panel->login()->titleColorForState(ui::StateNormal), look.readerPayButton().fColor);
    EXPECT_EQ(panel->guest()->backgroundColor(), look.readToolBarBGColor());
    EXPECT_EQ(panel->guest()->layer().borderWidth(), double(look.readGuestButton().borderWith));
    EXPECT_EQ(panel->cancel()->layer().borderColor(), look.readGuestButton().boderColor);
    EXPECT_EQ(panel->titleLabel()->textColor(), look.readLoginConfrimTitle().fColor);
    EXPECT_EQ(panel->msgLabel()->textColor(), look.readLoginConfrimSubtitle().fColor);
    save(mode ? "login-confirm-night-320" : "login-confirm-day-375");
  }
  // Day and night differ where the table says they do.
  auto& look = ZQRUIAppearance::defaultAppearance();
  look.setVisibleMode(0);
  const QColor day = look.readToolBarBGColor();
  look.setVisibleMode(1);
  EXPECT_NE(day, look.readToolBarBGColor());
}

}  // namespace login_confirm_test
}  // namespace zq::test
