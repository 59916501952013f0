/*
 * Runs the header as a three-state machine. Offset changes during a drag move it between Idle and
 * Pulling, the end of a drag while Pulling starts Refreshing, and beginRefreshing and
 * endRefreshing move it from code. These paths all go through setState, which swaps arrow and
 * frames, adds or takes back the top inset, queues the action and rewrites the texts. m_insetHeld
 * records how much of the scroll view's top inset is the header's own, so the rest is left as it
 * was.
 */
#include "widgets/ui/status/ZQRefreshHeader.h"

#include "base/Date.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/status/ZQStatusArt.h"

#include <cmath>

namespace zq {

namespace {
constexpr double kArrowDuration = 0.25;
constexpr double kFadeDuration = 0.4;
// Just under half a turn, so the arrow turns back the way it came.
const double kArmedAngle = 0.000001 - M_PI;

ui::Label* makeLabel() {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize, true));
  label->setTextColor(style::widgets::kStatusText);
  label->setBackgroundColor(style::kClear);
  label->setTextAlignment(ui::TextAlignment::Center);
  return label;
}
}  // namespace

const QString ZQRefreshHeader::kLastUpdatedTimeKey = QStringLiteral("ZQRefreshHeaderLastUpdatedTime");

ZQRefreshHeader::ZQRefreshHeader(std::function<void()> refreshingAction, QObject* parent)
    : View(parent), m_action(std::move(refreshingAction)) {
  // Has to come before the arrow is looked up by name below.
  registerStatusArt();
  setBackgroundColor(style::kClear);
  setAutoresizingMask(ui::FlexibleWidth);
  m_arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("refresh_pulldown")));
  addSubview(m_arrow);
  m_gif = new ui::ImageView;
  m_gif->setAnimationImages(statusFrames(QStringLiteral("loading_%1"), 1, 14));
  m_gif->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_gif->setHidden(true);
  addSubview(m_gif);
  m_stateLabel = makeLabel();
  addSubview(m_stateLabel);
  m_timeLabel = makeLabel();
  addSubview(m_timeLabel);
  updateTexts();
}

ZQRefreshHeader::~ZQRefreshHeader() = default;

void ZQRefreshHeader::attachTo(ui::ScrollView* scrollView) {
  // Moving to another scroll view first gives the old one its inset back and drops its observers.
  detach();
  if (!scrollView) return;
  m_scrollView = scrollView;
  setFrame(QRectF(0, -kHeight, scrollView->bounds().width(), kHeight));
  scrollView->addSubview(this);
  scrollView->observeContentOffset(this, [this](const QPointF&, const QPointF& now) { offsetChanged(now); });
  scrollView->observeDragging(this, [this](bool began) { dragChanged(began); });
  updateTexts();
}

void ZQRefreshHeader::detach() {
  if (!m_scrollView) return;
  // Observers go first, so the inset change below cannot call back into a header that is leaving.
  m_scrollView->removeObservers(this);
  if (m_insetHeld != 0) {
    ui::EdgeInsets inset = m_scrollView->contentInset();
    inset.top -= m_insetHeld;
    m_scrollView->setContentInset(inset);
    m_insetHeld = 0;
  }
  m_state = State::Idle;
  if (superview() == m_scrollView) removeFromSuperview();
  m_scrollView = nullptr;
}

double ZQRefreshHeader::pulled(const QPointF& offset) const {
  // Only the inset that is not the header's own counts as the top. With an inset of 20, the
  // resting offset -20 gives 0 and an offset of -80 gives 60, which is past the 54 needed to arm.
  const double top = m_scrollView->contentInset().top - m_insetHeld;
  return -(offset.y() + top);
}

void ZQRefreshHeader::offsetChanged(const QPointF& offset) {
  if (!m_scrollView || isHidden() || m_state == State::Refreshing) return;
  const double by = pulled(offset);
  // Coming into view: the time may have been set by another list meanwhile.
  const bool visible = by > 0;
  if (visible && !m_visible) updateTexts();
  m_visible = visible;
  // Only a drag arms or disarms; scrolling from code can bring the header into view, which
  // refreshes its texts, but does not change its state.
  if (!m_scrollView->isDragging()) return;
  // The limit is strict: at exactly 54 an idle header stays idle and an armed one falls back.
  if (m_state == State::Idle && by > kHeight) setState(State::Pulling);
  else if (m_state == State::Pulling && by <= kHeight) setState(State::Idle);
}

void ZQRefreshHeader::dragChanged(bool began) {
  if (began || !m_scrollView || isHidden()) return;
  if (m_state == State::Pulling) setState(State::Refreshing, true);
}

void ZQRefreshHeader::beginRefreshing() {
  // A second start is ignored, so the inset is not added twice.
  if (m_state == State::Refreshing) return;
  setState(State::Refreshing);
}

void ZQRefreshHeader::endRefreshing() {
  if (m_state != State::Refreshing) return;
  setState(State::Idle);
}

