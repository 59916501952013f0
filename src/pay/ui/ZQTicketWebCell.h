#pragma once
// A link row: an icon, a title and an arrow, with top and bottom lines that start hidden.
#include "platform/ui/TableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQTicketWebCell : public ui::TableViewCell {
 public:
  explicit ZQTicketWebCell(const QString& reuseIdentifier = QStringLiteral("ticketWebCell"), QObject* parent = nullptr);

  void configureCellWithTitle(const QString& title);
  // Sets only the title; the row has no subtitle.
  void configureCellWithTitle(const QString& title, const QString& subTitle);
  void showBottomWholeLine();
  void showBottomPartLine();
  void hideRightIntoImage();

  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::ImageView* intoImage() const { return m_intoImage; }
  ui::ImageView* exchangeImageView() const { return m_exchangeImageView; }
  ui::View* topLine() const { return m_topLine; }
  ui::View* bottomLine() const { return m_bottomLine; }
  double bottomLineLeftConstraint() const { return m_bottomLineLeft; }

  void layoutSubviews() override;

 private:
  ui::Label* m_titleLabel = nullptr;
  ui::ImageView* m_intoImage = nullptr;
  ui::ImageView* m_exchangeImageView = nullptr;
  ui::View* m_topLine = nullptr;
  ui::View* m_bottomLine = nullptr;
  double m_bottomLineLeft = 15;
};

}  // namespace zq
