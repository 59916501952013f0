/*
 * Builds a group's header: a cover picture filling the view, a join button, and the group's name
 * on a translucent black box. Setting a group fills in the name and cover and asks for a new
 * layout, because the box is sized from the name and placed below the join button. The scroll
 * callbacks keep two flags that record a pull past the top until the scrolling settles.
 */
#include "social/ui/groups/ZQLGHeaderView.h"

#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "social/ui/groups/ZQLGJoinButton.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kLGHeaderNameFont = style::kLargeTitleFontSize;
}

ZQLGHeaderView::ZQLGHeaderView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerGroupsArt();
  setFrame(frame);
  setBackgroundColor(style::kWhite);
  const double w = Device::profile().width;
  auto* cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("load_photo")));
  cover->setFrame(frame);
  cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  cover->setClipsToBounds(true);
  addSubview(cover);
  m_bgImageView = cover;

  const double y = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 44 : 64;
  // The button keeps 15 from the right edge: on a 375 wide screen its x is 278. Its y falls as
  // kVisibleHeight exceeds the screen width.
  auto* join = new ZQLGJoinButton(QRectF(w - 15 - 82, (y + 20) - (kVisibleHeight - w), 82, 32), 0);
  addSubview(join);
  m_joinButton = join;

  auto* box = new ui::View;
  box->setBackgroundColor(style::kBlack);
  box->setAlpha(0.48);
  addSubview(box);
  m_titleBGView = box;
  auto* title = new ui::Label;
  title->setTextColor(style::kWhite);
  title->setFont(ui::TextMetrics::shared().font(kLGHeaderNameFont));
  title->setBackgroundColor(style::kClear);
  title->setNumberOfLines(0);
  title->setLineBreakMode(ui::LineBreakMode::WordWrap);
  addSubview(title);
  m_titleLab = title;
}

ZQLGJoinButton* ZQLGHeaderView::joinButton() const { return qobject_cast<ZQLGJoinButton*>(m_joinButton.data()); }
ui::ImageView* ZQLGHeaderView::bgImageView() const { return qobject_cast<ui::ImageView*>(m_bgImageView.data()); }
ui::Label* ZQLGHeaderView::titleLab() const { return qobject_cast<ui::Label*>(m_titleLab.data()); }
double ZQLGHeaderView::maxTitleWidth() const { return Device::profile().width - 54; }

// The name is measured on one line first. If that fits maxTitleWidth (321 on a 375 wide screen),
// the height limit is 35; a wider name wraps within that width and gets 70. The label then shrinks
// to its text.
void ZQLGHeaderView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double b = m_joinButton->frame().bottom();
  ui::Label* title = titleLab();
  auto& metrics = ui::TextMetrics::shared();
  const QSizeF one = metrics.singleLineSize(title->text(), title->font());
  double width = one.width(), h = 35;
  if (one.width() > maxTitleWidth()) {
    width = title->sizeThatFits(QSizeF(maxTitleWidth(), 70)).width();
    width = std::min(width, maxTitleWidth());
    h = 70;
  }
  title->setFrame(QRectF(21, b + 31, width, h));
  // Sized to its text, within the box the name may take.
  const QSizeF fit = title->sizeThatFits(QSizeF(width, h));
  title->setFrame(QRectF(21, b + 31, std::min(fit.width(), width), std::min(fit.height(), h)));
  // Starts 7 left of the label and is 14 wider, so 7 shows on each side. Its height stays at the
  // full 35 or 70 even when the label is shorter.
  m_titleBGView->setFrame(QRectF(14, b + 29, title->frame().width() + 14, h));
  m_bgImageView->setFrame(bounds());
}

void ZQLGHeaderView::setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail) {
  m_groupDetail = std::move(detail);
  // Has to run before the role check, since it shows the join button again and would undo the
  // hiding for role 1. A null detail also gets this far, leaving the earlier name and cover in
  // place.
  setInfoWithHidden(false);
  if (!m_groupDetail) return;
  if (m_groupDetail->role == 1) m_joinButton->setHidden(true);
  titleLab()->setText(m_groupDetail->groupName);
  const QString cover = m_groupDetail->cover.isNull() ? QStringLiteral("") : m_groupDetail->cover;
  zq_setImageWithURL(bgImageView(), cover, ui::ImageStore::named(QStringLiteral("load_photo")));
  setNeedsLayout();
}

void ZQLGHeaderView::setInfoWithHidden(bool hidden) {
  m_titleLab->setHidden(hidden);
  m_titleBGView->setHidden(hidden);
  m_joinButton->setHidden(hidden);
}

void ZQLGHeaderView::scrollViewDidScroll(ui::ScrollView*) { m_downDrag = true; }

void ZQLGHeaderView::scrollViewDidEndDragging(ui::ScrollView* scrollView, bool) {
  const double y = scrollView->contentOffset().y();
  // The offset turns negative when the content is pulled below its top, and a pull of exactly
  // kRefreshPull already counts.
  if (y < 0 && -y >= kRefreshPull) m_refresh = true;
}

void ZQLGHeaderView::scrollViewDidEndDecelerating(ui::ScrollView*) {
  if (m_refresh && m_downDrag) {
    m_refresh = false;
    m_downDrag = false;
  }
}

}  // namespace zq
