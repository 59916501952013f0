#pragma once
// The tools row of a book's information page (and of the programme page): tip, collect,
// share and report buttons side by side. It shows states and reports taps by tag; the
// page decides what a tap does.
#include "platform/ui/TableViewCell.h"

#include <functional>

namespace zq::ui {
class Button;
}  // namespace zq::ui

namespace zq {

class ZQBookShareTabCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum Tag { TagReward = 100, TagMark = 101, TagShare = 102, TagFeedback = 103 };
  using ItemTapBlock = std::function<void(int tag)>;
  using MarkTapBlock = std::function<void(int tag, ZQBookShareTabCell* cell)>;

  // The row as its layout gives it: four equal buttons across a row of the screen's width.
  static ZQBookShareTabCell* create(const QString& reuseIdentifier = QStringLiteral("ZQBookShareTabCell"));

  // Shows or hides the tip button; the shown buttons share the row's current width.
  void showCellReward(bool show);
  // "已收藏" / "收藏" with their image and title colour.
  void setupCellMark(bool marked);
  // Administrator mode of the report button: "屏蔽" with the shield image, else "纠错".
  void changeReportStauts(bool administrator);
  // "屏蔽" while not yet shielded, "已屏蔽" after.
  void setupCellAdminsReport(bool notYetShielded);

  void setItemTapBlock(ItemTapBlock block) { m_itemTapBlock = std::move(block); }
  void setMarkTapBlock(MarkTapBlock block) { m_markTapBlock = std::move(block); }

  ui::Button* buttonGood() const { return m_buttonGood; }
  ui::Button* buttonMark() const { return m_buttonMark; }
  ui::Button* buttonShare() const { return m_buttonShare; }
  ui::Button* buttonFeedback() const { return m_buttonFeedback; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  explicit ZQBookShareTabCell(const QString& reuseIdentifier);
  void setupCell();
  void onButtonTap(ui::Button* button);

  ItemTapBlock m_itemTapBlock;
  MarkTapBlock m_markTapBlock;
  ui::Button* m_buttonGood = nullptr;
  ui::Button* m_buttonMark = nullptr;
  ui::Button* m_buttonShare = nullptr;
  ui::Button* m_buttonFeedback = nullptr;
  ui::View* m_verticalLineLeft = nullptr;
  ui::View* m_verticalLineMiddle = nullptr;
  ui::View* m_verticalLineRight = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
