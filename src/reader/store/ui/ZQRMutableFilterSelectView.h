#pragma once
// Rows of filter options stacked with a hairline under each (15 in from the left, the last
// one full width). Every change of a row's position runs `didChangeFilterCommand` with the
// positions of all rows, in row order.
#include <QList>
#include <QSizeF>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "platform/ui/View.h"
#include "reader/framework/base/ZQRCommand.h"

namespace zq {

class ZQRFilterSelectView;

class ZQRMutableFilterSelectView : public ui::View {
 public:
  ZQRMutableFilterSelectView(const QList<QStringList>& titles, const QSizeF& maxSize, QObject* parent = nullptr);

  const QList<QStringList>& titles() const { return m_titles; }
  const QSizeF& maxSize() const { return m_maxSize; }
  const QList<ZQRFilterSelectView*>& selectViews() const { return m_selectViews; }
  const QList<ui::View*>& separatorLines() const { return m_lines; }

  const QVariantList& selectIndexs() const { return m_selectIndexs; }
  // Sets the rows both the list and the stack have, in order; each row that moves runs the
  // command at once, so later rows still read their old positions then.
  void setSelectIndexs(const QVariantList& indexs);
  QVariantList currentIndexs() const;

  const std::shared_ptr<ZQRCommand>& didChangeFilterCommand() const { return m_didChangeFilterCommand; }
  void setDidChangeFilterCommand(std::shared_ptr<ZQRCommand> command) { m_didChangeFilterCommand = std::move(command); }

 private:
  QList<QStringList> m_titles;
  QSizeF m_maxSize;
  QList<ZQRFilterSelectView*> m_selectViews;
  QList<ui::View*> m_lines;
  QVariantList m_selectIndexs;
  std::shared_ptr<ZQRCommand> m_didChangeFilterCommand;
};

}  // namespace zq
