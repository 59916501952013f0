// The dimming overlay (entrances, reported touches, stacking) and the transient tips
// (placement, wrapped height, icon, replacement and timed removal per container).
#include "DialogTestSupport.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq::test {
namespace {

// Records which handler heard an outside touch.
class RecordingDelegate : public ZQTranslucenceViewDelegate {
 public:
  // Keeps the arguments of the latest call and counts the calls, so a test can tell silence, one
  // report and a repeated report apart.
  void translucenceViewDidEndTouch(ZQTranslucenceView* view, ui::View* customView) override {
    ++calls;
    lastOverlay = view;
    lastCustom = customView;
  }
  int calls = 0;
  ZQTranslucenceView* lastOverlay = nullptr;
  ui::View* lastCustom = nullptr;
};

// Builds the two views that the overlay tests combine. Neither is in a window when it is returned;
// showView puts the overlay there with the custom view in it.
class OverlayTest : public DialogTest {
 protected:
  // A 200-high panel docked at the bottom of the 667-pt screen.
  ui::View* bottomPanel() {
    // 667 - 200 = 467, so the panel's lower edge meets the screen's. The tap heights in the touch
    // table below are chosen against this top edge.
    auto* panel = new ui::View(QRectF(0, 467, 375, 200));
    panel->setBackgroundColor(Qt::white);
    return panel;
  }
  // As large as the whole screen, so a tap at any height in these tests falls within the overlay.
  ZQTranslucenceView* overlay() { return new ZQTranslucenceView(QRectF(0, 0, 375, 667)); }
};

TEST_F(OverlayTest, SlideStartsBelowTheScreenAndRisesInPointFourSeconds) {
  // Stepped animations move only as the test advances the clock, which lets it read the panel's
  // position part way through the slide.
  show(DeviceProfile::phone375x667(), nullptr, ui::UiDriver::AnimationMode::Stepped);
  ui::View* panel = bottomPanel();
  ZQTranslucenceView* o = overlay();
  // The second argument chooses the entrance: 1 slides the view up, 0 pops it in place.
  o->showView(panel, 1);
  EXPECT_EQ(o->superview(), window.get());
  EXPECT_EQ(o->customShowView(), panel);
  EXPECT_EQ(panel->frame(), QRectF(0, 467, 375, 200));  // the model is at its place at once
  // The presentation frame is what is drawn at this moment. It starts at 667, the screen's lower
  // edge, so the panel is out of sight with 200 points to rise.
  EXPECT_DOUBLE_EQ(panel->presentationFrame().y(), 667);
  driver->advance(200);
  const double midway = panel->presentationFrame().y();
  // Only the two ends bound the halfway position, so the test does not depend on the easing curve.
  EXPECT_GT(midway, 467);
  EXPECT_LT(midway, 667);
  driver->advance(200);
  // 200 + 200 ms makes the full 0.4 s; settling then finishes anything still pending before the
  // end position is read.
  driver->settle();
  EXPECT_DOUBLE_EQ(panel->presentationFrame().y(), 467);
}

TEST_F(OverlayTest, PopScalesTheViewDownAndKeepsItsFrame) {
  show();
  auto* box = new ui::View(QRectF(50, 200, 275, 133));
  overlay()->showView(box, 0);
  EXPECT_EQ(box->frame(), QRectF(50, 200, 275, 133));
  // The animation is fetched by its key straight after showView, with no time advanced, so its
  // settings can be read without playing it.
  auto pop = box->layer().animationForKey(QStringLiteral("showAlert"));
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->keyPath, QStringLiteral("transform"));
  ASSERT_EQ(pop->values.size(), 3);
  // m11 is the horizontal scale and m22 the vertical one. With the key times below and 0.3 s in
  // all, the box is at 1.2 at the start, 1.05 after 0.15 s and its natural size at the end. Only
  // the transform moves, which is why the frame is unchanged above.
  EXPECT_DOUBLE_EQ(pop->values[0].value<QTransform>().m11(), 1.2);
  EXPECT_DOUBLE_EQ(pop->values[1].value<QTransform>().m22(), 1.05);
  EXPECT_TRUE(pop->values[2].value<QTransform>().isIdentity());
  EXPECT_EQ(pop->keyTimes, (QList<double>{0, 0.5, 1}));
  EXPECT_DOUBLE_EQ(pop->duration, 0.3);
  EXPECT_FALSE(pop->removedOnCompletion);
}

