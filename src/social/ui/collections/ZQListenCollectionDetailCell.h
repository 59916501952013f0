#pragma once
// One book or programme of a collection page, 85 points high, in a normal and an editing
// layout: cover, type icon, title with an update mark or a "VIP"/"精品" tag, play count,
// announcer or uploader, description, selection circle and bottom hairline. The screen
// fills it, then runs one of the two layout passes; nothing else moves its views.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQCollection;
class ZQRTagView;

class ZQListenCollectionDetailCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 85;
  explicit ZQListenCollectionDetailCell(Style style = Style::Default,
                                        const QString& reuseIdentifier = QStringLiteral("ZQListenCollectionDetailCell"),
                                        QObject* parent = nullptr);

  void setCellDataWithCollection(const std::shared_ptr<ZQCollection>& collection);
  void retSetFramesForNormal();
  void retSetFramesForEditing();
  void setSelectedState(bool selected);
  void resetBottomLineWithLeftMargin(double margin);
  void hideUpdateImage();
  // Loads `cover` (a null address counts as empty); the id and type are not used.
  void setCoverWithId(qint64 entityId, qint64 entityType, const QString& cover);
  // The description as shown: every U+0020 and U+3000 removed.
  static QString strippedDescription(const QString& text);

  // The row's look does not follow the table's selection.
  void setSelected(bool selected, bool animated = false) override;
  void layoutSubviews() override;

  const std::shared_ptr<ZQCollection>& collection() const { return m_collection; }
  ui::ImageView* coverImage() const { return m_cover; }
  ui::ImageView* typeImage() const { return m_type; }
  ui::Label* titleLabel() const { return m_title; }
  ui::Label* announcerLabel() const { return m_announcer; }
  ui::Label* hotLabel() const { return m_hot; }
  ui::Label* sectionsLabel() const { return m_sections; }
  ui::ImageView* editImage() const { return m_edit; }
  ui::ImageView* updateImage() const { return m_update; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ZQRTagView* boutiqueTagView() const { return m_tag; }

 private:
  void layoutCommon(double coverX);
  double titleWidth() const;

  std::shared_ptr<ZQCollection> m_collection;
  ui::ImageView* m_cover = nullptr;
  ui::ImageView* m_type = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_announcer = nullptr;
  ui::Label* m_hot = nullptr;
  ui::Label* m_sections = nullptr;
  ui::ImageView* m_edit = nullptr;
  ui::ImageView* m_update = nullptr;
  ui::View* m_bottomLine = nullptr;
  ZQRTagView* m_tag = nullptr;
};

}  // namespace zq
