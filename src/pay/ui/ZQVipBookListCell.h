#pragma once
// One VIP book in the VIP store and VIP list pages: cover with its serial or finished
// mark, title, announcer, play count and a two-line description over a thin bottom line
// that runs the full width on a list's last row. Only a ZQVipBook fills the row; any
// other record is kept but leaves what the row showed.
#include "widgets/ui/rows/ZQBookRowCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace ui

class ZQBaseModel;

class ZQVipBookListCell : public ZQBookRowCell {
  Q_OBJECT
 public:
  explicit ZQVipBookListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);

  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }

 private:
  void configurateLayout();
};

}  // namespace zq
