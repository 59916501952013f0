#pragma once
// The row of one author: the round avatar with the level tag at its bottom right, the
// name and the description; a hairline at the bottom from the name's left edge, or across
// the whole row for the list's last author.
#include <QPointer>
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui
class ZQRAuthor;
class ZQRTagView;

class ZQRAuthorCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQRAuthorCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                         QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRAuthorCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static constexpr double kHeight = 74;

  // Only an author is shown; anything else changes nothing on screen.
  void setDataSource(std::shared_ptr<const ZQRAuthor> author);
  const std::shared_ptr<const ZQRAuthor>& dataSource() const { return m_dataSource; }
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  void setShowWholeBottomLine(bool whole);

  ui::Label* title() const { return m_title; }
  ui::Label* desc() const { return m_desc; }
  ui::ImageView* cover() const { return m_cover; }
  ZQRTagView* tagView() const { return m_tagView; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineLeftConstraint() const { return m_bottomLineLeftConstraint; }

 private:
  void awakeFromNib();

  bool m_showWholeBottomLine = false;
  std::shared_ptr<const ZQRAuthor> m_dataSource;
  QPointer<ui::Label> m_title;
  QPointer<ui::Label> m_desc;
  QPointer<ui::ImageView> m_cover;
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineLeftConstraint;
  ZQRTagView* m_tagView = nullptr;
};

}  // namespace zq
