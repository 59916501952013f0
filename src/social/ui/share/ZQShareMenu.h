#pragma once
// The share sheet: a grid of entries (four to a row) and "取消" on a white panel that
// slides up from the bottom over a grey layer dimming the window. Its owner attaches the
// closing to the cancel button and to a tap on the grey layer.
#include <QList>
#include <functional>
#include <memory>

#include "platform/ui/CollectionView.h"
#include "platform/ui/View.h"
#include "social/ui/share/ZQShareMenuItemModel.h"

namespace zq::ui {
class Button;
class LayoutConstraint;
class TapGestureRecognizer;
}  // namespace zq::ui

namespace zq {

class ZQShareMenu : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
 public:
  explicit ZQShareMenu(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  void reload();
  void show(std::function<void()> completion = nullptr);
  void dismiss(std::function<void()> completion = nullptr);
  static void doTarget(ZQShareAdapter* target, const ZQShareFeature::Action& action, const ZQShareContent& content);

  const QList<ZQShareMenuItemModel>& models() const { return m_models; }
  void setModels(const QList<ZQShareMenuItemModel>& models) { m_models = models; }
  // The entries' labels, in display order.
  QStringList items() const;

  ui::View* grayBackground() const { return m_grayBackground; }
  ui::View* wrapperView() const { return m_wrapperView; }
  ui::CollectionView* collection() const { return m_collection; }
  ui::Button* cancel() const { return m_cancel; }
  ui::TapGestureRecognizer* grayBackgroundTapGesture() const { return m_grayBackgroundTapGesture; }
  const std::shared_ptr<ui::LayoutConstraint>& topConstraint() const { return m_topConstraint; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomConstraint() const { return m_bottomConstraint; }
  // floor(grid width ÷ 4) × floor(item width × 114 ÷ 93), in single precision.
  static QSizeF itemSizeForGridWidth(double width);

  void layoutSubviews() override;
  int numberOfItemsInSection(ui::CollectionView*, int) override { return int(m_models.size()); }
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) override;
  void didSelectItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) override;
  QSizeF sizeForItemAtIndexPath(ui::CollectionView* view, const ui::IndexPath& p) override;
  double minimumLineSpacingForSection(ui::CollectionView*, int) override { return 0; }
  double minimumInteritemSpacingForSection(ui::CollectionView*, int) override { return 0; }

 private:
  ui::View* m_grayBackground = nullptr;
  ui::View* m_wrapperView = nullptr;
  ui::CollectionView* m_collection = nullptr;
  ui::Button* m_cancel = nullptr;
  ui::TapGestureRecognizer* m_grayBackgroundTapGesture = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_topConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_bottomConstraint;
  QList<ZQShareMenuItemModel> m_models;
};

}  // namespace zq
