/*
 * Builds the radio page header from fixed tiles laid out by screen width and anchored to the
 * bottom edge, then fills them with categories. Tags tie the parts together: a tile's tag gives
 * its index, the index picks the category, and a tap passes that category to the stored callback.
 * Scrolling and resizing only move or stretch what the constructor made; no tile is created or
 * resized later.
 */
#include "store/ui/categories/ZQRadioCategoryView.h"

#include "base/DeviceAddition.h"
#include "base/ImageWebCache.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/ZQStoreStyle.h"
#include "store/ui/categories/ZQCategoryArt.h"

namespace zq {

namespace {
// The tile width in the constructor holds these values as literals, 40 for two side margins and 15
// for three gaps, so they must change together.
constexpr double kSideMargin = 20;
constexpr double kGap = 5;

double screenWidth() { return Device::profile().width; }
bool isTabletType() { return currentDeviceType() == 3; }
double bottomMargin() { return screenWidth() > 320 ? 30 : 25; }
}  // namespace

ZQRadioCategoryView::ZQRadioCategoryView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerCategoryArt();
  setFrame(frame);
  const double W = screenWidth();
  const double H = frame.height();
  // The fill and the picture can both start above the top edge, and clipping would cut those parts
  // off.
  setClipsToBounds(false);
  setBackgroundColor(style::kWhite);

  m_fill = new ui::View;
  // Spans from 1000 above the bottom edge to 100 above it: with a height of 300 it runs from -700
  // to 200.
  m_fill->setFrame(QRectF(0, H - 1000, W, 1000 - 100));
  m_fill->setBackgroundColor(style::kDarkFill);
  addSubview(m_fill);

  const QRectF b = bounds();
  m_bgImgV = new ui::ImageView(ui::ImageStore::named(QStringLiteral("hot_anchor_list_top_bg")));
  // A square as wide as the view, resting on its bottom edge: at 375 by 300 it starts at -75.
  m_bgImgV->setFrame(QRectF(b.x(), H - b.width(), b.width(), b.width()));
  m_bgImgV->setUserInteractionEnabled(true);
  addSubview(m_bgImgV);

  // On a 375 wide screen a tile is (375 - 55) / 4 = 80 wide and 86 high.
  m_tileWidth = (W - 40 - 15) / 4;
  m_tileHeight = m_tileWidth * 1.075;
  double factor = 0.45, gap = 8;
  if (W > 320) {
    factor = 0.5;
    gap = Device::profile().isTablet() ? 25 : 10;
  }
  const double side = m_tileWidth * factor;
  auto& metrics = ui::TextMetrics::shared();
  for (int k = 0; k < kTileCount; ++k) {
    const int row = k / 4, column = k % 4;
    auto* tile = new ui::View;
    tile->setFrame(QRectF(0, 0, m_tileWidth, m_tileHeight));
    tile->setBackgroundColor(style::store::kTileBackground);
    tile->setTag(kFirstTileTag + k);
    auto* icon = new ui::ImageView(ui::ImageStore::named(QStringLiteral("mine_download")));
    icon->setFrame(QRectF(0, 0, side, side));
    icon->setCenter(QPointF(m_tileWidth / 2, m_tileHeight * 0.35));
    // The icon and title tags repeat in each tile, so they have to be looked up from the tile and
    // not from the whole view.
    icon->setTag(kIconTag);
    icon->setUserInteractionEnabled(true);
    tile->addSubview(icon);
    auto* title = new ui::Label;
    title->setBackgroundColor(style::kClear);
    title->setFont(metrics.font(style::kSubheadFontSize));
    title->setTextColor(style::kWhite);
    title->setText(QStringLiteral("娱乐"));
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setFrame(QRectF(0, icon->frame().bottom() + gap, m_tileWidth, 15));
    title->setTag(kTitleTag);
    tile->addSubview(title);
    QPointer<ZQRadioCategoryView> self(this);
    QPointer<ui::View> tilePtr(tile);
    auto* tap = new ui::TapGestureRecognizer(tile);
    tap->addTarget([self, tilePtr](ui::GestureRecognizer*) {
      if (self && tilePtr) self->categoryVTouch(tilePtr);
    });
    tile->addGestureRecognizer(tap);
    tile->setUserInteractionEnabled(true);
    tile->setCenter(QPointF((m_tileWidth + kGap) * column + kSideMargin + m_tileWidth / 2, tileCentreY(row, H)));
    addSubview(tile);
  }
}

