#pragma once
// Three books side by side, each a cover with its title and author under it. The cover
// under the finger darkens while touched; the touched column's book is reported when the
// touch ends. Covers scale with the screen (s = width / 320); on a tablet the three
// columns spread over the row's width.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBook;

// A receiver that does not override the call ignores taps.
class ZQRecommendTableViewCellDelegate {
 public:
  virtual ~ZQRecommendTableViewCellDelegate() = default;
  // `index`: 0 left, 1 middle, 2 right; `bookInfo` none for a column without a book.
  virtual void onTouchEventHappenWitchCellIndex(qint64 index, const std::shared_ptr<ZQBook>& bookInfo) {
    Q_UNUSED(index);
    Q_UNUSED(bookInfo);
  }
};

class ZQRecommendTableViewCell : public ui::TableViewCell {
 public:
  explicit ZQRecommendTableViewCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                    QObject* parent = nullptr);

  // 48 + 112 s: where the content ends.
  static double rowHeight();

  std::shared_ptr<ZQBook> dataForLeftCover;
  std::shared_ptr<ZQBook> dataForMidCover;
  std::shared_ptr<ZQBook> dataForRightCover;
  ZQRecommendTableViewCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQRecommendTableViewCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }
  qint64 touchCoverIndex() const { return m_touchCoverIndex; }
  double touchBeganTime = 0;

  ui::ImageView* cover(int column) const { return m_covers[column]; }
  ui::Label* bookTitle(int column) const { return m_titles[column]; }
  ui::Label* authorName(int column) const { return m_authors[column]; }
  ui::ImageView* bookCoverHightLight() const { return m_highlight; }

  void setFrame(const QRectF& frame) override;
  void layoutSubviews() override;
  void setImage(ui::ImageView* view, const ZQBook& book);
  // True when the text holds a character of one UTF-8 byte (U+0000 to U+007F).
  static bool isHasLetters(const QString& text);
  void showNormalState();

  void touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesEnded(const ui::TouchSet& touches, ui::TouchEvent* event) override;
  void touchesCancelled(const ui::TouchSet& touches, ui::TouchEvent* event) override;

 private:
  std::shared_ptr<ZQBook> bookOfColumn(qint64 index) const;

  ui::WeakDelegate<ZQRecommendTableViewCellDelegate> m_delegate;
  ui::ImageView* m_covers[3] = {};
  ui::Label* m_titles[3] = {};
  ui::Label* m_authors[3] = {};
  ui::ImageView* m_highlight = nullptr;
  qint64 m_touchCoverIndex = 0;
};

}  // namespace zq
