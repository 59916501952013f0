#pragma once
// One listen collection in the "mine" tab's list of own collections and on a personal
// centre's home tab: cover, name, one line of figures, an arrow, a bottom hairline and a
// red badge with the number of unseen updates. What the figures line says and whether the
// cover comes from the web depend on where the row is used (its origin).
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQListenCollection;

class ZQMyListenCollectionCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 77;
  static constexpr int kBadgeTag = 1001;

  explicit ZQMyListenCollectionCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                    QObject* parent = nullptr);

  // Origins: 0 personal centre, 2 "mine" tab, 3 the default collection on the "mine" tab
  // (never a web cover), 4 and 5 shorter figures lines; any other behaves like 0. A nil or
  // empty image name is "deficiency_photo". Negative counts are written back as 0.
  void setCellWithListenCollection(ZQListenCollection& collection, const QString& defaultImage, qint64 cellFrom);
  void setCellWithListenCollection(ZQListenCollection& collection);
  // The figures line of `collection` for `cellFrom` (the largest screens get one blank more
  // in each gap of origins 0, 2 and 3).
  static QString figuresText(const ZQListenCollection& collection, qint64 cellFrom);
  void hiddenIntoImage();
  void resetBottomLineWithLeftMargin(double margin);
  void resetFrames();
  // Fixed art; the argument is not read.
  void setCellData(const void* data);

  ui::ImageView* coverImage() const { return m_cover; }
  ui::Label* collectionName() const { return m_name; }
  ui::Label* infoLabel() const { return m_info; }
  ui::ImageView* updateImage() const { return m_update; }
  ui::ImageView* intoImage() const { return m_into; }
  ui::View* bottomLine() const { return m_bottomLine; }

 private:
  ui::ImageView* m_cover = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_info = nullptr;
  ui::ImageView* m_update = nullptr;
  ui::ImageView* m_into = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
