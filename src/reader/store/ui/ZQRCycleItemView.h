#pragma once
// One page of the store home's banner: the book's cover on a book-shaped backdrop at the
// right and, at the left in white, its title (at most two lines), a one-line description,
// a hairline and "<first author>/著". The text block is centred on the cover; its height
// follows from the title and author lines. The page keeps no copy of the book.
#include <QPointer>
#include <QVariant>

#include "platform/ui/View.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQRCycleItemView : public ui::View {
  Q_OBJECT
 public:
  static constexpr double kBackdropWidth = 90, kBackdropHeight = 125, kBackdropRight = 15, kBackdropBottom = 23;
  static constexpr double kCoverRimRight = 5.5, kCoverRimBottom = 8.5;
  static constexpr double kTextLeft = 15, kTextToCover = 20;

  explicit ZQRCycleItemView(const QRectF& frame = QRectF(), QObject* parent = nullptr);
  // The page as a designer file would give it: the same page built in code.
  static ZQRCycleItemView* cycleItemViewFormNib();

  // A ZQRRecommendBook (shared) fills the page; anything else leaves it as it is.
  void bindWithDataSource(const QVariant& dataSource);
  // The author line for an author text: the part before the first "，" followed by "/著";
  // empty for no author.
  static QString authorLine(const QString& author);

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::View* middleLine() const { return m_middleLine; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::ImageView* coverBackImage() const { return m_coverBackImage; }
  ui::View* containerView() const { return m_containerView; }

 protected:
  void layoutSubviews() override;

 private:
  QPointer<ui::Label> m_titleLabel;
  QPointer<ui::Label> m_descLabel;
  QPointer<ui::View> m_middleLine;
  QPointer<ui::Label> m_authorLabel;
  QPointer<ui::ImageView> m_coverImage;
  QPointer<ui::ImageView> m_coverBackImage;
  QPointer<ui::View> m_containerView;
};

}  // namespace zq
