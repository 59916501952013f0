#pragma once
// The buy view of a paid chapter the reader has not bought, in place of its text page:
// the chapter's free preview in the upper half (between the reading page's margins), then
// "本章收费，购买后可以继续阅读" (or "本书收费…" for a book sold whole) between two
// rules, the price in coins, the reader's coin and ticket balances, and one button: "我要
// 购买" when the balances cover the price (or nobody is logged in), else "余额不足，去充
// 值". It only shows; its host handles the button.
#include <memory>

#include "platform/ui/AttributedString.h"
#include "platform/ui/CollectionViewCell.h"
#include "reader/text/ZQRStyledText.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class CTDisplayView;
class ZQRChapterDataHolder;

class ZQRReaderBuyCell : public ui::CollectionViewCell {
 public:
  explicit ZQRReaderBuyCell(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // Nothing to bind: the host fills the view.
  void bindViewModel(const QVariant&) {}

  const std::shared_ptr<ZQRChapterDataHolder>& chapterData() const { return m_chapterData; }
  // Shows nothing until setupData.
  void setChapterData(std::shared_ptr<ZQRChapterDataHolder> chapter) { m_chapterData = std::move(chapter); }
  // The title, price, balances and button from the chapter and the active user.
  void setupData();
  const ZQRStyledText& content() const { return m_content; }
  // The free preview, laid out in the upper half and drawn again.
  void setContent(const ZQRStyledText& content);
  // The button's look and title; leaves balanceEnough as it is.
  void setupBuyButtonBalanceEnough(bool enough);
  void setupAppearance();
  // The price line with the number (between "：" and "墨") in orange at 24 points; empty
  // for an empty text.
  ui::AttributedString attriPriceTextWithPriceValueString(const QString& text) const;
  // Hide, or show again, the button, the title and the balance line.
  void showLoading();
  void dismissLoading();

  bool balanceEnough() const { return m_balanceEnough; }
  ui::Button* buyButton() const { return m_buyButton; }
  CTDisplayView* displayView() const { return m_displayView; }
  ui::Label* msgTitle() const { return m_msgTitle; }
  ui::View* leftLine() const { return m_leftLine; }
  ui::View* rightLine() const { return m_rightLine; }
  ui::Label* priceLabel() const { return m_priceLabel; }
  ui::Label* blanceText() const { return m_blanceText; }

  void layoutSubviews() override;

 private:
  void createContentView();
  void fillButton(const QColor& background);

  std::shared_ptr<ZQRChapterDataHolder> m_chapterData;
  ZQRStyledText m_content;
  bool m_balanceEnough = true;
  CTDisplayView* m_displayView = nullptr;
  ui::Label* m_msgTitle = nullptr;
  ui::View* m_leftLine = nullptr;
  ui::View* m_rightLine = nullptr;
  ui::Label* m_priceLabel = nullptr;
  ui::Label* m_blanceText = nullptr;
  ui::Button* m_buyButton = nullptr;
};

}  // namespace zq