// Where an outside touch goes: the forbid band, then the delegate, else the block.
TEST_F(OverlayTest, OutsideTouchesGoToTheDelegateBeforeTheBlock) {
  // One row is one tap at height y. The last two fields are the expected counts, and no row
  // expects both to be 1, since a touch goes to one handler at most.
  struct Case {
    const char* name;
    bool forbid;
    double y;
    bool withDelegate;
    bool withBlock;
    int delegateCalls;
    int blockCalls;
  };
  // The band starts at the panel's top edge and includes it: with forbid on, 467 and 500 reach
  // nobody while 400 is still reported. With forbid off, even 600, well inside the panel, goes to
  // the block.
  const Case cases[] = {
      {"above the panel, delegate and block", false, 100, true, true, 1, 0},
      {"above the panel, block only", false, 100, false, true, 0, 1},
      {"forbid, above the band", true, 400, true, true, 1, 0},
      {"forbid, inside the band", true, 500, true, true, 0, 0},
      {"forbid, the band's top edge", true, 467, false, true, 0, 0},
      {"no forbid, inside the band", false, 600, false, true, 0, 1},
  };
  show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each row so that the counts start at zero. The overlay refers to both this
    // delegate and the counter, so it is deleted at the end of the pass, before they go.
    RecordingDelegate delegate;
    int blockCalls = 0;
    ui::View* panel = bottomPanel();
    // The rows at 467, 500 and 600 tap within the panel's area. They need the touch to fall
    // through to the overlay, which then decides whether to report it.
    panel->setUserInteractionEnabled(false);  // a panel that handles no touches itself
    ZQTranslucenceView* o = overlay();
    o->setTouchInCustomViewForbidDismiss(c.forbid);
    if (c.withDelegate) o->setDelegate(&delegate);
    if (c.withBlock) o->setCallBackBlock([&](ZQTranslucenceView*, ui::View* custom) {
      ++blockCalls;
      EXPECT_EQ(custom, panel);
    });
    o->showView(panel, 1);
    // The slide has to finish first, so that the panel really lies at 467 when the tap arrives.
    driver->settle();
    ASSERT_TRUE(driver->tapAt(QPointF(187, c.y))) << driver->lastFailure().toStdString();
    EXPECT_EQ(delegate.calls, c.delegateCalls);
    EXPECT_EQ(blockCalls, c.blockCalls);
    // The stored pointers are still null in the rows where the block or nobody hears the touch, so
    // they are compared only after a call.
    if (delegate.calls) {
      EXPECT_EQ(delegate.lastOverlay, o);
      EXPECT_EQ(delegate.lastCustom, panel);
    }
    // The overlay never closes itself.
    EXPECT_TRUE(inWindow(o));
    // Taken out of the window before the next row, so that the next tap cannot meet two stacked
    // overlays.
    o->removeFromSuperview();
    delete o;
  }
}

TEST_F(OverlayTest, WithoutHandlersItStaysAndOverlaysStack) {
  show();
  ZQTranslucenceView* first = overlay();
  first->setBackgroundAlpha(0);
  // The box covers x 50 to 150 and y 200 to 300, so the tap at (10, 10) is an outside touch. With
  // neither a delegate nor a block set, it has no effect.
  first->showView(new ui::View(QRectF(50, 200, 100, 100)));
  ASSERT_TRUE(driver->tapAt(QPointF(10, 10)));
  EXPECT_TRUE(inWindow(first));
  // The background alpha and the dimming are separate: with the first at 0, the dimming view is
  // still black at 0.5 and the overlay's own background stays clear.
  EXPECT_DOUBLE_EQ(first->backgroundAlpha(), 0);
  EXPECT_DOUBLE_EQ(first->dimmingView()->alpha(), 0.5);
  EXPECT_EQ(first->dimmingView()->backgroundColor(), QColor(Qt::black));
  EXPECT_EQ(first->backgroundColor().alpha(), 0);

  // A second overlay goes on top with its own dimming: the two darken together.
  ZQTranslucenceView::showCustomView(new ui::View(QRectF(0, 567, 375, 100)), true, 1, nullptr);
  // The static call hands back no overlay here, so the new one is looked up in the window. The
  // older overlay comes first in the list and the newer second, in the order they are stacked.
  const auto overlays = driver->findAll<ZQTranslucenceView>(window.get());
  ASSERT_EQ(overlays.size(), 2);
  EXPECT_EQ(window->subviews().last(), overlays[1]);
  EXPECT_TRUE(overlays[1]->touchInCustomViewForbidDismiss());
  EXPECT_EQ(overlays[1]->frame(), QRectF(0, 0, 375, 667));
  // The point (10, 10) lies outside both custom views, so only the dimming layers change its
  // colour.
  const QColor dark = driver->render().pixelColor(10, 10);
  // 255 × 0.5 × 0.5 is about 64. A single layer would leave about 128 and a third would bring it
  // to about 32, so the two bounds catch both a missing and an extra layer.
  EXPECT_LT(dark.red(), 80);  // white under two 0.5 black layers is a quarter bright
  EXPECT_GT(dark.red(), 40);
}

