#pragma once
// The book row of the reader's book lists: the cover at the left; to its right the title
// with the first tag behind it, the first category with the authors, the description and
// the readers count; the serialisation badge on the cover; a hairline at the bottom that
// starts under the title, or at the left edge for the list's last row.
#include <memory>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"
#include "reader/store/ui/ZQRStoreRowParts.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
class RichLabel;
}  // namespace ui
class ZQRTagView;

class ZQRWithCoverBookCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRWithCoverBookCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRWithCoverBookCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>&) { return 133; }

  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  // 1 and 3 show "serialize", 2 "finish"; anything else hides the badge.
  void setStateImageViewWithState(qint64 state);
  // Without: a line "category | author 著" keeps only "author 著".
  void categoryLabelShowOrNot(bool show);
  void showWholeBottomLine(bool whole);

  ui::ImageView* bookCover() const { return m_bookCover; }
  ui::RichLabel* title() const { return m_parts.title; }
  ZQRTagView* tagView() const { return m_parts.tagView; }
  ui::Label* category() const { return m_category; }
  ui::Label* desc() const { return m_desc; }
  ui::Label* readersLabel() const { return m_readersLabel; }
  ui::ImageView* state() const { return m_state; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineLeftConstraint() const { return m_bottomLineLeftConstraint; }

 protected:
  void layoutSubviews() override;

 private:
  void awakeFromNib();

  ui::ImageView* m_bookCover = nullptr;
  ui::Label* m_category = nullptr;
  ui::Label* m_desc = nullptr;
  ui::Label* m_readersLabel = nullptr;
  ui::ImageView* m_state = nullptr;
  ui::View* m_bottomLine = nullptr;
  ZQRStoreTitleParts m_parts;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineLeftConstraint;
  bool m_wholeBottomLine = false;
};

}  // namespace zq
