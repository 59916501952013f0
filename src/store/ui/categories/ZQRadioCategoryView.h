#pragma once
// The announcer radio page's header: a dark fill and a square background picture behind
// a grid of eight programme-category tiles (two rows of four at the bottom). Tiles beyond
// the categories keep their default icon and title and do nothing when tapped. The view
// does not clip, so while the table is pulled down the picture stretches upwards.
#include "models/ZQBaseModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <functional>

namespace zq {

class ZQRadioCategory;

namespace ui {
class ScrollView;
}

class ZQRadioCategoryView : public ui::View {
 public:
  using BackBlock = std::function<void(const std::shared_ptr<ZQRadioCategory>& category)>;
  static constexpr int kTileCount = 8;
  static constexpr int kFirstTileTag = 1001;
  static constexpr int kIconTag = 10001;
  static constexpr int kTitleTag = 10002;

  explicit ZQRadioCategoryView(const QRectF& frame, QObject* parent = nullptr);

  void setDataSources(const ZQList<ZQRadioCategory>& categories, BackBlock block);
  const ZQList<ZQRadioCategory>& dataSources() const { return m_dataSources; }
  ui::ImageView* bgImgV() const { return m_bgImgV; }
  ui::View* tileAt(int index) const;
  // The tapped tile's category, when it has one.
  void categoryVTouch(ui::View* tile);
  // Stretches the picture with the pull distance of the table below.
  void headMaxV(ui::ScrollView* scrollView);

 protected:
  // Re-lays the picture and the tiles for the new size.
  void boundsSizeChanged(const QSizeF& oldSize) override;

 private:
  double tileCentreY(int row, double base) const;

  ZQList<ZQRadioCategory> m_dataSources;
  BackBlock m_backBlock;
  QPointer<ui::ImageView> m_bgImgV;
  QPointer<ui::View> m_fill;
  double m_tileWidth = 0;
  double m_tileHeight = 0;
};

}  // namespace zq