TEST_F(OverlayTest, ShowCustomViewStoresTheBlockThatClosesIt) {
  show();
  // A QPointer turns null when its object is destroyed, which is how the test sees that the
  // overlay was deleted and not just taken off the window.
  QPointer<ZQTranslucenceView> seen;
  ZQTranslucenceView::showCustomView(new ui::View(QRectF(0, 567, 375, 100)), false, 0,
                                     [&](ZQTranslucenceView* o, ui::View*) {
                                       seen = o;
                                       o->removeFromSuperview();
                                       // deleteLater rather than delete, because the overlay is
                                       // still in the middle of handling the touch that called
                                       // this block.
                                       o->deleteLater();
                                     });
  ASSERT_TRUE(driver->tapAt(QPointF(187, 100)));
  driver->settle();
  EXPECT_TRUE(driver->findAll<ZQTranslucenceView>(window.get()).isEmpty());
  // The pointer also starts out null, so this check needs the one before it: had the block never
  // run, the overlay would still be in the window.
  EXPECT_TRUE(seen.isNull());
}

class TipsTest : public DialogTest {
 protected:
  // Looks at direct subviews only, so a tip inside a panel is not counted as one of the window's.
  QList<ZQTipsView*> tips(ui::View* in) const {
    QList<ZQTipsView*> out;
    for (ui::View* v : in->subviews())
      if (auto* t = qobject_cast<ZQTipsView*>(v)) out << t;
    return out;
  }
  // Settles first, so that a tip that is being replaced has left. Returns null both for no tip and
  // for more than one, so a single null check in the tests covers both failures.
  ZQTipsView* onlyTip(ui::View* in) {
    driver->settle();
    const auto found = tips(in);
    return found.size() == 1 ? found.first() : nullptr;
  }
};

