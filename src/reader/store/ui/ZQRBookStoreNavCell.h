#pragma once
// The store home's row of five entry buttons (tags 101–105: categories, rankings, boys,
// girls, limited free). A tap runs `clickButtonCommand` with the button's tag; the row
// knows nothing of the pages behind them. 92 points high, never highlighted.
#include <memory>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq {

namespace ui {
class Button;
}
class ZQRCommand;

class ZQRBookStoreNavCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRBookStoreNavCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                               QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookStoreNavCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& = nullptr) { return 92; }

  const std::shared_ptr<ZQRCommand>& clickButtonCommand() const { return m_clickButtonCommand; }
  void setClickButtonCommand(std::shared_ptr<ZQRCommand> command) { m_clickButtonCommand = std::move(command); }
  void clickButton(ui::Button* button);

 protected:
  void layoutSubviews() override;

 private:
  void awakeFromNib();
  std::shared_ptr<ZQRCommand> m_clickButtonCommand;
};

}  // namespace zq
