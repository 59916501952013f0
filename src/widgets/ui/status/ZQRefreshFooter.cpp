#include "widgets/ui/status/ZQRefreshFooter.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQWidgetStyle.h"

namespace zq {

namespace {
constexpr double kGifSide = 17;
}  // namespace

ZQRefreshFooter::ZQRefreshFooter(std::function<void()> refreshingAction, QObject* parent)
    : View(parent), m_action(std::move(refreshingAction)) {
  setBackgroundColor(style::kClear);
  setAutoresizingMask(ui::FlexibleWidth);
  m_titles = {{State::Idle, QStringLiteral("点击加载更多")},
              {State::Refreshing, QStringLiteral("正在加载")},
              {State::NoMoreData, QStringLiteral("没有更多了")}};
  m_gif = new ui::ImageView;
  m_gif->setHidden(true);
  addSubview(m_gif);
  m_stateLabel = new ui::Label;
  m_stateLabel->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize, true));
  m_stateLabel->setTextColor(style::widgets::kStatusText);
  m_stateLabel->setBackgroundColor(style::kClear);
  m_stateLabel->setTextAlignment(ui::TextAlignment::Center);
  m_stateLabel->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer(m_stateLabel);
  tap->addTarget([this](ui::GestureRecognizer*) {
    if (m_state == State::Idle && m_enabled && !overEmptyList()) beginRefreshing();
  });
  m_stateLabel->addGestureRecognizer(tap);
  addSubview(m_stateLabel);
  m_stateLabel->setText(titleForState(m_state));
}

ZQRefreshFooter::~ZQRefreshFooter() = default;

void ZQRefreshFooter::attachTo(ui::ScrollView* scrollView) {
  detach();
  if (!scrollView) return;
  m_scrollView = scrollView;
  scrollView->addSubview(this);
  placeUnderContent();
  holdInset(!isHidden());
  scrollView->observeContentOffset(this, [this](const QPointF&, const QPointF& now) { offsetChanged(now); });
  scrollView->observeContentSize(this, [this](const QSizeF&, const QSizeF&) { placeUnderContent(); });
  scrollView->observeItems(this, [this] { updateTitleShown(); });
  updateTitleShown();
}

void ZQRefreshFooter::detach() {
  if (!m_scrollView) return;
  m_scrollView->removeObservers(this);
  holdInset(false);
  if (superview() == m_scrollView) removeFromSuperview();
  m_scrollView = nullptr;
  updateTitleShown();
}

bool ZQRefreshFooter::overEmptyList() const { return m_scrollView && m_scrollView->listsNoItems(); }

void ZQRefreshFooter::updateTitleShown() {
  const bool hidden = m_state == State::Refreshing ? m_refreshingTitleHidden : overEmptyList();
  if (hidden == m_stateLabel->isHidden()) return;
  m_stateLabel->setHidden(hidden);
  setNeedsLayout();
}

void ZQRefreshFooter::holdInset(bool hold) {
  if (!m_scrollView || hold == m_insetHeld) return;
  ui::EdgeInsets inset = m_scrollView->contentInset();
  inset.bottom += hold ? kHeight : -kHeight;
  m_insetHeld = hold;
  m_scrollView->setContentInset(inset);
}

void ZQRefreshFooter::placeUnderContent() {
  if (!m_scrollView) return;
  setFrame(QRectF(0, m_scrollView->contentSize().height(), m_scrollView->bounds().width(), kHeight));
}

void ZQRefreshFooter::setHidden(bool hidden) {
  View::setHidden(hidden);
  holdInset(!hidden);
}

void ZQRefreshFooter::offsetChanged(const QPointF& offset) {
  if (!m_scrollView || m_state != State::Idle || !m_enabled || isHidden() || overEmptyList()) return;
  const ui::EdgeInsets inset = m_scrollView->contentInset();
  const double contentHeight = m_scrollView->contentSize().height();
  const double listHeight = m_scrollView->bounds().height();
  // Only a list whose content is taller than itself loads by scrolling, and only once
  // the whole footer (the last 44 points of the bottom inset) is in view.
  if (inset.top + contentHeight <= listHeight) return;
  if (offset.y() >= contentHeight - listHeight + inset.bottom) beginRefreshing();
}

void ZQRefreshFooter::beginRefreshing() {
  if (m_state == State::Refreshing) return;
  setState(State::Refreshing);
}

void ZQRefreshFooter::endRefreshing() {
  if (m_state == State::Refreshing) setState(State::Idle);
}

void ZQRefreshFooter::endRefreshingWithNoMoreData() { setState(State::NoMoreData); }

void ZQRefreshFooter::resetNoMoreData() {
  if (m_state == State::NoMoreData) setState(State::Idle);
}

void ZQRefreshFooter::setState(State state) {
  if (state == m_state) return;
  m_state = state;
  m_stateLabel->setText(titleForState(state));
  updateTitleShown();
  if (state == State::Refreshing) {
    m_gif->setHidden(false);
    m_gif->startAnimating();
    QPointer<ZQRefreshFooter> self(this);
    dispatchMain([self] {
      if (self && self->m_state == State::Refreshing && self->m_action) {
        const auto action = self->m_action;
        action();
      }
    });
  } else {
    m_gif->stopAnimating();
    m_gif->setHidden(true);
  }
  setNeedsLayout();
}

void ZQRefreshFooter::setTitle(const QString& title, State state) {
  m_titles[state] = title;
  if (state == m_state) m_stateLabel->setText(title);
}

QString ZQRefreshFooter::titleForState(State state) const {
  auto it = m_titles.find(state);
  return it == m_titles.end() ? QString() : it->second;
}

void ZQRefreshFooter::setRefreshingTitleHidden(bool hidden) {
  m_refreshingTitleHidden = hidden;
  updateTitleShown();
}

void ZQRefreshFooter::setImages(const QList<ui::Image>& frames, double duration) {
  m_gif->setAnimationImages(frames);
  m_gif->setAnimationDuration(duration);
  setNeedsLayout();
}

void ZQRefreshFooter::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width(), h = bounds().height();
  m_stateLabel->setFrame(QRectF(0, 0, w, h));
  if (m_stateLabel->isHidden()) {
    m_gif->setContentMode(ui::ContentMode::Center);
    m_gif->setFrame(bounds());
  } else {
    m_gif->setContentMode(ui::ContentMode::ScaleAspectFit);
    m_gif->setFrame(QRectF(w * 0.5 - 50 - kGifSide, (h - kGifSide) / 2, kGifSide, kGifSide));
  }
}

}  // namespace zq