TEST_F(TipsTest, OneLineTipsSitSeventyPointsFromTheEdge) {
  show();
  struct Case {
    const char* name;
    std::function<void()> call;
    bool bottom;
  };
  // Each row reaches the same bar by another call. The title alone gives a bottom tip, the fifth
  // argument set to false moves it to the top, and a longer time leaves the place unchanged.
  const Case cases[] = {
      {"showTipsWithTitle", [] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已加入收藏")); }, true},
      {"showTopTipsWithTitle", [] { ZQTranslucenceView::showTopTipsWithTitle(QStringLiteral("已加入收藏")); }, false},
      {"bottom flag off",
       [] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已加入收藏"), QString(), 2, nullptr, false); }, false},
      {"icon and time", [] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已加入收藏"), QString(), 3.0); }, true},
  };
  // The rows share one window and do not wait for a tip to expire. Each call must therefore
  // replace the tip before it, or onlyTip would return null.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call();
    ZQTipsView* tip = onlyTip(window.get());
    ASSERT_NE(tip, nullptr);
    const QRectF f = tip->frame();
    EXPECT_DOUBLE_EQ(f.x(), 12);
    EXPECT_DOUBLE_EQ(f.width(), 375 - 24);
    EXPECT_DOUBLE_EQ(f.height(), 32);
    // A bottom tip spans 565 to 597 and a top tip 70 to 102, each 70 points from its own edge of
    // the screen.
    if (c.bottom) EXPECT_DOUBLE_EQ(f.bottom(), 667 - 70);
    else EXPECT_DOUBLE_EQ(f.top(), 70);
    EXPECT_EQ(tip->titleLabel()->text(), QStringLiteral("已加入收藏"));
    EXPECT_DOUBLE_EQ(tip->bgView()->alpha(), 0.7);
    EXPECT_EQ(tip->bgView()->frame(), tip->bounds());
  }
}

TEST_F(TipsTest, LongTextWrapsAndGrowsTheBar) {
  // Set before the screen is built, since the exact 18-pt line height checked below holds only
  // with fixed font metrics.
  useFixedMetrics();
  show();
  // 60 CJK characters of 15 pt cannot fit one 351-pt line.
  const QString text = QString(QStringLiteral("网络请求失败请稍后再试")).repeated(6);
  ZQTranslucenceView::showTipsWithTitle(text);
  ZQTipsView* tip = onlyTip(window.get());
  ASSERT_NE(tip, nullptr);
  const QRectF f = tip->frame();
  EXPECT_DOUBLE_EQ(f.width(), 351);
  EXPECT_GT(f.height(), 32);
  const ui::Label* label = tip->titleLabel();
  // The label is asked for its height at the width the layout gave it. That height equals the
  // whole bar's, so the 5 points above and below the text belong to the label itself.
  const QSizeF needed = label->intrinsicContentSizeForWidth(label->frame().width());
  EXPECT_DOUBLE_EQ(f.height(), needed.height());
  // Three lines, for example, make 3 × 18 + 10 = 64, and taking off the 10 leaves 54 with no
  // remainder. The 32-pt bar of a one-line tip does not follow this rule: 22 leaves 4.
  EXPECT_DOUBLE_EQ(std::fmod(f.height() - 2 * 5, 18), 0);  // whole 18-pt lines, 5 pt above and below
  // The wrapped text keeps clear of the bar's edges.
  const QRectF inTip = label->convertRectTo(label->bounds(), tip);
  // The left edge may reach 7 and the right edge 339 in a bar 351 wide.
  EXPECT_GE(inTip.left(), 12 - 5);
  EXPECT_LE(inTip.right(), 351 - 12);
  EXPECT_DOUBLE_EQ(f.bottom(), 667 - 70);
}

TEST_F(TipsTest, IconStandsBeforeTheTextAsOneCentredGroup) {
  show();
  ZQTranslucenceView::showNetErrorTips();
  ZQTipsView* tip = onlyTip(window.get());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->title(), QStringLiteral("无可用网络，请检查您的网络!"));
  EXPECT_EQ(tip->iconName(), QStringLiteral("wifi_home"));
  ASSERT_NE(tip->iconImage(), nullptr);
  const QRectF icon = tip->iconImage()->frame();
  const QRectF label = tip->titleLabel()->frame();
  const QRectF group = tip->contentView()->frame();
  // These positions are relative to the content view: 5 points, the icon, 10 points, then the
  // label up to the right end. The content view as a whole is what gets centred in the bar.
  EXPECT_DOUBLE_EQ(icon.left(), 5);
  EXPECT_DOUBLE_EQ(label.left(), icon.right() + 10);
  EXPECT_DOUBLE_EQ(label.right(), group.width());
  EXPECT_DOUBLE_EQ(icon.center().y(), group.height() / 2);
  // Centring halves the measured widths, so a tiny rounding difference is allowed here.
  EXPECT_NEAR(group.center().x(), tip->bounds().center().x(), 1e-9);
  EXPECT_LT(group.width(), tip->bounds().width());

  // A name that names no image keeps the icon's place.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("保存成功"), QStringLiteral("no_such_picture"));
  ZQTipsView* second = onlyTip(window.get());
  ASSERT_NE(second, nullptr);
  // The image view exists even though no image was found, so the label starts at 5 + icon width +
  // 10, as it does with a real icon.
  ASSERT_NE(second->iconImage(), nullptr);
  EXPECT_DOUBLE_EQ(second->titleLabel()->frame().left(), 5 + second->iconImage()->frame().width() + 10);
}

// A bottom tip stands 10 pt above a floating control it would lie over (a screen's "+" at
// the lower right), whatever its height; a control that does not show there, or lies
// elsewhere, leaves it at its place.
TEST_F(TipsTest, BottomTipsStandAboveAFloatingControlTheyWouldLieOver) {
  useFixedMetrics();
  show();
  const QString shortText = QStringLiteral("上传失败！");
  const QString longText = QString(QStringLiteral("网络请求失败请稍后再试")).repeated(4);
  // The text is held by reference, so the two strings above must live as long as the table.
  struct Case {
    const char* name;
    QRectF control;  // in the screen's view
    bool hidden;
    const QString& text;
    double bottom;  // the tip's bottom edge in the window
  };
  // At its usual place a short tip covers y 565 to 597 and x 12 to 363. A control at 552 to 601
  // overlaps that, so the tip's bottom moves to 542. One starting at 600 is only 3 points below
  // the tip, yet does not overlap, so the tip stays at 597.
  const Case cases[] = {
      {"a control under the tip", QRectF(314, 552, 49, 49), false, shortText, 552 - 10},
      {"a taller tip above the same", QRectF(314, 552, 49, 49), false, longText, 552 - 10},
      {"a control just below the tip", QRectF(314, 600, 49, 49), false, shortText, 667 - 70},
      {"a hidden control", QRectF(314, 552, 49, 49), true, shortText, 667 - 70},
      {"a control higher up", QRectF(314, 300, 49, 49), false, shortText, 667 - 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* plus = new ui::View(c.control);
    plus->setHidden(c.hidden);
    screen->view()->addSubview(plus);
    // Called before the tip is shown, so that the tip's placement can take the control into
    // account. Each row names its own control.
    ZQTranslucenceView::keepBottomTipsClearOf(plus);
    ZQTranslucenceView::showTipsWithTitle(c.text);
    ZQTipsView* tip = onlyTip(window.get());
    ASSERT_NE(tip, nullptr);
    EXPECT_DOUBLE_EQ(tip->frame().bottom(), c.bottom);
    EXPECT_DOUBLE_EQ(tip->frame().width(), 351);
    // A tip is expected to lie over the hidden control, so the overlap check is left out for that
    // row.
    if (!c.hidden) {
      EXPECT_FALSE(tip->frame().intersects(onScreen(plus)));
    }
    delete plus;
  }
  // A tip at the top, and one after the control is gone, stand where they always do.
  auto* plus = new ui::View(QRectF(314, 552, 49, 49));
  screen->view()->addSubview(plus);
  ZQTranslucenceView::keepBottomTipsClearOf(plus);
  ZQTranslucenceView::showTopTipsWithTitle(shortText);
  ASSERT_NE(onlyTip(window.get()), nullptr);
  EXPECT_DOUBLE_EQ(onlyTip(window.get())->frame().top(), 70);
  // The control is destroyed without being withdrawn first. The next bottom tip must go back to
  // 597 and not stay at 542.
  delete plus;
  ZQTranslucenceView::showTipsWithTitle(shortText);
  ASSERT_NE(onlyTip(window.get()), nullptr);
  EXPECT_DOUBLE_EQ(onlyTip(window.get())->frame().bottom(), 667 - 70);
}

TEST_F(TipsTest, AQuickSecondTipReplacesTheFirstAndKeepsItsOwnTime) {
  show();
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("第一条"));
  // A QPointer, because the first tip may be destroyed when the second takes its place.
  QPointer<ZQTipsView> first = onlyTip(window.get());
  ASSERT_NE(first, nullptr);
  // Both tips last the default 2 s. The first is due at 2000 ms and the second, shown at 1500, at
  // 3500. The steps below therefore look at 2100, just after the first time, at 3400, just before
  // the second, and at 3600, just after it.
  driver->advance(1500);
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("第二条"));
  QPointer<ZQTipsView> second = onlyTip(window.get());
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_FALSE(inWindow(first));
  // The first one's removal comes due at 2 s and must leave the second alone.
  driver->advance(600);
  EXPECT_TRUE(inWindow(second));
  driver->advance(1300);
  EXPECT_TRUE(inWindow(second));
  driver->advance(200);
  EXPECT_FALSE(inWindow(second));
  EXPECT_TRUE(tips(window.get()).isEmpty());
}

