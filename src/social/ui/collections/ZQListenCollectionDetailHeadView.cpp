/*
 * Builds the page header once in the constructor and fills it later from a detail record. The
 * views are stacked in a fixed order: dark backing, cover image, veil, then texts, avatar and
 * marks. Filling sets the texts and marks, shows a blurred placeholder and swaps in the blurred
 * cover when the load completes. While the table is pulled down, headImageViewMac gives the image
 * and the veil the same frame, so they stretch as one. Taps on the avatar and the rename control
 * go to two stored callbacks.
 */
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"

#include <QPointer>

#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "base/ImageBlur.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/Device.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kVeilAlpha = 0.4;
// kStretchBase less kBarHeight is 174, the same as kHeight. headImageViewMac relies on this to
// keep the band's lower edge in place, so change the three together.
constexpr double kStretchBase = 238;
constexpr double kBarHeight = 64;

ui::Label* whiteLabel(double size, bool bold = false) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size, bold));
  label->setTextColor(style::kWhite);
  label->setBackgroundColor(style::kClear);
  return label;
}
}  // namespace

// Creates the views, then the backing and the veil, and puts them in order at the end. The
// collection is only kept and handed out through listenCollection(); the shown data comes from
// setupWithListenCollectionDetail.
ZQListenCollectionDetailHeadView::ZQListenCollectionDetailHeadView(std::shared_ptr<ZQListenCollection> collection,
                                                                   QObject* parent)
    : ui::View(parent), m_listenCollection(std::move(collection)) {
  registerListenCollectionArt();
  const double width = Device::profile().width;
  // What the layout gives: the view, its labels, avatar, marks and rename control.
  setFrame(QRectF(0, 0, width, kHeight));
  const double h = frame().height();
  m_bgimage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("head_view_background")));
  m_bgimage->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_bgimage->setClipsToBounds(true);
  m_name = whiteLabel(style::kHeadlineFontSize, true);
  m_name->setFrame(QRectF(20, 82, width - 70, 22));
  m_authorPicture = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  m_authorPicture->setFrame(QRectF(15, 118, 36, 36));
  // The avatar has to accept touches for the tap recogniser added below.
  m_authorPicture->setUserInteractionEnabled(true);
  m_authorNick = whiteLabel(style::kFootnoteFontSize);
  m_authorNick->setFrame(QRectF(61, 118, width - 120, 18));
  m_updateTime = whiteLabel(style::kMiniFontSize);
  m_updateTime->setFrame(QRectF(61, 140, width - 76, 14));
  m_vImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("hear_v_icon")));
  m_vImage->setFrame(QRectF(39, 142, 14, 14));
  m_memberImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("hear_member_icon")));
  m_memberImage->setFrame(QRectF(61, 122, 14, 14));
  m_editBtn = new ui::Button(ui::Button::Type::Custom);
  m_editBtn->setFrame(QRectF(width - 40, 80, 25, 25));
  // Starts hidden, and no method of this class shows it; that is done through editBtn().
  m_editBtn->setHidden(true);
  QPointer<ZQListenCollectionDetailHeadView> self(this);
  m_editBtn->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->editBtnTap();
  });
  for (ui::View* v : {static_cast<ui::View*>(m_bgimage), static_cast<ui::View*>(m_name),
                      static_cast<ui::View*>(m_authorPicture), static_cast<ui::View*>(m_authorNick),
                      static_cast<ui::View*>(m_updateTime), static_cast<ui::View*>(m_vImage),
                      static_cast<ui::View*>(m_memberImage), static_cast<ui::View*>(m_editBtn)}) {
    addSubview(v);
  }
  auto* tap = new ui::TapGestureRecognizer(m_authorPicture);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->avatarSingleTap();
  });
  m_authorPicture->addGestureRecognizer(tap);

  // Set-up of the loaded view.
  m_bgView = new ui::View(QRectF(0, h - 1000, width, 1000));
  m_bgView->setBackgroundColor(style::kDarkFill);
  addSubview(m_bgView);
  sendSubviewToBack(m_bgView);
  // A square as wide as the screen whose lower edge is the header's: at 375 points it runs from
  // -201 to 174, and the upper part lies above the view.
  m_bgimage->setFrame(QRectF(0, kHeight - width, width, width));
  // Keeps the unblurred default image before the view gets another one, so each later fill blurs
  // this image and not an already blurred one.
  m_img = m_bgimage->image();
  // A negative result gives a plain black veil, any other a dark blur view. Both get the same
  // frame and alpha.
  if (Device::compareSystemVersion(QStringLiteral("8.0")) < 0) {
    m_masking = new ui::View;
    m_masking->setBackgroundColor(style::kBlack);
  } else {
    m_masking = new ui::BlurView(ui::BlurView::Style::Dark);
  }
  m_masking->setFrame(QRectF(0, h - 1000, width, 1000));
  m_masking->setAlpha(kVeilAlpha);
  addSubview(m_masking);
  m_editBtn->setBackgroundImage(ui::ImageStore::named(QStringLiteral("amend")));
  // The veil was added last and would cover the texts. Bringing the views forward in this sequence
  // leaves the image under the veil and everything else above it, with the rename control on top.
  for (ui::View* v : {static_cast<ui::View*>(m_bgimage), m_masking, static_cast<ui::View*>(m_name),
                      static_cast<ui::View*>(m_authorNick), static_cast<ui::View*>(m_authorPicture),
                      static_cast<ui::View*>(m_updateTime), static_cast<ui::View*>(m_vImage),
                      static_cast<ui::View*>(m_memberImage), static_cast<ui::View*>(m_editBtn)}) {
    bringSubviewToFront(v);
  }
}

