#pragma once
// The header of a book's information page: cover (a tap runs coverTapBlock), the title
// with an inline "VIP" or "精品" mark, the rating as five stars, and six information
// lines in two columns (category, author, announcer; status, chapters, plays).
#include "platform/ui/AttributedString.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQBookDetail;
class ZQStarsView;

class ZQBookInfoView : public ui::View {
 public:
  enum MarkKind { MarkBoutique = 0, MarkVIP = 1, MarkNone = 2 };

  explicit ZQBookInfoView(const QRectF& frame, QObject* parent = nullptr);

  // Keeps the detail and fills the header; a detail without a name changes nothing.
  void setBookDetail(const std::shared_ptr<ZQBookDetail>& detail);
  const std::shared_ptr<ZQBookDetail>& bookDetail() const { return m_bookDetail; }
  void setCoverTapBlock(std::function<void()> block) { m_coverTapBlock = std::move(block); }

  // The title's text, a space and the mark of `kind`, in the title font with line spacing 7.5.
  ui::AttributedString titleAttributeStringWithBoutiqueIcon(int kind) const;
  // The title's measured height (cut to an integer) + 110, at least 130.
  double bookInfoViewHeight() const;

  ui::ImageView* bookCover() const { return m_bookCover; }
  ui::ImageView* bookCoverMask() const { return m_bookCoverMask; }
  ui::Label* bookName() const { return m_bookName; }
  ZQStarsView* stars() const { return m_stars; }
  ui::Label* bookCategory() const { return m_bookCategory; }
  ui::Label* bookAuthor() const { return m_bookAuthor; }
  ui::Label* bookBroadcaster() const { return m_bookBroadcaster; }
  ui::Label* bookStatus() const { return m_bookStatus; }
  ui::Label* bookSections() const { return m_bookSections; }
  ui::Label* bookPopular() const { return m_bookPopular; }

  void layoutSubviews() override;

 private:
  void updateData(const ZQBookDetail& detail);
  double titleWidth() const;
  double measuredTitleHeight() const;

  std::shared_ptr<ZQBookDetail> m_bookDetail;
  std::function<void()> m_coverTapBlock;
  double m_titleHeight = 30;
  ui::ImageView* m_bookCover = nullptr;
  ui::ImageView* m_bookCoverMask = nullptr;
  ui::Label* m_bookName = nullptr;
  ZQStarsView* m_stars = nullptr;
  ui::Label* m_bookCategory = nullptr;
  ui::Label* m_bookAuthor = nullptr;
  ui::Label* m_bookBroadcaster = nullptr;
  ui::Label* m_bookStatus = nullptr;
  ui::Label* m_bookSections = nullptr;
  ui::Label* m_bookPopular = nullptr;
};

}  // namespace zq
