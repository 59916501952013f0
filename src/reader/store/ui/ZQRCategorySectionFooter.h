#pragma once
#include "platform/ui/TableViewHeaderFooterView.h"

namespace zq {

// The 10-point gap under a section of the category page: nothing but the table's grey.
class ZQRCategorySectionFooter : public ui::TableViewHeaderFooterView {
  Q_OBJECT
 public:
  explicit ZQRCategorySectionFooter(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr)
      : ui::TableViewHeaderFooterView(reuseIdentifier, parent) {}
  static QString cellIdentifier() { return QStringLiteral("ZQRCategorySectionFooter"); }
  static QString nibFileName() { return cellIdentifier(); }
};

}  // namespace zq
