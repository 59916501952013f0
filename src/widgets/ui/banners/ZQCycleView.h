#pragma once
// The banner of the store pages: one picture page per banner entity in an endless
// carousel that advances by itself, page dots, and a tag naming the kind of entity
// ("书籍", "节目", "广告" ...). Taps and page changes go to the delegate, which routes;
// the banner opens nothing. With no entries it shows one placeholder page.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"
#include "widgets/ui/banners/XLCycleScrollView.h"

#include <QList>
#include <memory>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQEntity;
class ZQCycleView;

class ZQCycleViewDelegate {
 public:
  virtual ~ZQCycleViewDelegate() = default;
  virtual void didSelectView(ZQCycleView* cycleView, qint64 index) {
    Q_UNUSED(cycleView);
    Q_UNUSED(index);
  }
  virtual void cycleViewDidChangedCurrentIndex(ZQCycleView* cycleView, qint64 index) {
    Q_UNUSED(cycleView);
    Q_UNUSED(index);
  }
};

class ZQCycleView : public ui::View, public XLCycleScrollViewDatasource, public XLCycleScrollViewDelegate {
  Q_OBJECT
 public:
  using Entries = QList<std::shared_ptr<ZQEntity>>;

  explicit ZQCycleView(const QRectF& frame, QObject* parent = nullptr);

  bool showTypeTag() const { return m_showTypeTag; }
  void setShowTypeTag(bool on);
  bool isAutoScrolling() const { return m_autoScrolling; }
  const Entries& imagesInfoArray() const { return m_imagesInfoArray; }
  void setImagesInfoArray(Entries entries) { m_imagesInfoArray = std::move(entries); }
  XLCycleScrollView* scrollCycleView() const { return m_scrollCycleView; }
  ui::Button* typeTagBtn() const { return m_typeTagBtn; }
  QString photoSize() const { return m_photoSize; }
  QString defaultImg() const { return m_defaultImg; }
  void setDelegate(ZQCycleViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ZQCycleViewDelegate* delegate() const { return m_delegate.get(); }

  // Shows the entries set with setImagesInfoArray (keeping the current page when it is
  // still one of them, else the last).
  void setContents();
  // Each value is taken only when not empty.
  void setPhotoSize(const QString& size, const QString& defaultImg);
  void startScrollView();
  void stopScrollView();

  qint64 numberOfPages() override;
  ui::View* pageAtIndex(qint64 index) override;
  void didClickPage(XLCycleScrollView* csView, qint64 index) override;
  // The tag follows the slide the user sees, also while the slides move.
  void didShowPage(XLCycleScrollView* csView, qint64 index) override;

  // One button for the screen reader: the entity at the current page.
  bool isAccessibilityElement() const override { return true; }
  ui::AccessibilityTraits accessibilityTraits() const override;
  QString accessibilityLabel() const override;

 private:
  void updateTagButtonWithIndex(qint64 index);
  void showTagForEntry(qint64 entry);

  bool m_showTypeTag = false;
  bool m_autoScrolling = false;
  Entries m_imagesInfoArray;
  XLCycleScrollView* m_scrollCycleView = nullptr;
  ui::WeakDelegate<ZQCycleViewDelegate> m_delegate;
  ui::Button* m_typeTagBtn = nullptr;
  QString m_photoSize;
  QString m_defaultImg;
};

}  // namespace zq
