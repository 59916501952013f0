#pragma once
// Dots for pages. A tap on the left or right half moves one page and sends
// value-changed; with a deferred update the dots wait for updateCurrentPageDisplay.
// The current page is observable; drawDot can be overridden to restyle the dots.
#include "platform/foundation/Observable.h"
#include "platform/ui/Control.h"

namespace zq::ui {

class PageControl : public Control {
 public:
  explicit PageControl(QObject* parent = nullptr);
  int numberOfPages() const { return m_pages; }
  void setNumberOfPages(int pages);
  int currentPage() const { return m_current.get(); }
  void setCurrentPage(int page);
  Observable<int>& currentPageObservable() { return m_current; }
  bool hidesForSinglePage() const { return m_hidesForSingle; }
  void setHidesForSinglePage(bool on);
  bool defersCurrentPageDisplay() const { return m_defers; }
  void setDefersCurrentPageDisplay(bool on) { m_defers = on; }
  void updateCurrentPageDisplay();
  QColor pageIndicatorTintColor() const { return m_dot; }
  void setPageIndicatorTintColor(const QColor& c);
  QColor currentPageIndicatorTintColor() const { return m_currentDot; }
  void setCurrentPageIndicatorTintColor(const QColor& c);
  // Size for `pages` dots (7-pt dots, 9 pt apart, 37 high).
  static QSizeF sizeForNumberOfPages(int pages);
  // The dot rect of `index` in the bounds.
  QRectF dotRect(int index) const;
  // The page the dots show (differs from currentPage while an update is deferred).
  int displayedPage() const { return m_displayed; }

  QSizeF sizeThatFits(const QSizeF& size) const override { Q_UNUSED(size); return sizeForNumberOfPages(m_pages); }
  void drawRect(QPainter& painter, const QRectF& rect) override;
  void endTracking(Touch* touch, TouchEvent* event) override;
  QString accessibilityValue() const override;

 protected:
  virtual void drawDot(QPainter& painter, const QRectF& rect, int index, bool current);

 private:
  int m_pages = 0;
  Observable<int> m_current{0};
  int m_displayed = 0;
  bool m_hidesForSingle = false;
  bool m_defers = false;
  QColor m_dot{255, 255, 255, 90};
  QColor m_currentDot = Qt::white;
};

}  // namespace zq::ui
