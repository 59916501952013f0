#pragma once
// The section index of a table: its titles stacked down the right edge, centred in the
// visible height. Touching or dragging over it picks the title under the finger; the
// table then jumps to that title's section. It refuses the table's own gestures, so a
// drag over it never scrolls the table.
#include "platform/ui/View.h"

#include <QStringList>
#include <functional>

namespace zq::ui {

class TableViewIndex : public View {
 public:
  static constexpr double kMinimumWidth = 15;
  static constexpr double kMaximumEntryHeight = 15;
  static constexpr double kFontSize = 11;

  explicit TableViewIndex(QObject* parent = nullptr);

  QStringList titles() const { return m_titles; }
  void setTitles(const QStringList& titles);
  QColor textColor() const { return m_textColor; }
  void setTextColor(const QColor& color);
  QColor indexBackgroundColor() const { return m_background; }
  void setIndexBackgroundColor(const QColor& color);
  QColor trackingBackgroundColor() const { return m_tracking; }
  void setTrackingBackgroundColor(const QColor& color);
  bool isTracking() const { return m_isTracking; }

  // The width its titles need.
  double preferredWidth() const;
  // Where title `index` is drawn, in bounds coordinates.
  QRectF rectForEntry(int index) const;
  // The title under a y of the bounds (the nearest one above or below the titles), or -1
  // when there are none.
  int entryAtY(double y) const;

  // Called with the title's index each time the finger reaches another title.
  std::function<void(int index)> onSelect;

  void drawRect(QPainter& painter, const QRectF& rect) override;
  bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) override;
  void touchesBegan(const TouchSet& touches, TouchEvent* event) override;
  void touchesMoved(const TouchSet& touches, TouchEvent* event) override;
  void touchesEnded(const TouchSet& touches, TouchEvent* event) override;
  void touchesCancelled(const TouchSet& touches, TouchEvent* event) override;

 private:
  double entryHeight() const;
  void track(const TouchSet& touches);
  void endTracking();
  QStringList m_titles;
  QColor m_textColor{0, 122, 255};
  QColor m_background = Qt::transparent;
  QColor m_tracking{0, 0, 0, 20};
  bool m_isTracking = false;
  int m_last = -1;
};

}  // namespace zq::ui
