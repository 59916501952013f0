#pragma once
// One e-book in search results: cover with its serial or finished mark, title, category,
// author and a two-line description over a thin bottom line. 118 points high.
#include "widgets/ui/rows/ZQBookRowCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBaseModel;

class ZQReadBookCell : public ZQBookRowCell {
  Q_OBJECT
 public:
  explicit ZQReadBookCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                          QObject* parent = nullptr);

  // Fills the row from a ZQReadBook; any other record is kept but changes nothing shown.
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);

  ui::Label* titleLabel() const { return m_row.title(); }
  ui::Label* categoryLabel() const { return m_row.firstDetail(); }
  ui::Label* authorLabel() const { return m_row.secondDetail(); }
};

}  // namespace zq
