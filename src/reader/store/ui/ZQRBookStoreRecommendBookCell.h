#pragma once
// The store home's recommended-book row: the cover at the left; the title with the first
// promotion tag behind it, the description, and on the bottom line the first author at
// the left with up to three bordered labels (categories and the readers count) packed at
// the right; a hairline along the bottom.
#include <QPointer>
#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"
#include "reader/framework/ui/views/ZQRPaddingLabel.h"
#include "widgets/ui/rows/ZQRTagView.h"
#include "reader/store/ui/ZQRStoreRowParts.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
class RichLabel;
}  // namespace ui
class ZQRPaddingLabel;
class ZQRTagView;

class ZQRBookStoreRecommendBookCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRBookStoreRecommendBookCell(Style style = Style::Default,
                                         const QString& reuseIdentifier = cellIdentifier(), QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookStoreRecommendBookCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>&) { return 133; }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  void handleShowTagWithViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel);
  // Text and border: the first category #A3B8CC, the second #9F9F9F, the readers #F5AB44.
  static void setupLabelColorWithFirstCategoryLabel(ui::Label* first, ui::Label* second, ui::Label* readers);
  // The author text ends 10 points before `rightItem`; none: 12 points before the right edge.
  void updateAuthorLabelConstrainWithRightItem(ui::View* rightItem);

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ZQRPaddingLabel* firstLabel() const { return m_firstLabel; }
  ZQRPaddingLabel* secondLabel() const { return m_secondLabel; }
  ZQRPaddingLabel* thirdLabel() const { return m_thirdLabel; }
  ui::RichLabel* title() const { return m_parts.title; }
  ZQRTagView* tagView() const { return m_parts.tagView; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& authorLabelRightConstraint() const {
    return m_authorLabelRightConstraint;
  }

 protected:
  void layoutSubviews() override;

 private:
  void buildLayout();
  void awakeFromNib();

  QPointer<ui::ImageView> m_coverImage;
  QPointer<ui::Label> m_descLabel;
  QPointer<ui::Label> m_authorLabel;
  QPointer<ZQRPaddingLabel> m_firstLabel, m_secondLabel, m_thirdLabel;
  ZQRStoreTitleParts m_parts;
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_authorLabelRightConstraint;
  // Each tag label as wide as its text.
  QList<std::shared_ptr<ui::LayoutConstraint>> m_labelWidths;
};

}  // namespace zq