void ZQRefreshHeader::setState(State state, bool fromRelease) {
  if (state == m_state) return;
  const State old = m_state;
  m_state = state;
  // Guards the queued and animated callbacks below, which may run after the header is destroyed.
  QPointer<ZQRefreshHeader> self(this);
  switch (state) {
    case State::Pulling:
      ui::Animator::animate(kArrowDuration, [this] {
        m_arrow->setTransform(QTransform().rotateRadians(kArmedAngle));
      });
      break;
    case State::Refreshing: {
      m_gif->setHidden(false);
      // A fade from the previous refresh may have left the frames transparent, so full alpha is
      // set again.
      m_gif->setAlpha(1);
      m_gif->startAnimating();
      m_arrow->setAlpha(0);
      if (m_scrollView) {
        ui::EdgeInsets inset = m_scrollView->contentInset();
        inset.top += kHeight;
        // Counted along with the inset, so that ending or detaching takes back exactly what was
        // added.
        m_insetHeld += kHeight;
        m_scrollView->setContentInset(inset);
        // A release settles at the new top by itself; from code the list opens.
        if (!fromRelease && !m_scrollView->isDragging())
          m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), true);
      }
      // Queued, so the caller's beginRefreshing returns before the action runs. If the refresh has
      // ended by then, the state check skips the action.
      dispatchMain([self] {
        if (self && self->m_state == State::Refreshing && self->m_action) {
          // The copy keeps the callable alive even if the action destroys this header while it
          // runs.
          const auto action = self->m_action;
          action();
        }
      });
      break;
    }
    case State::Idle:
      if (old == State::Refreshing) {
        // Stored before updateTexts at the end of this method, which reads it back for the label.
        UserDefaults::standard().setDouble(Clock::current()->nowSeconds(), kLastUpdatedTimeKey);
        UserDefaults::standard().synchronize();
        // No animation is needed here: the arrow is still at alpha 0.
        m_arrow->setTransform(QTransform());
        ui::Animator::animate(
            kFadeDuration, [this] { m_gif->setAlpha(0); },
            [self](bool) {
              // A refresh started during the 0.4 second fade already shows the frames; going on
              // would hide them and bring the arrow back.
              if (!self || self->m_state == State::Refreshing) return;
              self->m_arrow->setAlpha(1);
              self->m_gif->setAlpha(1);
              self->m_gif->stopAnimating();
              self->m_gif->setHidden(true);
            });
        if (m_scrollView && m_insetHeld != 0) {
          ui::EdgeInsets inset = m_scrollView->contentInset();
          inset.top -= m_insetHeld;
          // Cleared before the inset is set, because the state is already Idle and an offset
          // callback raised by that call would use this value in pulled.
          m_insetHeld = 0;
          m_scrollView->setContentInset(inset);
          // At or above the new top (or on the way there from an opening not landed yet).
          if (!m_scrollView->isDragging() && m_scrollView->contentOffset().y() <= -inset.top)
            m_scrollView->setContentOffset(QPointF(m_scrollView->contentOffset().x(), -inset.top), true);
        }
      } else {
        ui::Animator::animate(kArrowDuration, [this] { m_arrow->setTransform(QTransform()); });
      }
      break;
  }
  // The calls above can set off other code, so the header is checked before it is touched again.
  if (self) updateTexts();
}

QString ZQRefreshHeader::titleForState(State state) const {
  switch (state) {
    case State::Idle: return QStringLiteral("下拉刷新");
    case State::Pulling: return QStringLiteral("释放刷新");
    case State::Refreshing: return QStringLiteral("正在刷新...");
  }
  return {};
}

QString ZQRefreshHeader::lastUpdatedTimeText() {
  // Read as an object, so that no stored value can be told apart from a stored 0.
  const auto stored = UserDefaults::standard().objectForKey(kLastUpdatedTimeKey);
  if (!stored) return QStringLiteral("最后更新：无记录");
  return QStringLiteral("最后更新：") + autoMonthAndDayStringFormatFromSeconds(stored->toDouble());
}

void ZQRefreshHeader::updateTexts() {
  m_stateLabel->setText(titleForState(m_state));
  if (!m_timeHidden) m_timeLabel->setText(lastUpdatedTimeText());
}

void ZQRefreshHeader::setLastUpdatedTimeHidden(bool hidden) {
  m_timeHidden = hidden;
  m_timeLabel->setHidden(hidden);
  // updateTexts skips the time label while it is hidden, so showing it again needs the stored time
  // read anew.
  updateTexts();
  setNeedsLayout();
}

void ZQRefreshHeader::setStateHidden(bool hidden) {
  m_stateHidden = hidden;
  m_stateLabel->setHidden(hidden);
  setNeedsLayout();
}

void ZQRefreshHeader::setImageOffset(const QPointF& offset) {
  m_imageOffset = offset;
  setNeedsLayout();
}

void ZQRefreshHeader::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  if (m_timeHidden) {
    m_stateLabel->setFrame(QRectF(0, 0, w, h));
  } else if (m_stateHidden) {
    m_timeLabel->setFrame(QRectF(0, 0, w, h));
  } else {
    m_stateLabel->setFrame(QRectF(0, 0, w, h / 2));
    m_timeLabel->setFrame(QRectF(0, h / 2, w, h / 2));
  }
  const bool textShown = !(m_timeHidden && m_stateHidden);
  // At a width of 320 the images centre on x 60 beside the text, or on x 160 when both labels are
  // hidden.
  const QPointF centre = QPointF(textShown ? w * 0.5 - 100 : w * 0.5, h * 0.5) + m_imageOffset;
  // The frame is set with the identity transform: the arrow turns about its centre.
  const QTransform turned = m_arrow->transform();
  m_arrow->setTransform(QTransform());
  const QSizeF size = m_arrow->image().size();
  m_arrow->setFrame(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
  m_arrow->setTransform(turned);
  // The frames share the arrow's box and are fitted into it: a 30 by 30 frame in a 15 by 40 box
  // shows 15 wide.
  m_gif->setFrame(QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size));
}

}  // namespace zq
