#pragma once
// The drop-down of chapter ranges a chapter list opens from its range button: a clear
// overlay over the whole screen with a white panel 142 points below the top, holding a
// scrollable grid of range buttons (1~50, 51~100, …) and, when the data source allows it,
// a switch between the online and the downloaded list. It loads nothing and never closes
// itself: every choice leaves it as a notification with the chooser as object, and the
// observing list decides.
#include "download/ui/ZQBatchDownloadView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>

namespace zq::ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace zq::ui

namespace zq {

inline constexpr const char* ZQChooseAreaNotificationChangeListType = "ZQChooseAreaNotificationChangeListType";
inline constexpr const char* ZQChooseAreaNotificationDidSelectedArea = "ZQChooseAreaNotificationDidSelectedArea";
inline constexpr const char* ZQChooseAreaNotificationDidSelectedSameArea = "ZQChooseAreaNotificationDidSelectedSameArea";
inline constexpr const char* ZQChooseAreaNotificationDissmissDoNothing = "ZQChooseAreaNotificationDissmissDoNothing";

// What the chooser asks its list; each answer has a default for a source that keeps it.
class ZQChooseAreaDataSource {
 public:
  virtual ~ZQChooseAreaDataSource() = default;
  // Whether the list switch is offered.
  virtual bool enableBtnChangeType() { return true; }
  // The 1-based range to preselect.
  virtual qint64 getSelectedAreaIndex() { return 1; }
  // One flag per range; for the downloaded list true marks a range with downloaded chapters.
  virtual QList<bool> disableArrayWithAreaCount(qint64 areaCount, qint64 areaSize) {
    Q_UNUSED(areaCount);
    Q_UNUSED(areaSize);
    return {};
  }
};

// The panel: controls that reach beyond its bounds still receive touches (the same hit
// test as the download range panel).
class ZQWrapper : public ZQDownloadOptionView {
 public:
  using ZQDownloadOptionView::ZQDownloadOptionView;
};

class ZQChooseArea : public ui::View {
 public:
  static constexpr double kPanelTop = 142;
  static constexpr double kPanelTopLarge = 152;
  static constexpr double kButtonHeight = 52;
  static constexpr double kRowStep = 51;
  static constexpr double kMaxGridHeight = 160;
  static constexpr double kSwitchHeight = 35;
  static constexpr double kSwitchGap = 16;
  // A book's chapter count comes from the server: beyond this many ranges (a million
  // chapters at 50 a range) the grid stops instead of building buttons without end.
  static constexpr qint64 kMaxAreas = 20000;

  // `dataSource` is held weakly through `owner`; `orderType` 1 counts ranges from the last
  // chapter. A size of 0 or below, or a count of 0 or below, gives no ranges.
  ZQChooseArea(const QRectF& frame, qint64 totalSection, qint64 areaSize, qint64 type,
               ZQChooseAreaDataSource* dataSource, QObject* owner, qint64 orderType, QObject* parent = nullptr);

  // Fades in (0.3 s, linear) and becomes visible.
  void show();
  // No longer visible at once; after 0.1 s fades out in 0.2 s and leaves its parent.
  void dismiss();
  bool visible() const { return m_visible; }

  // Stores the list type and retitles the switch.
  void setType(qint64 type);
  qint64 type() const { return m_type; }
  qint64 totalSection() const { return m_totalSection; }
  qint64 areaSize() const { return m_areaSize; }
  qint64 orderType() const { return m_orderType; }
  qint64 selectedIndex() const { return m_selectedIndex; }
  const QList<bool>& disableArray() const { return m_disableArray; }
  double maxHeight() const { return m_maxHeight; }

  ZQWrapper* wrapper() const { return m_wrapper; }
  ui::ScrollView* contentWrapper() const { return m_contentWrapper; }
  ui::Button* btnChangeType() const { return m_btnChangeType; }
  ui::ImageView* greenTriangle() const { return m_greenTriangle; }
  ui::Button* previousSelectedBtn() const { return m_previousSelectedBtn; }
  // The range buttons, range 1 first.
  QList<ui::Button*> areaButtons() const { return m_areaButtons; }

  // The title of range `index` (0-based): "first~last", or one number when they are equal.
  static QString areaTitle(qint64 index, qint64 areaSize, qint64 total, qint64 orderType);
  // The number of ranges: 0 for no chapters or a size of 0 or below, at most kMaxAreas.
  static qint64 areaCount(qint64 total, qint64 areaSize);

  void onAreaButtonTouchEvent(ui::Button* button);
  void onBtnChangeTypeClicked();
  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  void post(const char* name, const std::optional<QVariantMap>& userInfo = std::nullopt);

  qint64 m_totalSection = 0;
  qint64 m_areaSize = 0;
  qint64 m_type = 0;
  qint64 m_orderType = 0;
  qint64 m_selectedIndex = 1;
  bool m_visible = false;
  double m_maxHeight = 0;
  ui::WeakDelegate<ZQChooseAreaDataSource> m_dataSource;
  QList<bool> m_disableArray;
  ZQWrapper* m_wrapper = nullptr;
  ui::ScrollView* m_contentWrapper = nullptr;
  ui::Button* m_btnChangeType = nullptr;
  ui::ImageView* m_greenTriangle = nullptr;
  ui::Button* m_previousSelectedBtn = nullptr;
  QList<ui::Button*> m_areaButtons;
};

}  // namespace zq
