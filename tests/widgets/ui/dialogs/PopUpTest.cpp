// The pop-up menu layer over the key window and the picture with its corner close button.
#include "DialogTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/views/PopDialog.h"
#include "reader/framework/ui/views/ZQPopDialogVC.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/dialogs/ZQDialogImageView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq::test {
namespace {

class PopUpTest : public DialogTest {};

TEST_F(PopUpTest, TheMenuLayerFadesInAtTheTopRightAndAnyTapRemovesIt) {
  show();
  // The factory returns a bare pointer, and the test owns the controller from here on.
  std::unique_ptr<ZQPopDialogVC> vc(ZQPopDialogVC::popDialogVC());
  std::vector<qint64> chosen;
  // A QPointer, because the menu may or may not survive its removal, and the checks below accept
  // both.
  QPointer<ZQRPopDialogView> menu = new ZQRPopDialogView(
      QRectF(0, 0, 140, 110), {ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("read-share-day"), QStringLiteral("积分规则")),
                               ZQRPopDialogItem::dialogItemWithImageName(QStringLiteral("examine-day"), QStringLiteral("兑换记录"))});
  // The handler calls its completion as a command expects. It must not run in this test, as the
  // only tap falls outside the menu.
  menu->setDidClickItemCommand(ZQRCommand::initWithConsumeHandler([&](const QVariant& index, ZQRCommand::Completion done) {
    chosen.push_back(index.toLongLong());
    done({}, QVariant());
  }));
  menu->setDefaultAppearance();
  vc->show(menu);
  driver->settle();
  ui::View* layer = vc->view();
  EXPECT_EQ(layer->superview(), window.get());
  EXPECT_EQ(layer->frame(), window->bounds());
  EXPECT_DOUBLE_EQ(layer->alpha(), 1);
  EXPECT_EQ(layer->backgroundColor().alpha(), 0);
  // Showing the menu also stores it on the controller, so this lookup returns the same object and
  // not a default menu.
  EXPECT_EQ(zqr_dialogView(vc.get()), menu);
  EXPECT_DOUBLE_EQ(menu->frame().top(), 64);
  // The right edge is at 370, so the menu covers x 230 to 370 and y 64 to 174, far from the tap at
  // (40, 500).
  EXPECT_DOUBLE_EQ(menu->frame().right(), 375 - 5);
  EXPECT_DOUBLE_EQ(menu->alpha(), 1);
  save(QStringLiteral("pop_menu_layer.png"));

  // A tap on the layer away from the menu fades both out and takes the layer away.
  ASSERT_TRUE(driver->tapAt(QPointF(40, 500)));
  // The alpha has its final value at once while the fade is still playing; the layer leaves the
  // window only after the time advanced below.
  EXPECT_DOUBLE_EQ(layer->alpha(), 0);
  driver->advance(250);
  driver->settle();
  EXPECT_EQ(layer->superview(), nullptr);
  EXPECT_TRUE(menu.isNull() || menu->superview() == nullptr);
  EXPECT_FALSE(zqr_isDialogShown(vc.get()));
  EXPECT_TRUE(chosen.empty());
}

TEST_F(PopUpTest, MenuPositionsAndTheDefaultMenu) {
  show();
  auto* host = new ui::View(QRectF(0, 0, 375, 667));
  screen->view()->addSubview(host);
  // For a menu 140 wide, 0 puts it at 5 from the left, 1 in the middle at 117.5 and 2 at 230,
  // which is 5 from the right. 7 names no position of its own and ends up on the right like 2.
  const std::pair<int, double> positions[] = {{0, 5}, {1, (375 - 140) / 2.0}, {2, 375 - 5 - 140}, {7, 375 - 5 - 140}};
  for (const auto& [position, x] : positions) {
    auto* menu = ZQRPopDialogView::defaultDialogView();
    host->addSubview(menu);
    // Starts invisible, so the alpha of 1 checked below must come from the show call.
    menu->setAlpha(0);
    menu->showPopDialogAtPosition(position);
    EXPECT_DOUBLE_EQ(menu->frame().x(), x) << position;
    EXPECT_DOUBLE_EQ(menu->frame().y(), 64);
    EXPECT_DOUBLE_EQ(menu->alpha(), 1);
    // The menu leaves its superview at once, with no time advanced, but is not destroyed, so the
    // test deletes it.
    menu->dismiss();
    EXPECT_EQ(menu->superview(), nullptr);
    EXPECT_DOUBLE_EQ(menu->alpha(), 0);
    delete menu;
  }
  // A controller without a stored menu gets the default one, kept for later reads.
  ui::ViewController owner;
  // The first read makes the default menu and stores it; the second must return the same pointer
  // and not build another.
  ZQRPopDialogView* made = zqr_dialogView(&owner);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(zqr_dialogView(&owner), made);
  ASSERT_EQ(made->items().size(), 2);
  EXPECT_EQ(made->items()[0]->title()->text(), QStringLiteral("分享书籍"));
}

TEST_F(PopUpTest, ThePictureCarriesItsCloseButtonOnTheCorner) {
  show();
  registerCommonArt();  // the pop-up card and its close button, as the screens that show it register them
  // (375 - 300) / 2 = 37.5 and (667 - 400) / 2 = 133.5, so the picture is centred on the screen.
  auto* picture = new ZQDialogImageView(QRectF(37.5, 133.5, 300, 400));
  picture->setImage(ui::ImageStore::named(QStringLiteral("pic_popup_bg_reward_encourage")));
  picture->closeButton()->setImage(ui::ImageStore::named(QStringLiteral("icon_close_popup_reward_encourage")));
  int closes = 0;
  picture->closeButton()->addTarget(nullptr, ui::TouchUpInside, [&](ui::Control*) { ++closes; });
  auto* overlay = new ZQTranslucenceView(QRectF(0, 0, 375, 667));
  overlay->showView(picture, 0);
  driver->settle();
  EXPECT_TRUE(picture->isUserInteractionEnabled());
  // The centre lies 2 points in from the right edge and 2 down from the top. With a 20-pt button
  // that gives x 288 and y -8, so part of it hangs outside the picture.
  EXPECT_EQ(picture->closeButton()->frame(), QRectF(288, -8, 20, 20));
  EXPECT_EQ(picture->closeButton()->center(), QPointF(298, 2));
  EXPECT_FALSE(picture->image().isNull());
  EXPECT_FALSE(picture->closeButton()->imageForState(ui::StateNormal).isNull());
  save(QStringLiteral("picture_dialog.png"));
  // In the picture's coordinates this is (296, 4), a point that lies in both the picture and the
  // button, so the button has to win the touch over the picture below it.
  ASSERT_TRUE(driver->tapAt(onScreen(picture).topRight() + QPointF(-4, 4)));
  EXPECT_EQ(closes, 1);
  // Resized, the button follows the corner on the next layout pass.
  picture->setFrame(QRectF(37.5, 133.5, 200, 250));
  driver->settle();
  // 200 - 2 = 198: the distance to the corner is kept, and the height still has no influence.
  EXPECT_EQ(picture->closeButton()->center(), QPointF(198, 2));
}

}  // namespace
}  // namespace zq::test
