/*
 * Assembles a drop-down menu from a background picture, entries and separator lines, and positions
 * it inside whatever superview it has been given. The constructor numbers the entries, and those
 * numbers serve as tap indexes and select the ready-made icons. The two appearance methods both go
 * through `setPopDialogBackgroundImage`, which applies the picture, the line colour and, for the
 * reader look, the entries' own style. The caller adds the menu to a superview before
 * `showPopDialogAtPosition`, since the position is worked out from that superview's bounds.
 */
#include "reader/framework/ui/views/ZQRPopDialogView.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/views/ZQRPopDialogItem.h"
#include "reader/ui/ZQReaderArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRPopTopDistance = 64;
constexpr double kZQRPopSideDistance = 5;
constexpr double kZQRPopFirstItemTop = 8;
constexpr double kZQRPopItemSide = 10;
constexpr double kZQRPopItemHeight = 50;
constexpr double kZQRPopLineHeight = 0.5;
const ui::EdgeInsets kZQRPopBackgroundCaps{15, 5, 5, 30};
}  // namespace

ZQRPopDialogView::ZQRPopDialogView(const QRectF& frame, const QList<ZQRPopDialogItem*>& items, QObject* parent)
    : ui::View(frame, parent) {
  registerReaderArt();
  setBackgroundColor(style::kClear);
  setClipsToBounds(true);
  m_bgImageView = new ui::ImageView;
  // Added first so that the entries and lines lie above it.
  addSubview(m_bgImageView);
  for (qsizetype i = 0; i < items.size(); ++i) {
    ZQRPopDialogItem* item = items.at(i);
    if (!item) continue;
    // Indexes count the entries kept, not the places in the argument: for a list of entry, null,
    // entry the tags are 0 and 1.
    item->setTag(int(m_items.size()));
    addSubview(item);
    m_items.append(item);
  }
  // One line fewer than entries; writing the test as `i + 1 < size` gives no lines for an empty or
  // single-entry menu.
  for (qsizetype i = 0; i + 1 < m_items.size(); ++i) {
    auto* line = new ui::View;
    addSubview(line);
    m_lines.append(line);
  }
}

ZQRPopDialogView* ZQRPopDialogView::defaultDialogView() {
  return new ZQRPopDialogView(QRectF(0, 0, 140, 110),
                              {ZQRPopDialogItem::dialogItemShareBook(), ZQRPopDialogItem::dialogItemBookDetail()});
}

// Also replaces the command in entries that already had one, so a command set directly on an entry
// does not survive this call.
void ZQRPopDialogView::setDidClickItemCommand(std::shared_ptr<ZQRCommand> command) {
  m_didClickItemCommand = std::move(command);
  for (ZQRPopDialogItem* item : std::as_const(m_items)) item->setClickedCommand(m_didClickItemCommand);
}

void ZQRPopDialogView::layoutSubviews() {
  const QRectF b = bounds();
  m_bgImageView->setFrame(b.adjusted(1, 1, -1, -1));
  const qsizetype n = m_items.size();
  if (n == 0) return;
  // Shares the height left over between the entries; the test for `n > 1` avoids dividing by zero.
  // For two entries in a height of 110 the gap is (110 - 8 - 100) / 1 = 2, so they start at 8 and
  // 60 and the second ends at 110.
  const double gap = n > 1 ? (b.height() - kZQRPopFirstItemTop - kZQRPopItemHeight * double(n)) / double(n - 1) : 0;
  const double width = b.width() - 2 * kZQRPopItemSide;
  for (qsizetype i = 0; i < n; ++i) {
    // A single entry keeps the top distance; several are spread to the bottom edge.
    const double top = kZQRPopFirstItemTop + double(i) * (kZQRPopItemHeight + gap);
    m_items.at(i)->setFrame(QRectF(kZQRPopItemSide, top, width, kZQRPopItemHeight));
    // The last entry has no line below it.
    if (i < m_lines.size())
      m_lines.at(i)->setFrame(QRectF(kZQRPopItemSide, top + kZQRPopItemHeight, width, kZQRPopLineHeight));
  }
}

// Computes the place once from the superview's current bounds and keeps the menu's size. In a host
// 375 wide starting at 0, a menu 140 wide gets x 5 for position 0, 117.5 for 1 and 230 for the
// rest.
void ZQRPopDialogView::showPopDialogAtPosition(int position) {
  // Undoes the transparency left by `dismiss`, even when there is no superview to position in.
  setAlpha(1);
  ui::View* host = superview();
  if (!host) return;
  const QRectF b = host->bounds();
  const QSizeF size = frame().size();
  double x = b.right() - kZQRPopSideDistance - size.width();
  if (position == 0)
    x = b.left() + kZQRPopSideDistance;
  else if (position == 1)
    x = b.center().x() - size.width() / 2;
  setFrame(QRectF(QPointF(x, b.top() + kZQRPopTopDistance), size));
}

// Entries and their command stay in place, so the menu can be added to a superview and shown
// again.
void ZQRPopDialogView::dismiss() {
  setAlpha(0);
  removeFromSuperview();
}

// Passes true so that the entries' text style and icons are left as they are; ready-made entries
// therefore get no icon by this route.
void ZQRPopDialogView::setDefaultAppearance() {
  setPopDialogBackgroundImage(ui::ImageStore::named(QStringLiteral("drop-down-day")), zqrColorE5E4EA(), true);
}

void ZQRPopDialogView::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const QString background = look.visibleMode() == 1 ? QStringLiteral("drop-down-night") : QStringLiteral("drop-down-day");
  setPopDialogBackgroundImage(ui::ImageStore::named(background), look.readPopDialogLine(), false);
}

void ZQRPopDialogView::setPopDialogBackgroundImage(const ui::Image& image, const QColor& lineColor, bool isDefault) {
  m_bgImageView->setImage(image.resizable(kZQRPopBackgroundCaps, ui::Image::ResizingMode::Tile));
  // The reader style reaches the entries here, after the constructor has set the tags it depends
  // on.
  if (!isDefault)
    for (ZQRPopDialogItem* item : std::as_const(m_items)) item->setupAppearance();
  for (ui::View* line : std::as_const(m_lines)) line->setBackgroundColor(lineColor);
}

}  // namespace zq
