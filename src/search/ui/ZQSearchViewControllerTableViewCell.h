#pragma once
// A row of keyword buttons in up to two lines, each tap reported to the delegate with
// the keyword. The caller lays out a run of keywords starting at an index and learns how
// many were placed, so the next row can start where this one stopped.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QJsonArray>

namespace zq {

class ZQSearchViewControllerTableViewCellDelegate {
 public:
  virtual ~ZQSearchViewControllerTableViewCellDelegate() = default;
  virtual void onKeyWordClicked(const QString& keyword) = 0;
};

class ZQSearchViewControllerTableViewCell : public ui::TableViewCell {
 public:
  // Type 0: 14-point buttons (20 on a pad), 1: 15 (20), 2: 13 (18).
  ZQSearchViewControllerTableViewCell(Style style, const QString& reuseIdentifier, qint64 type = 0,
                                      QObject* parent = nullptr);

  qint64 cellType() const { return m_cellType; }
  void setDelegate(ZQSearchViewControllerTableViewCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  // Lays out the keywords ("keywordName" of each object) from `location` on; returns how
  // many buttons were placed.
  int setKeywords(const QJsonArray& keywords, int location);
  // Shows the top line; hiding is not asked of this row.
  void showTopLine(bool show);

  ui::View* leftLine() const { return m_leftLine; }
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::View* rightLine() const { return m_rightLine; }

  void layoutSubviews() override;

 private:
  void onButtonTouchUpInSide(const QString& title);
  double fontSize() const;

  qint64 m_cellType = 0;
  ui::WeakDelegate<ZQSearchViewControllerTableViewCellDelegate> m_delegate;
  ui::View* m_leftLine = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_rightLine = nullptr;
};

}  // namespace zq
