#pragma once
// The base row for one book or other catalogue entity: a cover on the left, a one-line
// title beside it, a corner mark over the cover (set by subclasses) and a one-pixel
// separator along the bottom whose left inset each list sets per row (0 for a section's
// last row, the screen width to push the line out of sight).
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class RichLabel;
}  // namespace zq::ui

namespace zq {

class ZQBook;

class ZQBookCommonCell : public ui::TableViewCell {
 public:
  static constexpr double kDefaultLineLeftMargin = 10;

  explicit ZQBookCommonCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                            QObject* parent = nullptr);
  ~ZQBookCommonCell() override;

  // Stores the book and shows its name (empty for no book or no name).
  virtual void setupCellDataWithBook(const std::shared_ptr<ZQBook>& book);

  const std::shared_ptr<ZQBook>& book() const { return m_book; }
  void setBook(const std::shared_ptr<ZQBook>& book) { m_book = book; }

  ui::ImageView* bookCover() const { return m_bookCover; }
  ui::RichLabel* cellTitle() const { return m_cellTitle; }
  ui::ImageView* stateImageView() const { return m_stateImageView; }
  // Made at construction but not on the row; an owner that wants it adds it.
  ui::View* topLine() const { return m_topLine; }
  ui::View* buttomLine() const { return m_buttomLine; }

  double buttomLineLeftMargin() const { return m_buttomLineLeftMargin; }
  // The line moves at the next layout pass.
  void setButtomLineLeftMargin(double margin);
  // The line moves now: left edge at the inset, width screen width − inset.
  void resetBottomLineLeftMargin(double margin);
  double topLineLeftMargin() const { return m_topLineLeftMargin; }
  // Stored only: the top line keeps the place it was given at construction.
  void setTopLineLeftMargin(double margin) { m_topLineLeftMargin = margin; }

  void layoutSubviews() override;

  static QColor lineColor();

 private:
  std::shared_ptr<ZQBook> m_book;
  ui::ImageView* m_bookCover = nullptr;
  ui::RichLabel* m_cellTitle = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_buttomLine = nullptr;
  double m_buttomLineLeftMargin = kDefaultLineLeftMargin;
  double m_topLineLeftMargin = kDefaultLineLeftMargin;
  ui::ImageView* m_stateImageView = nullptr;
};

}  // namespace zq
