/*
 * Builds the bar from two half-width buttons and hairline views, and turns a tap on either half
 * into one call of the confirm block. The art is registered before the buttons look their icons up
 * by name, so keep that order.
 */
#include "download/ui/ZQBatchDeleteConfirmV.h"

#include "app/ZQTools.h"
#include "download/ui/ZQDownloadArt.h"
#include "download/ui/ZQDownloadStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {

// Both insets are fixed point values, so they do not scale with the width of the half.
ui::Button* halfButton(const QRectF& frame, const QString& title, const QString& image) {
  auto* b = new ui::Button;
  b->setFrame(frame);
  b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::download::kRowDetailFontSize));
  b->setTitleColor(style::kTextGrey);
  b->setTitle(title);
  b->setImage(ui::ImageStore::named(image));
  // The icon above the title.
  b->setImageEdgeInsets(ui::EdgeInsets{-16, 36.5, 0, 0});
  b->setTitleEdgeInsets(ui::EdgeInsets{26, -10, 0, 0});
  return b;
}
}  // namespace

// Only the width of `frame` shapes the content; the halves take their height from kBarHeight. A
// width of 320 gives two halves of 160 with the divider at x = 160. An empty block is allowed, and
// taps then have no effect.
ZQBatchDeleteConfirmV::ZQBatchDeleteConfirmV(const QRectF& frame, ConfirmBlock confirmBlock, QObject* parent)
    : ui::View(frame, parent), m_confirmBlock(std::move(confirmBlock)) {
  registerDownloadArt();
  setBackgroundColor(style::kWhite);
  const double w = frame.width();
  const double h = kBarHeight;
  const double pixel = ZQTools::lineWidthBaseDevice();
  auto* top = new ui::View(QRectF(0, 0, w, pixel));
  top->setBackgroundColor(style::kBorderGrey);
  addSubview(top);
  m_deleteBtn = halfButton(QRectF(0, 0, w / 2, h), QStringLiteral("删除"), QStringLiteral("icon_delete_toolbar_chapters"));
  m_cancelBtn =
      halfButton(QRectF(w / 2, 0, w / 2, h), QStringLiteral("取消"), QStringLiteral("icon_cancel_toolbar_chapters"));
  m_deleteBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_confirmBlock) m_confirmBlock(false);
  });
  m_cancelBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) {
    if (m_confirmBlock) m_confirmBlock(true);
  });
  addSubview(m_deleteBtn);
  addSubview(m_cancelBtn);
  auto* middle = new ui::View(QRectF(w / 2, 12, pixel, 29));
  middle->setBackgroundColor(style::kBorderGrey);
  addSubview(middle);
}

// Only the delete half changes, so the user can still cancel while it is disabled. The constructor
// never calls this; the screen sets the state itself.
void ZQBatchDeleteConfirmV::disableDeleteBtn(bool disable) { m_deleteBtn->setEnabled(!disable); }

}  // namespace zq