TEST_F(TipsTest, TipsInTwoContainersAreIndependent) {
  show();
  auto* panel = new ui::View(QRectF(0, 100, 375, 400));
  screen->view()->addSubview(panel);
  // A null container means the window, while the next call names the panel and asks for the top
  // edge.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("窗口"), QString(), 2, nullptr);
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("面板"), QString(), 5, panel, false);
  driver->settle();
  ASSERT_EQ(tips(window.get()).size(), 1);
  ASSERT_EQ(tips(panel).size(), 1);
  // The 70 points are counted in the panel's own coordinates, which is 170 in the screen's view
  // because the panel starts at 100.
  EXPECT_DOUBLE_EQ(tips(panel).first()->frame().top(), 70);
  // At 2.1 s the 2 s tip has gone and the 5 s one remains. The later 3000 ms brings the clock to
  // 5.1 s, past the panel tip's time.
  driver->advance(2100);
  EXPECT_TRUE(tips(window.get()).isEmpty());
  ASSERT_EQ(tips(panel).size(), 1);
  // A new window tip does not touch the panel's.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("窗口2"));
  driver->settle();
  EXPECT_EQ(tips(panel).size(), 1);
  driver->advance(3000);
  EXPECT_TRUE(tips(panel).isEmpty());
}

TEST_F(TipsTest, EmptyTitlesUmengAndManualTips) {
  show();
  // A tip is already showing, so if one of the next three calls had any effect, it would replace
  // this tip or add a second one.
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已有"));
  driver->settle();
  // A null title, an empty title with an icon, and the call after them with a real title all leave
  // the standing tip as it was.
  ZQTranslucenceView::showTipsWithTitle(QString());
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral(""), QStringLiteral("wifi_home"), 2, nullptr, false);
  ZQTranslucenceView::showUmengTipsWithTitle(QStringLiteral("统计"));
  ZQTipsView* tip = onlyTip(window.get());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->title(), QStringLiteral("已有"));

  ZQTranslucenceView::showManualCloseTipsWithTitle(QStringLiteral("正在上传…"), QString());
  QPointer<ZQTipsView> manual = onlyTip(window.get());
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->title(), QStringLiteral("正在上传…"));
  // A minute is thirty times the default 2 s, so no timed removal can be attached to this tip. It
  // goes only when remove() is called below.
  driver->advance(60000);
  EXPECT_TRUE(inWindow(manual));
  EXPECT_DOUBLE_EQ(manual->frame().bottom(), 667 - 70);
  manual->remove();
  driver->settle();
  EXPECT_TRUE(tips(window.get()).isEmpty());
}

