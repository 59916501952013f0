#pragma once
// The last row of a store section: its "more" text over a hairline one device pixel high;
// 50 points high, never highlighted.
#include <QPointer>
#include <memory>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq {

namespace ui {
class Label;
class LayoutConstraint;
}  // namespace ui

class ZQRSectionFooterCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRSectionFooterCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRSectionFooterCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& = nullptr) { return 50; }

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineHeight() const { return m_bottomLineHeight; }

 private:
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::View> m_bottomLine;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineHeight;
};

}  // namespace zq
