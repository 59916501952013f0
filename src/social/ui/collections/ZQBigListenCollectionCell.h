#pragma once
// A listen collection in a list, 85 points high: cover, name, "创建: " and the creator, the
// number of books and of collectors, and a bottom hairline that starts under the texts or
// spans the row.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQListenCollection;

class ZQBigListenCollectionCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kTextLeft = 83;
  explicit ZQBigListenCollectionCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                     QObject* parent = nullptr);
  static double cellHeight() { return 85; }

  void setListenCollection(const std::shared_ptr<ZQListenCollection>& collection);
  const std::shared_ptr<ZQListenCollection>& listenCollection() const { return m_collection; }
  // Both flags stay with the row across reuse until a list sets them again.
  void setBottomLineHidden(bool hidden);
  bool bottomLineHidden() const { return m_bottomLineHidden; }
  void setFullLongBottomLine(bool full);
  bool fullLongBottomLine() const { return m_fullLongBottomLine; }
  // The bottom line's left inset: 0 for a full line, else 83.
  double bottomLineLeftConstraint() const { return m_bottomLineLeft; }

  ui::ImageView* coverImage() const { return m_cover; }
  ui::Label* collectionName() const { return m_name; }
  ui::Label* authorLabel() const { return m_author; }
  ui::Label* bookCountLabel() const { return m_bookCount; }
  ui::Label* collectCountLabel() const { return m_collectCount; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQListenCollection> m_collection;
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_bookCount = nullptr;
  ui::Label* m_collectCount = nullptr;
  ui::View* m_bottomLine = nullptr;
  bool m_bottomLineHidden = false;
  bool m_fullLongBottomLine = false;
  double m_bottomLineLeft = kTextLeft;
};

}  // namespace zq
