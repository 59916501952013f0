#pragma once
// The big-cover row of the premium picks' list: a 98 × 131 cover, the name, the author,
// a three-line description, and under the cover the broadcast icon, as many announcer
// names as fit followed by " 播 " (all shown) or " 等播 " (some left out), and the type
// badge at the right edge; a grey band closes the row. Its height is 185 + the icon's.
#include <memory>

#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
class RichLabel;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQBoutiqueBook;

class ZQBigCoverTableViewCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQBigCoverTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                   QObject* parent = nullptr);

  ui::ImageView* coverImageView() const { return m_cover; }
  ui::RichLabel* nameLabel() const { return m_name; }
  ui::Label* authorLabel() const { return m_author; }
  ui::Label* contentLabel() const { return m_content; }
  ui::ImageView* announcerIconView() const { return m_icon; }
  ui::Label* announcerLabel() const { return m_announcer; }
  ui::Label* typeLabel() const { return m_type; }
  ui::Label* playCharacterLabel() const { return m_play; }
  ui::View* separateLine() const { return m_line; }

  std::shared_ptr<ZQBoutiqueBook> dataSource() const { return m_book; }
  void setDataSource(std::shared_ptr<ZQBoutiqueBook> book);

  // Trimmed at both ends; line feeds, tabs and ASCII spaces inside removed.
  static QString processedContentStrWithRawStr(const QString& raw);
  // The names that fit beside the icon, joined by "，"; sets the tag's text on the way.
  QString processedAnnouncerStrWithRawStr(const QString& raw);
  // false: the tag sits against the badge; true: right after the names.
  void setPlayCharacterLabelLeft(bool left);

  void layoutSubviews() override;
  void setHighlighted(bool highlighted, bool animated = false) override;
  void setSelected(bool selected, bool animated = false) override;

 private:
  void setPlayText(const QString& text);
  void paintContent(bool on, bool animated);

  ui::ImageView* m_cover = nullptr;
  ui::RichLabel* m_name = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_content = nullptr;
  ui::View* m_line = nullptr;
  ui::ImageView* m_icon = nullptr;
  ui::Label* m_announcer = nullptr;
  ui::Label* m_type = nullptr;
  ui::Label* m_play = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_announcerMaxWidth;
  int m_playMode = -1;  // which placement the tag's constraints hold (0 badge, 1 names)
  std::shared_ptr<ZQBoutiqueBook> m_book;
};

}  // namespace zq
