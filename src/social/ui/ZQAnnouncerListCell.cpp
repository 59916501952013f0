/*
 * Builds and lays out a list row that shows one announcer: a round avatar, a name, an optional
 * introduction and an arrow. The constructor makes the views once; setupCellAnnouncerWithData then
 * fills them and asks for a layout pass, where layoutSubviews picks the one-line or two-line form
 * from the text and the row height. Avatar taps go to the delegate.
 */
#include "social/ui/ZQAnnouncerListCell.h"

#include "base/ImageWebCache.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "search/ui/ZQSearchHighlight.h"
#include "social/ui/ZQListenCollectionArt.h"

namespace zq {

namespace {
// The text column starts at 15 + 44 + 12 = 71, which is also the inset of the short bottom line.
constexpr double kAvatar = 44, kLeft = 15, kNameLeft = kLeft + kAvatar + 12;
}

ZQAnnouncerListCell::ZQAnnouncerListCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  contentView()->setBackgroundColor(Qt::white);
  m_avatar = new ui::ImageView(ui::ImageStore::named(QStringLiteral("loading_cover")));
  m_avatar->setUserInteractionEnabled(true);
  m_avatar->layer().setCornerRadius(kAvatar / 2);
  m_avatar->setClipsToBounds(true);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([this](ui::GestureRecognizer*) {
    // The delegate is looked up at tap time, so it may be set after construction, and a tap
    // without one does nothing.
    if (auto* delegate = m_delegate.get()) delegate->didTapAnnouncerAvatarWithCell(this);
  });
  m_avatar->addGestureRecognizer(tap);
  m_nameLabel = new ui::Label;
  m_nameLabel->setFont(ui::TextMetrics::shared().font(15));
  m_nameLabel->setTextColor(QColor(31, 31, 31));
  m_descLabel = new ui::Label;
  m_descLabel->setFont(ui::TextMetrics::shared().font(12));
  m_descLabel->setTextColor(QColor(135, 135, 135));
  m_arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("into")));
  for (ui::View* v : {static_cast<ui::View*>(m_avatar), static_cast<ui::View*>(m_nameLabel),
                      static_cast<ui::View*>(m_descLabel), static_cast<ui::View*>(m_arrow)}) {
    contentView()->addSubview(v);
  }
  setLineLeftMargin(kNameLeft);
  showBottomPartLine();
}

void ZQAnnouncerListCell::setupCellAnnouncerWithData(const std::shared_ptr<ZQAnnouncer>& announcer) {
  m_cellData = announcer;
  if (!announcer) return;
  zq_setAvatorWithURL(m_avatar, announcer->cover, ui::ImageStore::named(QStringLiteral("loading_cover")));
  // The key words are read here and not watched, so setKeyWords has to come before this call for
  // the highlight to match.
  m_nameLabel->setAttributedText(searchHighlightedName(announcer->nickName, m_keyWords));
  m_descLabel->setText(announcer->desc);
  setNeedsLayout();
}

ui::View* ZQAnnouncerListCell::bottomLine() const { return bottomPartLine(); }

void ZQAnnouncerListCell::setBottomLineHidden(bool hidden) { bottomPartLine()->setHidden(hidden); }

void ZQAnnouncerListCell::setFullLongBottomLine(bool full) {
  showBottomLineWithLeftMargin(full ? 0 : kNameLeft);
}

void ZQAnnouncerListCell::layoutSubviews() {
  ZQBaseLineCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_avatar->setFrame(QRectF(kLeft, (b.height() - kAvatar) / 2, kAvatar, kAvatar));
  m_arrow->setFrame(QRectF(b.width() - 15 - 8, (b.height() - 14) / 2, 8, 14));
  // At a width of 375 the text is 375 - 71 - 35 = 269 wide and ends at 340, 12 short of the arrow
  // at 352.
  const double w = b.width() - kNameLeft - 35;
  // A row of exactly 70 still gets the centred name alone. At 80 the name spans 18 to 38 and the
  // introduction 44 to 60.
  const bool withDesc = !m_descLabel->text().isEmpty() && b.height() > 70;
  m_descLabel->setHidden(!withDesc);
  if (withDesc) {
    m_nameLabel->setFrame(QRectF(kNameLeft, b.height() / 2 - 22, w, 20));
    m_descLabel->setFrame(QRectF(kNameLeft, b.height() / 2 + 4, w, 16));
  } else {
    m_nameLabel->setFrame(QRectF(kNameLeft, (b.height() - 20) / 2, w, 20));
  }
}

}  // namespace zq
