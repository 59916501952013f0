#pragma once
// The cell of one purchase choice: a bordered box with its centred title in `textLabel`.
#include "platform/ui/CollectionViewCell.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQRPopPayItemCell : public ui::CollectionViewCell {
  Q_OBJECT
 public:
  explicit ZQRPopPayItemCell(const QString& reuseIdentifier = QString(), QObject* parent = nullptr);
  ui::Label* textLabel() const { return m_textLabel; }
  void layoutSubviews() override;

 private:
  ui::Label* m_textLabel = nullptr;
};

}  // namespace zq