TEST_F(TipsTest, RendersTipsAtBothEdgesWrappedAndWithIcons) {
  const QString longText = QStringLiteral("评论发表失败：您的评论中包含敏感词汇，请修改后重新提交，或稍后再试。");
  struct Shot {
    const char* file;
    std::function<void()> call;
  };
  const Shot shots[] = {
      {"tip_bottom_one_line", [] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已加入收藏")); }},
      {"tip_top_one_line", [] { ZQTranslucenceView::showTopTipsWithTitle(QStringLiteral("已加入收藏")); }},
      {"tip_bottom_icon", [] { ZQTranslucenceView::showNetErrorTips(); }},
      {"tip_bottom_wrapped", [&] { ZQTranslucenceView::showTipsWithTitle(longText); }},
      {"tip_top_wrapped_icon",
       [&] { ZQTranslucenceView::showTipsWithTitle(longText, QStringLiteral("wifi_home"), 5, nullptr, false); }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.file);
    // The screen is built again for each picture because the end of the pass destroys it, so no
    // tip carries over from the shot before.
    show();
    s.call();
    driver->settle();
    // One tip shows, its text inside the bar with room at both sides and above and below.
    ZQTipsView* tip = onlyTip(window.get());
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(driver->isVisibleOnScreen(tip->titleLabel()));
    const ui::Label* label = tip->titleLabel();
    // The huge height puts no limit on the lines, so the result is the full height of the text
    // wrapped at the label's width.
    const QSizeF text = label->sizeThatFits(QSizeF(label->bounds().width(), 1e6));
    EXPECT_GE(tip->bounds().height() - text.height(), 2 * 5 - 0.5);
    // In a bar 351 wide this allows 351 - 24 + 5 = 332 points of text.
    EXPECT_LE(text.width(), tip->bounds().width() - 2 * 12 + 5);
    const QString path = driver->savePng(outputDir() + "/dialogs", QStringLiteral("%1.png").arg(QLatin1String(s.file)));
    EXPECT_FALSE(path.isEmpty());
    window.reset();
    driver.reset();
  }
}

}  // namespace
}  // namespace zq::test
