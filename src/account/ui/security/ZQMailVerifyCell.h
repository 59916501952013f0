#pragma once
// A two-line row of the account security list: a title, a grey description under it and
// a right arrow. Its content state says what the title reports about the security e-mail.
#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQMailVerifyCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  ZQMailVerifyCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr);

  ui::Label* titleLable() const { return m_title; }
  ui::Label* descriptionLabel() const { return m_description; }
  ui::ImageView* intoImage() const { return m_into; }

  // 0: no security e-mail; 1: verified (no arrow); any other value: not yet verified.
  void setContentWithState(qint64 state);

  void layoutSubviews() override;

 private:
  ui::Label* m_title = nullptr;
  ui::Label* m_description = nullptr;
  ui::ImageView* m_into = nullptr;
};

}  // namespace zq
