#pragma once
// The first row of a store section: its icon and name; 37 points high, never highlighted.
#include <QPointer>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQRSectionHeaderCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRSectionHeaderCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRSectionHeaderCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& = nullptr) { return 37; }

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::ImageView* iconImage() const { return m_iconImage; }

 protected:
  void layoutSubviews() override;

 private:
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::ImageView> m_iconImage;
};

}  // namespace zq
