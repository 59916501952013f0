#pragma once
// The title row of a list section: an orange mark, the title, an optional grey subtitle
// after it, an optional rounded "更多" button at the right (re-titled by some screens),
// optional rank-period buttons "周榜" "月榜" "总榜", and an optional bottom hairline.
#include "platform/ui/TableViewCell.h"

#include <functional>

namespace zq::ui {
class Button;
}

namespace zq {

class ZQRecommendSectionHeaderCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  enum RankPeriod { RankWeek = 0, RankMonth = 1, RankTotal = 2 };
  using RightBtnTapBlock = std::function<void(qint64 tag)>;
  using RankBtnTapBlock = std::function<void(ZQRecommendSectionHeaderCell* cell, qint64 period)>;

  ZQRecommendSectionHeaderCell(Style style, const QString& reuseIdentifier, bool showRightBtn,
                               QObject* parent = nullptr);
  ZQRecommendSectionHeaderCell(Style style, const QString& reuseIdentifier, QObject* parent = nullptr)
      : ZQRecommendSectionHeaderCell(style, reuseIdentifier, true, parent) {}

  void setTitleText(const QString& text);
  bool bottomTitle() const { return m_bottomTitle; }
  void setBottomTitle(bool on);
  bool isShowBottomLine() const { return m_showBottomLine; }
  void setShowBottomLine(bool on);
  void setupRankButtonsWithShow(bool show);
  void setRightBtnTapBlock(RightBtnTapBlock block) { m_rightBtnTapBlock = std::move(block); }
  void setRankBtnTapBlock(RankBtnTapBlock block) { m_rankBtnTapBlock = std::move(block); }

  ui::Button* rightButton() const { return m_rightButton; }
  ui::View* leftRect() const { return m_leftRect; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* subTitle() const { return m_subTitle; }
  ui::View* bottomLine() const { return m_bottomLine; }
  // The rank-period controls exist once setupRankButtonsWithShow(true) has been called.
  ui::Button* totalButton() const { return m_totalButton; }
  ui::Button* monthButton() const { return m_monthButton; }
  ui::Button* weekButton() const { return m_weekButton; }
  ui::View* leftLine() const { return m_leftLine; }
  ui::View* rightLine() const { return m_rightLine; }

  void layoutSubviews() override;
  // Spoken as a section header (texts kept in widgets/ui/status/AccessibilityTexts).
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  void rightButtonTapped();
  void buildRankControls();
  void placeRankControls();

  bool m_bottomTitle = false;
  bool m_showBottomLine = false;
  RightBtnTapBlock m_rightBtnTapBlock;
  RankBtnTapBlock m_rankBtnTapBlock;
  ui::Button* m_rightButton = nullptr;
  ui::View* m_leftRect = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_subTitle = nullptr;
  ui::View* m_bottomLine = nullptr;
  ui::Button* m_totalButton = nullptr;
  ui::Button* m_monthButton = nullptr;
  ui::Button* m_weekButton = nullptr;
  ui::View* m_leftLine = nullptr;
  ui::View* m_rightLine = nullptr;
  double m_lineThickness = 1;
};

}  // namespace zq
