#pragma once
// One row of filter options: a select button per title, wrapped onto as many lines as the
// width allows (12 in from the left, 10 from the top and bottom, 10 between buttons and 8
// between lines, every button 24 high), exactly one selected. A tap selects the tapped
// button; the position is observable.
#include <QList>
#include <QSizeF>
#include <QStringList>

#include "platform/foundation/Observable.h"
#include "platform/ui/View.h"

namespace zq {

class ZQRSelectButton;

class ZQRFilterSelectView : public ui::View {
 public:
  ZQRFilterSelectView(const QStringList& titles, const QSizeF& maxSize, QObject* parent = nullptr);
  static ZQRFilterSelectView* initWithTitles(const QStringList& titles, const QSizeF& maxSize) {
    return new ZQRFilterSelectView(titles, maxSize);
  }

  const QStringList& titles() const { return m_titles; }
  const QSizeF& maxSize() const { return m_maxSize; }
  const QList<ZQRSelectButton*>& buttons() const { return m_buttons; }

  qint64 selectIndex() const { return m_selectIndex.get(); }
  Observable<qint64>& selectIndexObservable() { return m_selectIndex; }
  // Deselects the current button, selects the one at `index` (when there is one), then
  // takes the position.
  void setSelectIndex(qint64 index);
  bool isDefaultSelectFirst() const { return m_defaultSelectFirst; }
  // The first button takes the flag as its selected state; the position stays.
  void setDefaultSelectFirst(bool on);

  // The height the buttons' lines need (the bottom of the last one plus 10).
  double rowHeight() const { return m_rowHeight; }

 private:
  void layoutButtons();

  QStringList m_titles;
  QSizeF m_maxSize;
  QList<ZQRSelectButton*> m_buttons;
  Observable<qint64> m_selectIndex{0};
  bool m_defaultSelectFirst = true;
  double m_rowHeight = 0;
};

}  // namespace zq
