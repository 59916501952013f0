#pragma once
// A table row that shows one book through a ZQBookRow (cover with its state mark, title,
// two details, a description, the bottom line): it keeps the record it was given, lays
// the row out at its size and runs the bottom line across the whole row or under the
// text. Each list's row picks the row's options and fills it from its own record.
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/rows/ZQBookRow.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBaseModel;

class ZQBookRowCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static double cellHeight() { return 118; }

  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  // True: the bottom line starts at the left edge; false: under the description.
  void setShowWholeBottomLine(bool show);

  ui::ImageView* coverImage() const { return m_row.cover(); }
  ui::ImageView* stateImage() const { return m_row.stateMark(); }
  ui::Label* descLabel() const { return m_row.desc(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }

  void layoutSubviews() override;

 protected:
  ZQBookRowCell(Style style, const QString& reuseIdentifier, QObject* parent);
  // Builds the row in the content view; once, from the subclass's constructor.
  void buildRow(const ZQBookRow::Options& options);

  std::shared_ptr<ZQBaseModel> m_dataSource;
  ZQBookRow m_row;

 private:
  bool m_showWholeBottomLine = false;
};

}  // namespace zq
