// The pictures' check of what stands under the status bar, and the host that puts a page
// below the app's bar: a page alone shows its texts and pictures under the bar's time;
// hosted, it shows none, and what a clip cuts away or an opaque view covers is not seen.
#include "ScreenTestSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/BarHost.h"

#include <QImage>

namespace zq::test {
namespace {

// A page made for a host: its title and its badge at its very top.
class TopPage : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    auto* title = new ui::Label;
    title->setText(QStringLiteral("会员书库"));
    title->setFrame(QRectF(16, 4, 120, 20));
    view()->addSubview(title);
    QImage dot(8, 8, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    auto* badge = new ui::ImageView(ui::Image(dot));
    badge->setFrame(QRectF(340, 0, 20, 20));
    view()->addSubview(badge);
  }
};

class UnderStatusBar : public ScreenTest {};

TEST_F(UnderStatusBar, APageAloneShowsItsTopUnderTheBarAndBelowTheAppBarNothing) {
  show(new TopPage);
  const QStringList alone = shownUnderStatusBar(*driver);
  ASSERT_EQ(alone.size(), 2) << alone.join('\n').toStdString();
  EXPECT_TRUE(alone[0].startsWith(QStringLiteral("zq::ui::Label \"会员书库\" at (16, 4, 120×20)"))) << alone[0].toStdString();
  EXPECT_TRUE(alone[1].startsWith(QStringLiteral("zq::ui::ImageView"))) << alone[1].toStdString();

  // A hidden status bar stands over nothing.
  ui::StatusBar::setHidden(true);
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
  ui::StatusBar::setHidden(false);

  auto* page = new TopPage;
  AppBarScreen* host = belowAppBar(*window, QStringLiteral("会员"), page);
  driver->settle();
  EXPECT_EQ(host->barTitle(), QStringLiteral("会员"));
  EXPECT_EQ(page->view()->convertRectTo(page->view()->bounds(), nullptr), QRectF(0, 64, 375, 667 - 64));
  EXPECT_EQ(shownUnderStatusBar(*driver), QStringList());
}

TEST_F(UnderStatusBar, WhatAClipCutsOrAnOpaqueViewCoversIsNotSeen) {
  auto* screen = new ZQBaseVC;
  show(screen);
  ui::View* root = screen->view();
  auto label = [](const QString& text, const QRectF& frame) {
    auto* l = new ui::Label;
    l->setText(text);
    l->setFrame(frame);
    return l;
  };
  // Content of a clipping list that starts below the band, scrolled up past its top.
  auto* list = new ui::View;
  list->setFrame(QRectF(0, 64, 375, 300));
  list->setClipsToBounds(true);
  list->addSubview(label(QStringLiteral("滚出"), QRectF(0, -60, 100, 20)));
  root->addSubview(list);
  // Under an opaque strip drawn after it, and under a see-through one.
  root->addSubview(label(QStringLiteral("盖住"), QRectF(0, 0, 100, 20)));
  root->addSubview(label(QStringLiteral("透出"), QRectF(200, 0, 100, 20)));
  auto* strip = new ui::View;
  strip->setFrame(QRectF(0, 0, 150, 30));
  strip->setBackgroundColor(Qt::white);
  root->addSubview(strip);
  auto* glass = new ui::View;
  glass->setFrame(QRectF(150, 0, 225, 30));
  glass->setBackgroundColor(QColor(255, 255, 255, 128));
  root->addSubview(glass);
  const QStringList shown = shownUnderStatusBar(*driver);
  ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("透出"))) << shown[0].toStdString();

  // A strip that is itself faded lets what lies below show.
  strip->setAlpha(0.5);
  EXPECT_EQ(shownUnderStatusBar(*driver).size(), 2);
}

}  // namespace
}  // namespace zq::test
