#pragma once
// The page picker of a segment-bar paging screen: a dimmed cover and, sliding down from
// under the bar, a panel of pill-shaped title buttons in three columns. Tapping a title
// reports its index and closes the picker; tapping the cover reports the current index
// and closes it. The panel is a constraint layout inside a vertical scroller; a fade
// image at its bottom shows while more titles lie below.
#include "platform/ui/View.h"

#include <QList>
#include <functional>
#include <memory>

namespace zq::ui {
class ImageView;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQSegBarBaseChildVM;
class ZQSegmentSelectButton;

class ZQSegmentItemSelectView : public ui::View {
 public:
  // Only the frame's y is used: the picker spans the screen's width and reaches down to
  // the bottom of the screen. Nothing is selected at first (index −1).
  ZQSegmentItemSelectView(const QRectF& frame, const QList<ZQSegBarBaseChildVM*>& viewModels, QObject* parent = nullptr);
  ~ZQSegmentItemSelectView() override;

  const QList<ZQSegBarBaseChildVM*>& viewModels() const { return m_viewModels; }
  qint64 selectIndex() const { return m_selectIndex; }
  // Highlights item `index` and no other (an index without an item highlights nothing).
  void setSelectIndex(qint64 index);
  void setSelectItemCallback(std::function<void(qint64)> callback) { m_callback = std::move(callback); }

  void show();
  // Hidden once the closing animation has ended.
  void disMiss();

  ui::View* coverView() const { return m_coverView; }
  ui::View* contentView() const { return m_contentView; }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  ui::View* containerView() const { return m_containerView; }
  const QList<ZQSegmentSelectButton*>& itemButtonViews() const { return m_itemButtonViews; }
  ui::ImageView* maskView() const { return m_maskView; }

  // The item width on this screen: 100, or 90 on 480- and 568-point-high screens and on
  // screens of a size not known.
  static double buttonWidth();

  void layoutSubviews() override;

 private:
  void buildViews();
  void buildLayout();
  int rows() const;
  double contentHeight() const;
  double largestPanelHeight() const;
  void itemTapped(int index);
  void coverTapped();
  void updateMask();

  QList<ZQSegBarBaseChildVM*> m_viewModels;
  qint64 m_selectIndex = -1;
  std::function<void(qint64)> m_callback;
  ui::View* m_coverView = nullptr;
  ui::View* m_contentView = nullptr;
  ui::ScrollView* m_scrollView = nullptr;
  ui::View* m_containerView = nullptr;
  QList<ZQSegmentSelectButton*> m_itemButtonViews;
  ui::ImageView* m_maskView = nullptr;
  bool m_open = false;
  // The rules that place the panel (height, left and right, bottom) and the grid's height.
  std::shared_ptr<ui::LayoutConstraint> m_panelHeight, m_panelLeft, m_panelRight, m_panelBottom, m_gridHeight;
};

}  // namespace zq