void ZQListenCollectionDetailHeadView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double width = Device::profile().width;
  const QRectF f = frame();
  // The test for a different width stops the frame from being set again on each layout, which
  // could otherwise call for another one.
  if (f.width() != width) setFrame(QRectF(f.x(), f.y(), width, f.height()));
}

// Each arg call fills the lowest marker left, so the order of the calls matters. With 3 items and
// 5 collectors, the text after the time reads "更新 3本书 5人收藏", with wider gaps.
QString ZQListenCollectionDetailHeadView::figuresText(const ZQListenCollectionDetail& detail) {
  return QStringLiteral("%1更新    %2本书    %3人收藏")
      .arg(autoBeforeTimeStringFormatFromSeconds(detail.updateTime))
      .arg(detail.itemsCount)
      .arg(detail.collectedCount);
}

void ZQListenCollectionDetailHeadView::setupWithListenCollectionDetail(const ZQListenCollectionDetail& detail) {
  m_name->setText(detail.collectionName);
  const bool placeholder = detail.authorId == kAnonymousUserId;
  // For a real author this shows all five views first; the member and V checks below then hide the
  // marks that do not apply.
  for (ui::View* v : {static_cast<ui::View*>(m_authorNick), static_cast<ui::View*>(m_memberImage),
                      static_cast<ui::View*>(m_vImage), static_cast<ui::View*>(m_authorPicture),
                      static_cast<ui::View*>(m_updateTime)}) {
    v->setHidden(placeholder);
  }
  // For the anonymous author only the name has changed by now; the band image and the hidden views
  // keep their content.
  if (placeholder) return;
  m_authorNick->setText(detail.authorName);
  if (detail.isMember != 0) {
    ui::TextAttributes attributes;
    attributes.font = m_authorNick->font();
    ui::TextLayoutOptions options;
    // The limit of 1000 is far wider than a nick name needs, so the name is measured as one line.
    options.maxSize = QSizeF(1000, 20);
    options.lineBreak = ui::LineBreakMode::WordWrap;
    const ui::TextLayout layout =
        ui::TextMetrics::shared().layout(ui::AttributedString(detail.authorName, attributes), options);
    QRectF nick = m_authorNick->frame();
    nick.setWidth(layout.size.width());
    m_authorNick->setFrame(nick);
    const QRectF mark = m_memberImage->frame();
    // The mark follows the measured name: a name 80 wide ends at 61 + 80 = 141, so the mark goes
    // to x 144 and y 122.
    m_memberImage->setFrame(QRectF(nick.right() + 3, nick.y() + 4, mark.width(), mark.height()));
    m_memberImage->setHidden(false);
  } else {
    m_memberImage->setHidden(true);
  }
  m_vImage->setHidden(detail.isV == 0);
  // The closure keeps its own copy of the detail, because it can run after the caller's reference
  // has ended. The relative time is worked out anew at each run.
  m_updateTime->setTimedText([detail]() -> QString { return figuresText(detail); });
  zq_setAvatorWithURL(m_authorPicture, detail.authorCover, ui::ImageStore::named(QStringLiteral("default_head")));
  // The band never shows the sharp cover: the placeholder and the loaded image are both
  // blurred before they are shown.
  const ui::Image blurredPlaceholder = blurImageWithRadius(m_img, kBlurRadius);
  m_bgimage->setImage(blurredPlaceholder);
  QPointer<ZQListenCollectionDetailHeadView> self(this);
  zq_setImageWithURLProcessCompleted(
      m_bgimage, detail.collectionCover, blurredPlaceholder,
      [self](const ui::Image& image, const std::optional<NetError>&, ImageCacheType, const QUrl&) {
        // If the header is gone or no image came, nothing is replaced, and a failed load leaves
        // the blurred placeholder.
        if (!self || image.isNull()) return;
        self->m_bgimage->setImage(blurImageWithRadius(image, kBlurRadius));
      });
}

// Sets fixed positions, so repeated calls give the same result. The name keeps its width and
// height and moves to x 15. Its centre is at 82 + 11 = 93, which puts the rename control's centre
// at y 78, 25 points from the right screen edge.
void ZQListenCollectionDetailHeadView::updateFolderName(const QString& name) {
  m_name->setText(name);
  QRectF f = m_name->frame();
  f.moveLeft(15);
  m_name->setFrame(f);
  m_editBtn->setCenter(QPointF(Device::profile().width - 25, f.center().y() - 15));
}

void ZQListenCollectionDetailHeadView::headImageViewMac(const ui::ScrollView* scrollView) {
  if (!scrollView) return;
  const double y = scrollView->contentOffset().y();
  // The band is a square as high as the screen is wide, so stretching is needed only once the pull
  // uncovers more than that. At 375 points the limit is 238 - 375 = -137.
  if (y >= kStretchBase - Device::profile().width) return;
  const QRectF band = m_bgimage->frame();
  // The lower edge is (y - 64) + (238 - y) = 174 for any y, so only the upper edge moves. At y
  // -200 the band starts at -264 and is 438 high; at -137 it would be -201 and 375, the
  // constructor's frame, so the stretch begins without a jump.
  const QRectF stretched(band.x(), y - kBarHeight, band.width(), kStretchBase - y);
  m_masking->setFrame(stretched);
  m_bgimage->setFrame(stretched);
}

void ZQListenCollectionDetailHeadView::editBtnTap() {
  // A tap without a callback does nothing, here and in avatarSingleTap.
  if (m_editAction) m_editAction();
}

void ZQListenCollectionDetailHeadView::avatarSingleTap() {
  if (m_tapAction) m_tapAction();
}

}  // namespace zq
