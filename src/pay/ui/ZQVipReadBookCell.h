#pragma once
// One e-book of the members' free-read list: cover with its serial state, title with the
// book's first tag after it, a category and author line, a description, and the reader
// count. Only a ZQRRecommendBook fills the row; anything else leaves what it showed.
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/rows/ZQBookRow.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace ui

class ZQBaseModel;
class ZQRTagView;

class ZQVipReadBookCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQVipReadBookCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  static double cellHeight() { return 132; }

  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);
  // 1 or 3 "serialize", 2 "finish", anything else hides the mark.
  void setStateImageViewWithState(qint64 state);
  // NO keeps only the author part of a "category | author" line.
  void categoryLabelShowOrNot(bool show);
  // The bottom line starts at the row's left edge (YES) or under the title (NO).
  void showWholeBottomLine(bool whole);

  ui::ImageView* bookCover() const { return m_row.cover(); }
  ui::RichLabel* title() const { return m_row.richTitle(); }
  ui::Label* category() const { return m_row.firstDetail(); }
  ui::Label* desc() const { return m_row.desc(); }
  ui::Label* readersLabel() const { return m_readersLabel; }
  ui::ImageView* state() const { return m_row.stateMark(); }
  ZQRTagView* tagView() const { return m_row.tag(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }
  bool isWholeBottomLine() const { return m_row.wholeBottomLine(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  ZQBookRow m_row;
  ui::Label* m_readersLabel = nullptr;
};

}  // namespace zq