// Row 1 is the lower row and row 0 sits one tile and one gap above it. With base 300, tile height
// 86 and margin 30, the centres are 227 and 136, or 20 less on the tablet type.
double ZQRadioCategoryView::tileCentreY(int row, double base) const {
  double y = base - bottomMargin() - (1 - row) * (m_tileHeight + kGap) - m_tileHeight / 2;
  if (isTabletType()) y -= 20;
  return y;
}

ui::View* ZQRadioCategoryView::tileAt(int index) const {
  return const_cast<ZQRadioCategoryView*>(this)->viewWithTag(kFirstTileTag + index);
}

// The whole list is kept, null entries included, so that list index and tile index stay equal; a
// null entry leaves its tile as it was.
void ZQRadioCategoryView::setDataSources(const ZQList<ZQRadioCategory>& categories, BackBlock block) {
  m_dataSources = categories;
  m_backBlock = std::move(block);
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("radio_default"));
  for (int i = 0; i < categories.size() && i < kTileCount; ++i) {
    ui::View* tile = tileAt(i);
    const auto& category = categories.at(i);
    if (!tile || !category) continue;
    if (auto* icon = qobject_cast<ui::ImageView*>(tile->viewWithTag(kIconTag)))
      zq_setImageWithURL(icon, category->cCover, placeholder);
    if (auto* title = qobject_cast<ui::Label*>(tile->viewWithTag(kTitleTag))) title->setText(category->cName);
  }
}

void ZQRadioCategoryView::categoryVTouch(ui::View* tile) {
  if (!tile) return;
  // Tag 1003 gives index 2. The check that follows drops taps on tiles that have no category.
  const int index = tile->tag() - kFirstTileTag;
  if (index < 0 || index >= m_dataSources.size() || !m_dataSources.at(index)) return;
  if (m_backBlock) m_backBlock(m_dataSources.at(index));
}

void ZQRadioCategoryView::headMaxV(ui::ScrollView* scrollView) {
  if (!scrollView || !m_bgImgV) return;
  const double y0 = scrollView->contentOffset().y();
  if (y0 >= 0) return;
  const double W = screenWidth();
  const double maxH = W * (isTabletType() ? 0.7 : 0.8);
  const double H = frame().height();
  const QRectF f = m_bgImgV->frame();
  // The top follows the pull while the bottom stays at maxH. For width 375, height 300 and an
  // offset of -50 on a phone, the top is -125 and the height 425, which ends at 300.
  const double top = y0 + (H - W);
  m_bgImgV->setFrame(QRectF(f.x(), top, f.width(), maxH - top));
}

void ZQRadioCategoryView::boundsSizeChanged(const QSizeF& oldSize) {
  ui::View::boundsSizeChanged(oldSize);
  const QRectF b = bounds();
  // A view taller than it is wide gets the picture at its top edge instead of its bottom.
  if (m_bgImgV) m_bgImgV->setFrame(QRectF(b.x(), std::min(0.0, b.height() - b.width()), b.width(), b.width()));
  // This is the picture's lower edge in both cases, 300 for 375 by 300 and 375 for 375 by 600, so
  // the tiles stay on the picture. Only their vertical position changes.
  const double base = std::min(frame().height(), frame().width());
  for (int k = 0; k < kTileCount; ++k)
    if (ui::View* tile = tileAt(k)) tile->setCenter(QPointF(tile->center().x(), tileCentreY(k / 4, base)));
}

}  // namespace zq
