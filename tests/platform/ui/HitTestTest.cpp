// Hit testing, touch delivery and the responder chain.
#include "UiTestFixture.h"
#include "platform/ui/Control.h"

#include <QStringList>

namespace zq::ui::test {
namespace {

// Logs every touch phase under a name. With handles false, each override writes its own entry and
// then calls View's version, which hands the touch to the next responder; a child's entry
// therefore comes before its parent's. With handles true the touch stops here. The list belongs to
// the test and must outlive the view.
class TouchLog : public View {
 public:
  TouchLog(const QString& name, QStringList* log, bool handles = true) : m_name(name), m_log(log), m_handles(handles) {}
  void touchesBegan(const TouchSet& t, TouchEvent* e) override {
    *m_log << m_name + ":began";
    if (!m_handles) View::touchesBegan(t, e);
  }
  void touchesMoved(const TouchSet& t, TouchEvent* e) override {
    *m_log << m_name + ":moved";
    if (!m_handles) View::touchesMoved(t, e);
  }
  void touchesEnded(const TouchSet& t, TouchEvent* e) override {
    *m_log << m_name + ":ended";
    if (!m_handles) View::touchesEnded(t, e);
  }
  void touchesCancelled(const TouchSet& t, TouchEvent* e) override {
    *m_log << m_name + ":cancelled";
    if (!m_handles) View::touchesCancelled(t, e);
  }
  QString m_name;
  QStringList* m_log;
  bool m_handles;
};

TEST(HitTest, StandardRules) {
  View parent(QRectF(0, 0, 320, 100));
  auto* a = new View(QRectF(0, 0, 160, 100));
  auto* b = new View(QRectF(100, 0, 160, 100));  // overlaps a; added last, so on top
  parent.addSubview(a);
  parent.addSubview(b);
  // a covers x from 0 to 160 and b from 100 to 260, so 120 lies in both and the stacking order
  // decides.
  EXPECT_EQ(parent.hitTest(QPointF(120, 50), nullptr), b) << "the last-added subview wins";
  EXPECT_EQ(parent.hitTest(QPointF(50, 50), nullptr), a);
  // Half-open: maxX and maxY are outside.
  EXPECT_EQ(parent.hitTest(QPointF(319.999, 99.999), nullptr), &parent);
  // The parent covers x from 0 up to, but not including, 320. That is why 319.999 still hit it and
  // 320 hits nothing; y behaves the same way at 100.
  EXPECT_EQ(parent.hitTest(QPointF(320, 50), nullptr), nullptr);
  EXPECT_EQ(parent.hitTest(QPointF(10, 100), nullptr), nullptr);

  struct Case {
    const char* what;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"hidden", [&] { b->setHidden(true); }},
      {"interaction off", [&] { b->setUserInteractionEnabled(false); }},
      {"alpha 0.01", [&] { b->setAlpha(0.01); }},
  };
  for (const Case& c : cases) {
    // All three properties are put back before each case, so that a case is tested alone and
    // cannot pass because of the one before it.
    b->setHidden(false);
    b->setUserInteractionEnabled(true);
    b->setAlpha(1);
    c.apply();
    // The touch falls to a, which lies under b at this point, and not straight to the parent: a
    // view that is ruled out is passed over as if it were not there.
    EXPECT_EQ(parent.hitTest(QPointF(120, 50), nullptr), a) << c.what;
  }
  b->setHidden(false);
  b->setUserInteractionEnabled(true);
  b->setAlpha(0.02);
  EXPECT_EQ(parent.hitTest(QPointF(120, 50), nullptr), b) << "alpha above 0.01 still takes touches";
}

TEST(HitTest, OutOfBoundsSubviewsNeedTheParentsOverride) {
  // Asks its subviews before looking at its own bounds, which is what lets a point outside reach
  // them. The first hit in subviews() order wins, which is enough for the single subview used
  // here.
  class Reaching : public View {
   public:
    using View::View;
    // Each subview tests the point in its own coordinates, so it is converted first: (120, 120)
    // becomes (30, 30) for a view at (90, 90). When no subview answers, the standard rules apply.
    View* hitTest(const QPointF& p, TouchEvent* e) override {
      for (View* s : subviews())
        if (View* hit = s->hitTest(convertPointTo(p, s), e)) return hit;
      return View::hitTest(p, e);
    }
  };
  View plain(QRectF(0, 0, 100, 100));
  auto* outside = new View(QRectF(90, 90, 40, 40));
  plain.addSubview(outside);
  // The point is inside the subview, which spans 90 to 130, but outside plain, which ends at 100.
  // The parent turns it down before any subview is asked; (95, 95) is inside both.
  EXPECT_EQ(plain.hitTest(QPointF(120, 120), nullptr), nullptr);
  EXPECT_EQ(plain.hitTest(QPointF(95, 95), nullptr), outside);

  Reaching reaching(QRectF(0, 0, 100, 100));
  auto* out2 = new View(QRectF(90, 90, 40, 40));
  reaching.addSubview(out2);
  EXPECT_EQ(reaching.hitTest(QPointF(120, 120), nullptr), out2);
}

TEST(HitTest, ClippingNeverLimitsHitTestingButTransformsDo) {
  View parent(QRectF(0, 0, 100, 100));
  parent.setClipsToBounds(true);
  auto* v = new View(QRectF(0, 0, 50, 50));
  // The scale works about the centre (25, 25): each half side of 25 becomes 50, giving −25 to 75.
  v->setTransform(QTransform::fromScale(2, 2));  // covers (-25,-25)…(75,75)
  parent.addSubview(v);
  // (70, 70) is outside the untransformed 50 by 50 square, so a hit here proves that the transform
  // is applied to the point.
  EXPECT_EQ(parent.hitTest(QPointF(70, 70), nullptr), v);
  EXPECT_EQ(parent.hitTest(QPointF(80, 80), nullptr), &parent);
}

using Touches = UiTest;

TEST_F(Touches, ATouchStaysWithItsFirstViewAndUnhandledOnesGoUpTheChain) {
  QStringList log;
  auto* outer = new TouchLog("outer", &log);
  outer->setFrame(QRectF(0, 100, 375, 200));
  auto* inner = new TouchLog("inner", &log, /*handles=*/false);
  inner->setFrame(QRectF(0, 0, 100, 100));
  outer->addSubview(inner);
  root->addSubview(outer);
  // The finger starts in inner and ends at (250, 250), well outside it, yet inner keeps receiving
  // the touch. Two steps give two moves, and each event is logged by inner and then by outer,
  // because inner passes it on.
  driver->pan(QPointF(50, 150), QPointF(200, 100), 100, 2);
  EXPECT_EQ(log, (QStringList{"inner:began", "outer:began", "inner:moved", "outer:moved", "inner:moved", "outer:moved",
                              "inner:ended", "outer:ended"}));
}

TEST_F(Touches, ExclusiveTouchBlocksOtherFingers) {
  QStringList log;
  auto* a = new TouchLog("a", &log);
  a->setFrame(QRectF(0, 0, 100, 100));
  a->setExclusiveTouch(true);
  auto* b = new TouchLog("b", &log);
  b->setFrame(QRectF(200, 0, 100, 100));
  root->addSubview(a);
  root->addSubview(b);
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(50, 50));
  // The second finger lands on b while a holds its exclusive touch. b gets neither this beginning
  // nor the matching end, so a refused touch stays refused for its whole life.
  Window::dispatchTouch(2, TouchPhase::Began, QPointF(250, 50));
  Window::dispatchTouch(2, TouchPhase::Ended, QPointF(250, 50));
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(50, 50));
  EXPECT_EQ(log, (QStringList{"a:began", "a:ended"}));
  log.clear();
  // And an exclusive view takes no finger while another is down.
  Window::dispatchTouch(2, TouchPhase::Began, QPointF(250, 50));
  // The roles are reversed: b is not exclusive itself, but its finger was down first, and that is
  // enough to keep a from starting.
  Window::dispatchTouch(1, TouchPhase::Began, QPointF(50, 50));
  Window::dispatchTouch(1, TouchPhase::Ended, QPointF(50, 50));
  Window::dispatchTouch(2, TouchPhase::Ended, QPointF(250, 50));
  EXPECT_EQ(log, (QStringList{"b:began", "b:ended"}));
}

