/*
 * Builds its rows and lines once in the constructor and sizes itself to fit them. Each row reports
 * its own change, and the view answers by reading the positions of all rows afresh, so no second
 * copy of the state has to be kept up to date.
 */
#include "reader/store/ui/ZQRMutableFilterSelectView.h"

#include <QPointer>

#include "app/ZQTools.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/store/ui/ZQRFilterSelectView.h"

namespace zq {

namespace {
constexpr double kZQRFilterLineInset = 15;
}

ZQRMutableFilterSelectView::ZQRMutableFilterSelectView(const QList<QStringList>& titles, const QSizeF& maxSize,
                                                       QObject* parent)
    : ui::View(QRectF(), parent), m_titles(titles), m_maxSize(maxSize) {
  QPointer<ZQRMutableFilterSelectView> self(this);
  const double pixel = ZQTools::lineWidthBaseDevice();
  const double width = maxSize.width();
  double top = 0;
  for (qsizetype i = 0; i < titles.size(); ++i) {
    auto* row = new ZQRFilterSelectView(titles.at(i), maxSize);
    row->setFrame(QRectF(0, top, width, row->rowHeight()));
    addSubview(row);
    m_selectViews.append(row);
    // Only real changes: the value current at the start runs nothing.
    row->selectIndexObservable().observe(this, [self](const qint64&, const qint64&) {
      // The command is read at each change, so it may be set or replaced after construction;
      // without one, changes are silent.
      if (self && self->m_didChangeFilterCommand) self->m_didChangeFilterCommand->execute(self->currentIndexs());
    });
    const bool last = i == titles.size() - 1;
    const double left = last ? 0 : kZQRFilterLineInset;
    auto* line = new ui::View(QRectF(left, row->frame().bottom(), width - left, pixel));
    line->setBackgroundColor(zqrColorE5E4EA());
    addSubview(line);
    m_lines.append(line);
    // The next row starts below the line, not below the row. Two rows 40 high with a 0.5 line
    // start at 0 and 40.5 and make the view 81 high; no titles give height 0.
    top = line->frame().bottom();
  }
  setFrame(QRectF(0, 0, width, top));
}

QVariantList ZQRMutableFilterSelectView::currentIndexs() const {
  QVariantList out;
  for (const ZQRFilterSelectView* row : m_selectViews) out.append(row->selectIndex());
  return out;
}

void ZQRMutableFilterSelectView::setSelectIndexs(const QVariantList& indexs) {
  // The list is kept as passed, even when it is longer than the stack. Later taps do not alter it,
  // so currentIndexs() is the one to read for the live positions.
  m_selectIndexs = indexs;
  for (qsizetype i = 0; i < indexs.size() && i < m_selectViews.size(); ++i)
    m_selectViews.at(i)->setSelectIndex(indexs.at(i).toLongLong());
}

}  // namespace zq
