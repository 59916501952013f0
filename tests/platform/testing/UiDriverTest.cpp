// The driver: finding views, visibility, taps that respect the hit test, drags through
// the scroll pipeline, clock control, dumps and PNGs.
#include "platform/foundation/Clock.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace zq::ui {
namespace {

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(Qt::white);
    window->setRootView(root);
    window->makeKeyAndVisible();
    bar = new View(QRectF(0, 20, 375, 44));
    bar->setClipsToBounds(true);
    root->addSubview(bar);
    for (int i = 0; i < 3; ++i) {
      auto* b = new Button(Button::Type::System);
      b->setTitle(QString("Tab %1").arg(i));
      b->setFrame(QRectF(i * 125, 0, 125, 44));
      b->setTag(100 + i);
      b->addTarget(nullptr, TouchUpInside, [this, i](Control*) { tapped << i; });
      bar->addSubview(b);
    }
    auto* clipped = new Label("Hidden by clipping");
    clipped->setFrame(QRectF(0, 50, 100, 20));  // below the bar's bounds
    bar->addSubview(clipped);
    driver->settle();
  }
  void TearDown() override {
    window.reset();
    driver.reset();
  }
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
  View* bar = nullptr;
  QList<int> tapped;
};

TEST_F(Driver, FindsByTextLabelTagClassAndPath) {
  View* tab1 = driver->findByText("Tab 1");
  ASSERT_NE(tab1, nullptr);
  EXPECT_EQ(tab1->tag(), 101);
  EXPECT_EQ(driver->findByAccessibilityLabel("Tab 2"), driver->findByTag(102));
  EXPECT_EQ(driver->findAllByClass("zq::ui::Button").size(), 3);
  EXPECT_EQ(driver->findByPath("zq::ui::View/zq::ui::Button[2]"), driver->findByTag(102));
  EXPECT_EQ(driver->findByPath("zq::ui::Button[7]"), nullptr);
  EXPECT_EQ(driver->findByPath("not a path!"), nullptr);
  EXPECT_EQ(driver->findByText("nothing like this"), nullptr);
}

TEST_F(Driver, VisibilityFollowsHiddenAlphaClippingAndWindows) {
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByTag(100)));
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByText("Hidden by clipping")));
  bar->setAlpha(0.01);
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByTag(100)));
  bar->setAlpha(1);
  window->setWindowHidden(true);
  EXPECT_FALSE(driver->isVisibleOnScreen(driver->findByTag(100)));
}

TEST_F(Driver, TapsGoThroughTheHitTestAndRefuseCoveredViews) {
  EXPECT_TRUE(driver->tapText("Tab 2"));
  EXPECT_EQ(tapped, QList<int>{2});
  auto* cover = new View(QRectF(0, 20, 375, 44));
  root->addSubview(cover);
  EXPECT_FALSE(driver->tap(driver->findByTag(100))) << "something else lies on top";
  EXPECT_EQ(tapped, QList<int>{2});
  EXPECT_FALSE(driver->tapText("Hidden by clipping"));
}

TEST_F(Driver, ElementsInReadingOrderAndATreeDump) {
  ImageStore::registerPlaceholder("driver_icon", QSizeF(10, 10));
  auto* icon = new ImageView(ImageStore::named("driver_icon@2x.png"));
  icon->setFrame(QRectF(0, 100, 10, 10));
  root->addSubview(icon);
  const auto elements = driver->accessibilityElements(root);
  QStringList labels;
  for (View* v : elements) labels << v->accessibilityLabel();
  EXPECT_EQ(labels, (QStringList{"Tab 0", "Tab 1", "Tab 2", "Hidden by clipping"}));
  const QString dump = driver->dumpTree(root);
  EXPECT_TRUE(dump.contains("zq::ui::Button (125, 0, 125, 44) text=\"Tab 1\" tag=101")) << dump.toStdString();
  EXPECT_TRUE(dump.contains("image=driver_icon")) << dump.toStdString();
}

TEST_F(Driver, DragsAdvancesTimeAndSavesPngs) {
  auto* sv = new ScrollView;
  sv->setFrame(QRectF(0, 100, 375, 300));
  sv->setContentSize(QSizeF(375, 3000));
  root->addSubview(sv);
  driver->dragTo(sv, QPointF(0, 176.5));
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 176.5));
  driver->pullToRefresh(sv, 40);
  EXPECT_EQ(sv->contentOffset(), QPointF(0, 0)) << "sprang back after the pull";

  const qint64 before = Clock::current()->mediaTimeMs();
  driver->advance(1234);
  EXPECT_EQ(Clock::current()->mediaTimeMs() - before, 1234);

  const QString path = driver->savePng(zq::test::outputDir() + "/driver", "screen");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
  const QImage part = driver->render(bar, 3);
  EXPECT_EQ(part.size(), QSize(1125, 132));
}

}  // namespace
}  // namespace zq::ui