// A window that answers only where it has content.
class PassThroughWindow : public Window {
 public:
  // A hit on the window itself means the point met none of its content. Returning null there sends
  // the search on to the next window below; a hit on a subview is passed through unchanged.
  View* hitTest(const QPointF& p, TouchEvent* e) override {
    View* hit = Window::hitTest(p, e);
    return hit == this ? nullptr : hit;
  }
};

TEST_F(Touches, TopmostWindowThatAnswersGetsTheTouchAndLevelsReorderAtOnce) {
  QStringList log;
  auto* below = new TouchLog("below", &log);
  below->setFrame(QRectF(0, 0, 375, 667));
  root->addSubview(below);
  PassThroughWindow overlay;
  overlay.setWindowLevel(kWindowLevelAlert);
  auto* panel = new TouchLog("panel", &log);
  panel->setFrame(QRectF(0, 0, 375, 100));
  overlay.addSubview(panel);
  overlay.setWindowHidden(false);
  driver->tapAt(QPointF(10, 50));
  // At y = 300 the point is below the 100-pt panel, so the overlay gives null and the touch goes
  // to the window underneath.
  driver->tapAt(QPointF(10, 300));
  EXPECT_EQ(log, (QStringList{"panel:began", "panel:ended", "below:began", "below:ended"}));
  log.clear();
  // No settling or clock step follows, so the next tap shows that the new order applies at once.
  // The last entry of stackedWindows() is the topmost window.
  overlay.setWindowLevel(-1);
  driver->tapAt(QPointF(10, 50));
  EXPECT_EQ(log, (QStringList{"below:began", "below:ended"}));
  EXPECT_EQ(Window::stackedWindows().last(), window.get());
}

class Performer : public View {
 public:
  bool canPerformAction(const QString& action, QObject*) const override { return action == "copy"; }
  bool canBecomeFirstResponder() const override { return true; }
};

TEST_F(Touches, ResponderChainAndFirstResponder) {
  auto* performer = new Performer;
  auto* child = new View;
  performer->addSubview(child);
  root->addSubview(performer);
  EXPECT_EQ(child->nextResponder(), performer);
  // The search begins at child, which does not perform "copy", and climbs to the performer. For
  // "paste" nobody on the way up agrees and the result is null.
  EXPECT_EQ(Responder::targetForAction(child, "copy", nullptr), performer);
  EXPECT_EQ(Responder::targetForAction(child, "paste", nullptr), nullptr);
  EXPECT_FALSE(child->becomeFirstResponder()) << "plain views cannot";
  EXPECT_TRUE(performer->becomeFirstResponder());
  EXPECT_EQ(window->firstResponder(), performer);
  performer->setHidden(true);
  EXPECT_EQ(window->firstResponder(), nullptr) << "hiding resigns";
  performer->setHidden(false);
  // Focus is taken again so that the removal below has something to resign.
  EXPECT_TRUE(performer->becomeFirstResponder());
  performer->removeFromSuperview();
  EXPECT_EQ(window->firstResponder(), nullptr) << "leaving the window resigns";
  // After the removal the view is no longer in root, so the test deletes it itself.
  delete performer;
}

}  // namespace
}  // namespace zq::ui::test
