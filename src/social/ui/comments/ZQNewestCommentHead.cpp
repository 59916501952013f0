/*
 * Shows an icon and a title side by side, centred vertically in whatever height the row gets. The
 * constructor ends by applying the plain style through setClearStyle, which owns the colours,
 * while layoutSubviews owns the positions.
 */
#include "social/ui/comments/ZQNewestCommentHead.h"

#include <algorithm>

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kNewestHeadIcon = 18;
}

ZQNewestCommentHead::ZQNewestCommentHead(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  // The art is registered before the icon is looked up by name below.
  registerListenCollectionArt();
  setSelectionStyle(SelectionStyle::None);
  m_icon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("icon_newest_comment")));
  m_icon->setContentMode(ui::ContentMode::Center);
  contentView()->addSubview(m_icon);
  m_leftTitleLabel = new ui::Label;
  m_leftTitleLabel->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_leftTitleLabel->setTextColor(style::kTextBlack);
  m_leftTitleLabel->setText(QStringLiteral("最新评论"));
  contentView()->addSubview(m_leftTitleLabel);
  // The flag is already false; the call is there to paint the backgrounds.
  setClearStyle(false);
}

void ZQNewestCommentHead::setClearStyle(bool clear) {
  m_clearStyle = clear;
  const QColor background = clear ? style::kClear : style::kWhite;
  setBackgroundColor(background);
  // The content view lies over the row, so both need the colour for a clear row to show what is
  // behind it.
  contentView()->setBackgroundColor(background);
  m_leftTitleLabel->setTextColor(clear ? style::kWhite : style::kTextBlack);
}

void ZQNewestCommentHead::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  // In a 52-point row the icon starts at 17 and the title at 16, both centred on 26.
  m_icon->setFrame(QRectF(10, (b.height() - kNewestHeadIcon) / 2, kNewestHeadIcon, kNewestHeadIcon));
  m_leftTitleLabel->setFrame(QRectF(34, (b.height() - 20) / 2, std::max(0.0, b.width() - 44), 20));
}

}  // namespace zq
