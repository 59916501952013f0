#pragma once
// Rows of the book-category index: a single-column row (round picture or coloured two-line
// badge, title and description), a double-column row (two categories side by side) and a
// grey separator row. Hairlines are one device pixel in (228, 228, 234).
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"

#include <QList>
#include <memory>
#include <variant>

namespace zq {

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class ZQBKCategory;
class ZQEntity;
class ZQBKCategorySingleColCell;
class ZQBKCategoryDoubleColCell;

class ZQBKCategorySingleColCellDelegate {
 public:
  virtual ~ZQBKCategorySingleColCellDelegate() = default;
  virtual void didTouchLeftImageHappened(ZQBKCategorySingleColCell* cell) { Q_UNUSED(cell); }
};

// One element of the single-column row's list: an entity or a number (the badge kind).
using ZQBKCategoryRowItem = std::variant<std::shared_ptr<ZQEntity>, qint64>;

class ZQBKCategorySingleColCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQBKCategorySingleColCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                     QObject* parent = nullptr);

  // [picture entity, text entity, badge kind]: kind 0 "每日\n荐书" on orange, 1 "节目\n推荐"
  // on blue (picture hidden), 2 the picture entity's cover as a round avatar; any other
  // kind leaves the left side as it was.
  void setDataSources(const QList<ZQBKCategoryRowItem>& dataSources);
  const QList<ZQBKCategoryRowItem>& dataSources() const { return m_dataSources; }
  void onImageBtnTouchUpInside();

  ZQBKCategorySingleColCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQBKCategorySingleColCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  ui::Label* title() const { return m_title; }
  ui::Label* desc() const { return m_desc; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::Button* imageBtn() const { return m_imageBtn; }
  ui::ImageView* btnIV() const { return m_btnIV; }

  void layoutSubviews() override;

 private:
  QList<ZQBKCategoryRowItem> m_dataSources;
  ui::WeakDelegate<ZQBKCategorySingleColCellDelegate> m_delegate;
  ui::Label* m_title = nullptr;
  ui::Label* m_desc = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::Button* m_imageBtn = nullptr;
  ui::ImageView* m_btnIV = nullptr;
};

class ZQBKCategoryDoubleColCellDelegate {
 public:
  virtual ~ZQBKCategoryDoubleColCellDelegate() = default;
  virtual void didTouchHappenedInCell(ZQBKCategoryDoubleColCell* cell, const std::shared_ptr<ZQBKCategory>& category) {
    Q_UNUSED(cell);
    Q_UNUSED(category);
  }
};

class ZQBKCategoryDoubleColCell : public ui::TableViewCell {
 public:
  explicit ZQBKCategoryDoubleColCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                     QObject* parent = nullptr);

  // A half without a category is disabled, its picture hidden and its title empty.
  void setLeftCategory(std::shared_ptr<ZQBKCategory> category);
  void setRightCategory(std::shared_ptr<ZQBKCategory> category);
  const std::shared_ptr<ZQBKCategory>& leftCategory() const { return m_leftCategory; }
  const std::shared_ptr<ZQBKCategory>& rightCategory() const { return m_rightCategory; }
  // The stored cover file when there is one, else the "_60x60" variant of the cover's
  // address through the web-image cache.
  static void setImageViewContent(ui::ImageView* imageView, const std::shared_ptr<ZQBKCategory>& category);
  // Tag 0 is the left half, any other the right.
  void onBtnTouchUpInside(ui::Button* button);

  ZQBKCategoryDoubleColCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQBKCategoryDoubleColCellDelegate* delegate, QObject* owner = nullptr) {
    m_delegate.set(delegate, owner);
  }

  ui::Button* leftBtn() const { return m_leftBtn; }
  ui::Button* rightBtn() const { return m_rightBtn; }
  ui::ImageView* leftImage() const { return m_leftImage; }
  ui::ImageView* rightImage() const { return m_rightImage; }
  ui::Label* leftTitle() const { return m_leftTitle; }
  ui::Label* rightTitle() const { return m_rightTitle; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ui::View* middleLine() const { return m_middleLine; }

  void layoutSubviews() override;

 private:
  void fillHalf(std::shared_ptr<ZQBKCategory>& slot, std::shared_ptr<ZQBKCategory> category, ui::Button* button,
                ui::ImageView* image, ui::Label* title);

  std::shared_ptr<ZQBKCategory> m_leftCategory;
  std::shared_ptr<ZQBKCategory> m_rightCategory;
  ui::WeakDelegate<ZQBKCategoryDoubleColCellDelegate> m_delegate;
  ui::Button* m_leftBtn = nullptr;
  ui::Button* m_rightBtn = nullptr;
  ui::ImageView* m_leftImage = nullptr;
  ui::ImageView* m_rightImage = nullptr;
  ui::Label* m_leftTitle = nullptr;
  ui::Label* m_rightTitle = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::View* m_middleLine = nullptr;
};

class ZQBKCategorySeparatorCell : public ui::TableViewCell {
 public:
  explicit ZQBKCategorySeparatorCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                     QObject* parent = nullptr);

  void hiddenLine();
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
