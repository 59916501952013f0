#pragma once
// The purchase-activity row of a book's information page: icon, activity title, a short
// tip and an arrow. Without data its content is hidden.
#include "platform/ui/TableViewCell.h"

#include <QJsonObject>
#include <optional>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQAttachmentBookPurchaseCell : public ui::TableViewCell {
 public:
  explicit ZQAttachmentBookPurchaseCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                        QObject* parent = nullptr);
  // No item hides the content view; an item fills icon, title and tip (it does not show a
  // hidden content view: the page does that).
  void setCellData(const std::optional<QJsonObject>& data);

  ui::ImageView* purchaseImgV() const { return m_purchaseImgV; }
  ui::Label* titleL() const { return m_titleL; }
  ui::Label* enterTypeL() const { return m_enterTypeL; }

 private:
  ui::ImageView* m_purchaseImgV = nullptr;
  ui::Label* m_titleL = nullptr;
  ui::Label* m_enterTypeL = nullptr;
};

}  // namespace zq
