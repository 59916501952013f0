#pragma once
// The order bar of a programme's audio list: a transparent panel over the whole window
// with a white block at its top holding the two order buttons ("更新时间顺序排列" index 0,
// ascending; "更新时间倒序排列" index 1, descending) and, when allowed, the switch between
// the online and the downloaded list. It changes no list: every choice, and every touch
// outside the block, is posted as a notification with the panel as its object; the list
// page answers and dismisses the panel.
#include "detail/ui/ZQDetailStyle.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace zq::ui {
class Button;
class ImageView;
}  // namespace zq::ui

namespace zq {

// The white block: subviews reaching beyond its bounds still take touches (the same
// panel the range chooser uses).
using ZQBottomWrapper = ZQDownloadOptionView;

inline constexpr const char* kZQChangeOrderNotificationDidSelectedBtn = "ZQChangeOrderNotificationDidSelectedBtn";
inline constexpr const char* kZQChangeOrderNotificationDidSelectedSameBtn = "ZQChangeOrderNotificationDidSelectedSameBtn";
inline constexpr const char* kZQChangeOrderNotificationDissmissDoNothing = "ZQChangeOrderNotificationDissmissDoNothing";
inline constexpr const char* kZQChangeOrderNotificationChangeListType = "ZQChangeOrderNotificationChangeListType";

// What the panel asks its owner; the defaults are YES and 0.
class ZQChangeOrderViewDataSource {
 public:
  virtual ~ZQChangeOrderViewDataSource() = default;
  virtual bool enableBtnChangeType() { return true; }
  virtual qint64 getSelectedAreaIndex() { return 0; }
};

class ZQChangeOrderView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kWrapperTop = 142;
  static constexpr double kWrapperTopLarger = 152;
  static QColor selectedTitleColor() { return style::detail::kSelectedTitle; }

  // Builds the panel for `frame` (the list page gives the whole screen); it is not added
  // to any view. The data source (may be null) is asked during construction only.
  ZQChangeOrderView(const QRectF& frame, ZQChangeOrderViewDataSource* dataSource, qint64 totalSection,
                    qint64 orderType, qint64 listType, QObject* parent = nullptr);

  qint64 selectedIndex() const { return m_selectedIndex; }
  qint64 orderType() const { return m_orderType; }
  qint64 listType() const { return m_listType; }
  qint64 totalSection() const { return m_totalSection; }
  // 0 titles the switch "切换至已下载章节列表"; any other value the online format with the total.
  void setListType(qint64 listType);

  // Fades in (0.3 s, linear).
  void show();
  // After 0.1 s fades out in 0.2 s (linear), then leaves its superview.
  void dismiss();

  ZQBottomWrapper* wrapper() const { return m_wrapper; }
  ui::Button* btnChangeType() const { return m_btnChangeType; }
  ui::Button* orderButton(int index) const { return index >= 0 && index < 2 ? m_orderButtons[index] : nullptr; }
  ui::Button* previousSelectedBtn() const { return m_previousSelectedBtn; }
  ui::ImageView* greenTriangle() const { return m_greenTriangle; }

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void onBtnChangeTypeClicked();
  void onAreaButtonTouchEvent(ui::Button* button);

 private:
  qint64 m_selectedIndex = 0;
  qint64 m_orderType = 0;
  qint64 m_listType = 0;
  qint64 m_totalSection = 0;
  ZQBottomWrapper* m_wrapper = nullptr;
  ui::Button* m_btnChangeType = nullptr;
  ui::Button* m_orderButtons[2] = {nullptr, nullptr};
  ui::Button* m_previousSelectedBtn = nullptr;
  ui::ImageView* m_greenTriangle = nullptr;
};

}  // namespace zq
