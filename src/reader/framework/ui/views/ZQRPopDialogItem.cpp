/*
 * Builds a menu entry from a centred icon and title under a button that covers the whole entry.
 * The factories fill in the title and, for custom entries, the picture; `setupAppearance` then
 * applies the reader's style and may replace the picture according to the tag. The tag also goes
 * to the command on a tap, so it has to be set before either use. Layout is computed from the
 * current picture and title.
 */
#include "reader/framework/ui/views/ZQRPopDialogItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/ui/ZQReaderArt.h"

#include <QPointer>

namespace zq {

namespace {
constexpr double kZQRPopItemIconToTitle = 10;
}  // namespace

ZQRPopDialogItem::ZQRPopDialogItem(QObject* parent) : ui::View(parent) {
  registerReaderArt();
  m_wrapper = new ui::View;
  // The wrapper just groups the icon and title for centring and takes no touches itself.
  m_wrapper->setUserInteractionEnabled(false);
  addSubview(m_wrapper);
  m_imageView = new ui::ImageView;
  m_imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  m_wrapper->addSubview(m_imageView);
  m_title = new ui::Label;
  m_wrapper->addSubview(m_title);
  m_button = new ui::Button(ui::Button::Type::Custom);
  // Added after the wrapper, so the button lies above the icon and title and receives the taps.
  addSubview(m_button);
  QPointer<ZQRPopDialogItem> self(this);
  m_button->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    // The tag is read when the tap happens, so an index assigned after construction is the one
    // reported.
    if (self && self->m_clickedCommand) self->m_clickedCommand->execute(qint64(self->tag()));
  });
}

// Sets the title alone; the icon comes from `setupAppearance` once the entry has its tag.
ZQRPopDialogItem* ZQRPopDialogItem::dialogItemShareBook() {
  auto* item = new ZQRPopDialogItem;
  item->m_title->setText(QStringLiteral("分享书籍"));
  return item;
}

ZQRPopDialogItem* ZQRPopDialogItem::dialogItemBookDetail() {
  auto* item = new ZQRPopDialogItem;
  item->m_title->setText(QStringLiteral("书籍详情"));
  return item;
}

ZQRPopDialogItem* ZQRPopDialogItem::dialogItemWithImageName(const QString& imageName, const QString& title) {
  auto* item = new ZQRPopDialogItem;
  item->m_imageView->setImage(ui::ImageStore::named(imageName));
  item->m_title->setText(title);
  return item;
}

void ZQRPopDialogItem::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const ZQRStyle style = look.readPopDialogItem();
  m_title->setTextColor(style.fColor);
  if (style.font) m_title->setFont(*style.font);
  const bool night = look.visibleMode() == 1;
  // The choice goes by tag, not by the factory used: a custom entry with tag 0 or 1 also has its
  // picture replaced here.
  if (tag() == 0)
    m_imageView->setImage(ui::ImageStore::named(night ? QStringLiteral("read-share-night") : QStringLiteral("read-share-day")));
  else if (tag() == 1)
    m_imageView->setImage(ui::ImageStore::named(night ? QStringLiteral("examine-night") : QStringLiteral("examine-day")));
  // A new font or picture changes the measured sizes, so the group has to be centred again.
  setNeedsLayout();
}

void ZQRPopDialogItem::layoutSubviews() {
  const QRectF b = bounds();
  // The icon is square, as high as its picture; the title follows 10 points on.
  const QSizeF picture = m_imageView->image().isNull() ? QSizeF() : m_imageView->image().size();
  const double icon = picture.height();
  const QSizeF title = m_title->intrinsicContentSize();
  // The icon, gap and title are centred as one block. In an entry 120 wide, a picture 20 high and
  // a title 60 wide make 90, so the wrapper starts at x 15 and the title at 30 within it.
  const double width = icon + kZQRPopItemIconToTitle + title.width();
  m_wrapper->setFrame(QRectF((b.width() - width) / 2, 0, width, b.height()));
  m_imageView->setFrame(QRectF(0, (b.height() - icon) / 2, icon, icon));
  m_title->setFrame(QRectF(icon + kZQRPopItemIconToTitle, 0, title.width(), b.height()));
  m_button->setFrame(b);
}

}  // namespace zq
