#include "reader/framework/ui/views/ZQRPopDialogView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "reader/ui/ZQReaderArt.h"

namespace zq {

namespace {
constexpr double kWidth = 140;
constexpr double kRowHeight = 44;
constexpr double kTopDistance = 64;
constexpr double kSideDistance = 5;
const QColor kPanelColor(51, 51, 51);
const QColor kLineColor(80, 80, 80);
}  // namespace

ZQRPopDialogView::ZQRPopDialogView(const QList<Item>& items, QObject* parent) : View(parent) {
  registerReaderArt();
  setBackgroundColor(kPanelColor);
  layer().setCornerRadius(4);
  setClipsToBounds(true);
  setItems(items);
}

ZQRPopDialogView* ZQRPopDialogView::defaultDialogView() {
  return new ZQRPopDialogView({{QStringLiteral("zqr_menu_share"), QStringLiteral("分享本书")},
                               {QStringLiteral("zqr_menu_detail"), QStringLiteral("书籍详情")}});
}

void ZQRPopDialogView::setItems(const QList<Item>& items) {
  m_items = items;
  rebuild();
}

void ZQRPopDialogView::rebuild() {
  while (!subviews().isEmpty()) {
    ui::View* old = subviews().last();
    old->removeFromSuperview();
    old->deleteLater();
  }
  const QPointF origin = frame().topLeft();
  setFrame(QRectF(origin, QSizeF(kWidth, kRowHeight * double(m_items.size()))));
  for (int i = 0; i < m_items.size(); ++i) {
    auto* row = new ui::Button(ui::Button::Type::Custom);
    row->setFrame(QRectF(0, kRowHeight * i, kWidth, kRowHeight));
    row->setImage(ui::ImageStore::named(m_items[i].iconName));
    row->setTitle(m_items[i].title);
    row->setTitleColor(Qt::white);
    row->setTitleEdgeInsets({0, 10, 0, 0});
    row->titleLabel()->setFont(ui::TextMetrics::shared().font(15));
    row->setBackgroundColor(kPanelColor);
    row->addTarget(this, ui::TouchDown, [row](ui::Control*) { row->setBackgroundColor(kLineColor); });
    row->addTarget(this, ui::TouchDragExit | ui::TouchCancel,
                   [row](ui::Control*) { row->setBackgroundColor(kPanelColor); });
    row->addTarget(this, ui::TouchUpInside, [this, row, i](ui::Control*) {
      row->setBackgroundColor(kPanelColor);
      if (m_handler) m_handler(i);
    });
    addSubview(row);
    if (i > 0) {
      auto* line = new ui::View(QRectF(10, kRowHeight * i, kWidth - 20, 0.5));
      line->setBackgroundColor(kLineColor);
      addSubview(line);
    }
  }
}

void ZQRPopDialogView::showPopDialogAtPosition(int position) {
  setAlpha(1);
  ui::View* host = superview();
  if (!host) return;
  const QRectF b = host->bounds();
  const QSizeF size = frame().size();
  double x = b.right() - kSideDistance - size.width();
  if (position == 0) x = b.left() + kSideDistance;
  else if (position == 1) x = b.center().x() - size.width() / 2;
  setFrame(QRectF(QPointF(x, b.top() + kTopDistance), size));
}

void ZQRPopDialogView::dismiss() {
  setAlpha(0);
  removeFromSuperview();
}

}  // namespace zq
