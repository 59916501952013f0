#pragma once
// A reader row with one line for a book's comment count. The detail tab registers it for
// reuse; its comment section draws its own write bar.
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq::ui {
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRBookWriteCommentCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRBookWriteCommentCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                   QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookWriteCommentCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  ui::Label* commentCountLabel() const { return m_commentCountLabel; }

 private:
  ui::Label* m_commentCountLabel = nullptr;
};

}  // namespace zq
