#pragma once
// A row of the settings lists. Type 0 is an ordinary row: a title, a right-aligned
// sub-title and a right arrow. Type 1 is a group title row: a grey title on a light grey
// background. Every row owns four separators (full-width and inset, at the top and at the
// bottom), all hidden until the list shows them; setting a title hides them again.
#include "platform/ui/TableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQSettingCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr double kInset = 15;
  ZQSettingCell(Style style, const QString& reuseIdentifier, qint64 type, QObject* parent = nullptr);

  qint64 type() const { return m_type; }
  ui::Label* titleLabel() const { return m_title; }
  ui::Label* subTitleLabel() const { return m_subTitle; }
  ui::ImageView* intoImage() const { return m_into; }
  ui::View* topWholeLine() const { return m_topWhole; }
  ui::View* topPartLine() const { return m_topPart; }
  ui::View* bottomWholeLine() const { return m_bottomWhole; }
  ui::View* bottomPartLine() const { return m_bottomPart; }
  // An extra picture a list adds to its rows (a check mark); the row only holds it.
  ui::ImageView* addionalImage() const { return m_addionalImage; }
  void setAddionalImage(ui::ImageView* image) { m_addionalImage = image; }

  // Both hide the four lines first: a list sets its lines after the title.
  void configureCellWithTitle(const QString& title);
  // The value text takes `subTitle` when one is given (a null text is none): a reused row
  // keeps its previous value text otherwise.
  void configureCellWithTitle(const QString& title, const QString& subTitle);
  void cleanLines();
  void showTopPartLine(bool show);
  void showTopWholeLine(bool show);
  void showBottomWholeLine(bool show);
  void showBottomPartLine(bool show);
  void hideRightIntoImage();

  void layoutSubviews() override;

 private:
  qint64 m_type = 0;
  ui::Label* m_title = nullptr;
  ui::Label* m_subTitle = nullptr;
  ui::ImageView* m_into = nullptr;
  ui::View* m_topWhole = nullptr;
  ui::View* m_topPart = nullptr;
  ui::View* m_bottomWhole = nullptr;
  ui::View* m_bottomPart = nullptr;
  ui::ImageView* m_addionalImage = nullptr;
};

}  // namespace zq
