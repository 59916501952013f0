#pragma once
// A row of a coin recharge list (the wallet's and the reader's): the pack's name, and as
// its accessory an orange outlined price button, which is the row's one action (the row
// itself does not select). The list sets the name and the button's title.
#include "platform/ui/TableViewCell.h"

#include <functional>

namespace zq {

class ZQRechargeRowCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  // `buy` runs with the price button when it is tapped.
  ZQRechargeRowCell(const QString& reuseIdentifier, double buttonWidth, std::function<void(ui::Button*)> buy,
                    QObject* parent = nullptr);

  ui::Button* priceButton() const;

  // The band over such a list, `width` wide: "请选择充值金额" on the page grey.
  static ui::View* makeListHeader(double width);
};

}  // namespace zq
