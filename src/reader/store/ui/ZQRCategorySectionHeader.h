#pragma once
// The header of a section of the store's category page: the section's title in dark grey
// on the white content view. The page makes it 30 points high when it has
// several section titles, 0.1 otherwise.
#include <QPointer>

#include "platform/ui/TableViewHeaderFooterView.h"

namespace zq {

class ZQRCategorySectionHeader : public ui::TableViewHeaderFooterView {
  Q_OBJECT
 public:
  explicit ZQRCategorySectionHeader(const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRCategorySectionHeader"); }
  static QString nibFileName() { return cellIdentifier(); }

  ui::Label* title() const { return m_title; }
  // The content view covers the header's own rectangle, and the title sits inside it.
  void layoutSubviews() override;

 private:
  void awakeFromNib();
  QPointer<ui::Label> m_title;
};

}  // namespace zq
