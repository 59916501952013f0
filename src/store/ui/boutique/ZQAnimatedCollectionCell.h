#pragma once
// One big card of the premium picks' picture mode: the book's cover across the top
// (square, 20 pt shorter on 3.5-inch screens), dimmed slightly and held in a scroll view
// whose offset is the cover parallax, and below it a panel with a small cover, the title,
// the author, the announcers and the description. The panel can slide down from behind
// the cover (the entrance when the screen switches to picture mode).
#include <functional>
#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Image.h"

namespace zq::ui {
class ImageView;
class Label;
class ScrollView;
class TextView;
}  // namespace zq::ui

namespace zq {

class ZQBoutiqueBook;

class ZQAnimatedCollectionCell : public ui::CollectionViewCell {
  Q_OBJECT
 public:
  ZQAnimatedCollectionCell(const QRectF& frame, const QString& reuseIdentifier = QString(), QObject* parent = nullptr);

  ui::Image cover() const { return m_coverImage; }
  // Shows the image in both covers.
  void setCover(const ui::Image& image);
  ui::ImageView* coverImageView() const { return m_coverView; }
  double imageOffSet() const { return m_imageOffSet; }
  // The parallax shift: the cover scroll view's horizontal offset, set at once.
  void setImageOffSet(double offset);
  ui::View* detailView() const { return m_detail; }
  std::shared_ptr<ZQBoutiqueBook> dataSource() const { return m_book; }
  void setDataSource(std::shared_ptr<ZQBoutiqueBook> book);
  ui::ScrollView* imageScrollView() const { return m_imageScroll; }
  ui::ImageView* smallCoverImageView() const { return m_smallCover; }
  ui::Label* bookTitleLabel() const { return m_title; }
  ui::Label* authorLabel() const { return m_author; }
  ui::Label* announcerLabel() const { return m_announcer; }
  ui::View* separatorLine() const { return m_line; }
  ui::TextView* descTextView() const { return m_desc; }

  // Font, colour and line spacing of the description.
  static ui::TextAttributes descTextViewAttributes();
  // "主播: " with as many names (split at "，", joined by " ") as fit in `width` in
  // `font`, followed by " 等" when some are left out; empty when not even the first fits.
  static QString announcerLine(const QString& raw, const QFont& font, double width);
  // The panel slides down from behind the cover in 0.125 s; `completion` runs when the
  // animation ends, finished or not.
  void executeAnimationWithCompletion(std::function<void()> completion);

 private:
  void placeDetail(bool hidden);

  double m_width = 0;
  ui::Image m_coverImage;
  ui::ImageView* m_coverView = nullptr;
  double m_imageOffSet = 0;
  ui::View* m_detail = nullptr;
  std::shared_ptr<ZQBoutiqueBook> m_book;
  ui::ScrollView* m_imageScroll = nullptr;
  ui::ImageView* m_smallCover = nullptr;
  ui::Label* m_title = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_announcer = nullptr;
  ui::View* m_line = nullptr;
  ui::TextView* m_desc = nullptr;
};

}  // namespace zq
