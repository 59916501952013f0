#pragma once
// The title row over the pages of a segment-bar paging screen: one title button per page
// in a horizontally scrolling strip, an indicator under the selected title that slides
// to a new one, a more button at the right end (its owner opens the page picker from it)
// and a white cover with a prompt over the titles while the picker is open. The layout is
// made of constraints; the strip's content size is read from its solved content view.
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "tracking/ZQPageTracking.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

class ZQSegBarBaseChildVM;
class ZQSegmentBar;

// The bar's two spacings, in points.
class ZQSegmentBarStyle {
 public:
  double leftMargin = 10;   // before the first title and after the last
  double titleMargin = 15;  // between two neighbouring titles
};

class ZQSegmentBarDelegate {
 public:
  virtual ~ZQSegmentBarDelegate() = default;
  // The selection changed to `index` (a title tap, or a setSelectIndex that moved it).
  virtual void segmentBarDidSelectIndex(ZQSegmentBar* bar, qint64 index) = 0;
};

// The more button: a plain button that reads out what it does.
class ZQSegmentBarMoreButton : public ui::Button {
 public:
  explicit ZQSegmentBarMoreButton(QObject* parent = nullptr) : ui::Button(ui::Button::Type::Custom, parent) {}
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;
};

class ZQSegmentBar : public ui::View, public ZQTrackableSegment {
 public:
  // A bare bar carrying its view tag.
  explicit ZQSegmentBar(const QRectF& frame, QObject* parent = nullptr);
  // The full bar across the screen (x 0, screen width, the given y and height), with the
  // default style or `style`; built, laid out, and the more button hidden when the titles
  // fit (autoHideMoreButton is on).
  ZQSegmentBar(const QRectF& frame, const QList<ZQSegBarBaseChildVM*>& viewModels,
               std::shared_ptr<ZQSegmentBarStyle> style = nullptr, QObject* parent = nullptr);
  ~ZQSegmentBar() override;

  const QList<ZQSegBarBaseChildVM*>& viewModels() const { return m_viewModels; }
  ui::ScrollView* scrollView() const { return m_scrollView; }
  ui::View* containView() const { return m_containView; }
  ZQSegmentBarMoreButton* moreButton() const { return m_moreButton; }
  const QList<ui::Button*>& itemButtons() const { return m_itemButtons; }
  ui::ImageView* middleLineImage() const { return m_middleLine; }
  ui::View* selectView() const { return m_selectView; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::View* coverView() const { return m_coverView; }
  ui::Label* coverLabel() const { return m_coverLabel; }
  ZQSegmentBarDelegate* delegate() const { return m_delegate; }
  void setDelegate(ZQSegmentBarDelegate* delegate, QObject* owner);
  // Read once, at the end of building; a later change moves nothing.
  bool autoHideMoreButton() const { return m_autoHideMoreButton; }
  void setAutoHideMoreButton(bool on) { m_autoHideMoreButton = on; }
  void setMoreButtonClickBlock(std::function<void()> block) { m_moreButtonClickBlock = std::move(block); }
  qint64 selectIndex() const { return m_selectIndex; }
  const std::shared_ptr<ZQSegmentBarStyle>& style() const { return m_style; }

  // Selects title `index`: closes the more state always; when the index changes, moves
  // the selection, centres the title, slides the indicator over 0.3 s and tells the
  // delegate. Then the usage tracking records the page. An index without a title does
  // nothing.
  void setSelectIndex(qint64 index);
  void moreButtonClick();
  void itemButtonClick(ui::Button* sender);
  void scrollSelectItemToCenter();
  void handleAutoHideMoreButton();

  void reselectCurrentIndex() override { setSelectIndex(m_selectIndex); }
  void layoutSubviews() override;

 private:
  void configurateUI();
  void configruateLayout();
  void updateContentWidth();
  void placeIndicator();
  void trackSelection(qint64 index);

  QList<ZQSegBarBaseChildVM*> m_viewModels;
  ui::ScrollView* m_scrollView = nullptr;
  ui::View* m_containView = nullptr;
  ZQSegmentBarMoreButton* m_moreButton = nullptr;
  QList<ui::Button*> m_itemButtons;
  ui::ImageView* m_middleLine = nullptr;
  ui::View* m_selectView = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_coverView = nullptr;
  ui::Label* m_coverLabel = nullptr;
  ZQSegmentBarDelegate* m_delegate = nullptr;
  QPointer<QObject> m_delegateOwner;
  bool m_autoHideMoreButton = true;
  std::function<void()> m_moreButtonClickBlock;
  qint64 m_selectIndex = 0;
  std::shared_ptr<ZQSegmentBarStyle> m_style;
  // The content view's width (from its titles).
  std::shared_ptr<ui::LayoutConstraint> m_contentWidth, m_contentRight;
  double m_measuredHeight = -1;  // the strip height the content width was measured at
};

}  // namespace zq
