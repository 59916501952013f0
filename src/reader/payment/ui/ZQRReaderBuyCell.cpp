/*
 * Draws the buy view and works out whether the reader can pay. The constructor builds the
 * subviews, then colours them; after that a host sets the chapter and calls setupData, which turns
 * price and balances into text and into one comparison that picks the button's look and title.
 * setupData reads everything afresh, so it can be run again, as it is on each balance notice. The
 * preview takes its own path through setContent, and layoutSubviews places it all from the current
 * bounds.
 */
#include "reader/payment/ui/ZQRReaderBuyCell.h"

#include <algorithm>
#include <cmath>

#include "account/ZQUserManager.h"
#include <QPointer>
#include "base/FormatNumber.h"
#include "base/ImageAddition.h"
#include "base/Money.h"
#include "models/ZQUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/payment/ui/ZQRPopPayView.h"
#include "reader/reading/ZQRChapterDataHolder.h"
#include "reader/reading/ui/CTDisplayView.h"
#include "reader/reading/ui/ZQRReadDisplayCell.h"
#include "reader/ui/ZQReaderStyle.h"

namespace zq {

namespace {
constexpr double kReaderBuyTitleWidth = 218;
constexpr double kReaderBuyTitleHeight = 16;
constexpr double kReaderBuyTitleTop = 35;
constexpr double kReaderBuyRuleInset = 20;
constexpr double kReaderBuyRuleGap = 7;
constexpr double kReaderBuyPriceHeight = 24;
constexpr double kReaderBuyPriceLeft = 25;
constexpr double kReaderBuyPriceTop = 22;
constexpr double kReaderBuyBalanceHeight = 14;
constexpr double kReaderBuyBalanceGap = 15;
constexpr double kReaderBuyButtonHeight = 44;
constexpr double kReaderBuyButtonInset = 20;

QFont readerBuyFont(double size) { return ui::TextMetrics::shared().font(size); }

QColor readerBuyTextColor() {
  return ZQRUIAppearance::defaultAppearance().visibleMode() == 1 ? style::reader::kNightBuyText : style::reader::kDayBuyText;
}

// Whole tenths let balance and price be compared as integers, free of binary fractions: 12.3 coins
// become 123. A value that is not finite counts as 0. The clamp to 1e15 comes before the
// multiplication, so the largest result is 1e16, well inside qint64.
qint64 readerBuyCoinTenths(double coin) {
  if (!std::isfinite(coin)) return 0;
  return qint64(std::llround(std::clamp(coin, -1e15, 1e15) * 10));
}
}  // namespace

// createContentView has to run before setupAppearance, which uses the subviews without a null
// check. The observer holds the cell through a QPointer, so a notice that arrives after the cell
// is gone does nothing.
ZQRReaderBuyCell::ZQRReaderBuyCell(const QRectF& frame, QObject* parent) : ui::CollectionViewCell(QString(), parent) {
  setFrame(frame);
  createContentView();
  setupAppearance();
  // The balance line and the buy button follow every change of the balances.
  QPointer<ZQRReaderBuyCell> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->setupData();
                                                  });
}

void ZQRReaderBuyCell::createContentView() {
  ui::View* host = contentView();
  m_displayView = new CTDisplayView;
  host->addSubview(m_displayView);
  m_msgTitle = new ui::Label(QStringLiteral("本章收费，购买后可以继续阅读"));
  m_msgTitle->setTextAlignment(ui::TextAlignment::Center);
  m_msgTitle->setFont(readerBuyFont(style::kBodyFontSize));
  host->addSubview(m_msgTitle);
  m_leftLine = new ui::View;
  host->addSubview(m_leftLine);
  m_rightLine = new ui::View;
  host->addSubview(m_rightLine);
  m_priceLabel = new ui::Label;
  host->addSubview(m_priceLabel);
  m_blanceText = new ui::Label;
  m_blanceText->setFont(readerBuyFont(style::kBodyFontSize));
  m_blanceText->setTextAlignment(ui::TextAlignment::Center);
  host->addSubview(m_blanceText);
  m_buyButton = new ui::Button(ui::Button::Type::Custom);
  // The fill is a background image, so clipping is what keeps it inside the rounded corners that
  // setupAppearance gives the layer.
  m_buyButton->setClipsToBounds(true);
  m_buyButton->titleLabel()->setFont(readerBuyFont(style::kBodyFontSize));
  m_buyButton->setTitle(QStringLiteral("我要购买"));
  host->addSubview(m_buyButton);
}

// Everything below the preview hangs from the middle of the view, each top being worked out from
// the one above. At 375 by 667, half is 334, the title starts at 369, the rules at 376.75, the
// price at 398.75, the balance at 437.75 and the button at 466.75.
void ZQRReaderBuyCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const QSizeF size = bounds().size();
  const double half = std::ceil(size.height() / 2);
  const double margin = ZQRReadDisplayCell::leftOffset();
  const double top = ZQRReadDisplayCell::topOffset();
  const QRectF preview(margin, top, std::max(0.0, size.width() - 2 * margin), std::max(0.0, half - top));
  if (m_displayView->frame() != preview) {
    m_displayView->setFrame(preview);
    m_displayView->render();
  }
  const double titleTop = half + kReaderBuyTitleTop;
  const double titleX = std::floor((size.width() - kReaderBuyTitleWidth) / 2);
  m_msgTitle->setFrame(QRectF(titleX, titleTop, kReaderBuyTitleWidth, kReaderBuyTitleHeight));
  const double ruleY = titleTop + kReaderBuyTitleHeight / 2 - 0.25;
  // At width 375 the title starts at 78, so this rule runs from 20 to 71 and the right one from
  // 303 to 355. On a narrow view the lengths stop at 0 instead of turning negative.
  m_leftLine->setFrame(QRectF(kReaderBuyRuleInset, ruleY, std::max(0.0, titleX - kReaderBuyRuleGap - kReaderBuyRuleInset), 0.5));
  const double rightX = titleX + kReaderBuyTitleWidth + kReaderBuyRuleGap;
  m_rightLine->setFrame(QRectF(rightX, ruleY, std::max(0.0, size.width() - kReaderBuyRuleInset - rightX), 0.5));
  const double priceTop = ruleY + kReaderBuyPriceTop;
  m_priceLabel->setFrame(QRectF(kReaderBuyPriceLeft, priceTop, size.width() - 2 * kReaderBuyPriceLeft, kReaderBuyPriceHeight));
  const double balanceTop = priceTop + kReaderBuyPriceHeight + kReaderBuyBalanceGap;
  m_blanceText->setFrame(QRectF(kReaderBuyPriceLeft, balanceTop, size.width() - 2 * kReaderBuyPriceLeft, kReaderBuyBalanceHeight));
  m_buyButton->setFrame(QRectF(kReaderBuyButtonInset, balanceTop + kReaderBuyBalanceHeight + kReaderBuyBalanceGap,
                               size.width() - 2 * kReaderBuyButtonInset, kReaderBuyButtonHeight));
}

void ZQRReaderBuyCell::setupData() {
  // Loading only hides views; the texts and the button are still brought up to date below.
  if (m_chapterData && m_chapterData->isChapterLoading) showLoading();
  else dismissLoading();

  auto& users = ZQUserManager::shareUserManager();
  const auto user = users.activeUser();
  const double coin = user ? user->coin : 0;
  const double tickets = user ? user->ticketConvertToRMB() : 0;
  // Coins are cut down to one decimal, so the line does not show more than there is: 12.39 reads
  // 12.3.
  m_blanceText->setText(QStringLiteral("我的余额：%1墨鲸币 %2元听读券")
                            .arg(formatDoubleValue(coin, 1, RoundingMode::Down).value_or(QStringLiteral("0")),
                                 formatDoubleValue(tickets, 2, RoundingMode::HalfEven).value_or(QStringLiteral("0"))));

  qint64 priceFen = 0;
  QString priceText;
  QString title = QStringLiteral("本章收费，购买后可以继续阅读");
  const std::shared_ptr<ZQRBookPrice> price = m_chapterData ? m_chapterData->price : nullptr;
  // A whole-book price wins over a price by words when both are set. It is capped before the cast,
  // then loses its fraction: 1999.9, if under the cap, becomes 1999.
  if (price && price->allPrice > 0) {
    priceFen = qint64(std::trunc(std::min(price->allPrice, double(ZQRBookPrice::kMaxPrice))));
    priceText = QStringLiteral("整本价格：%1墨鲸币").arg(ZQRPopPayView::stringOfPrice(priceFen));
    title = QStringLiteral("本书收费，购买后可以继续阅读");
  } else if (price && price->wordsPrice > 0) {
    // m_chapterData cannot be null here, since price was read from it. A chapter id absent from
    // resDict gives a price of 0.
    priceFen = price->resDict.value(QString::number(m_chapterData->chapterId()), 0);
    priceText = QStringLiteral("本章价格：%1墨鲸币").arg(ZQRPopPayView::stringOfPrice(priceFen));
  }
  m_msgTitle->setText(title);
  // No price record for the chapter: no price line, rather than an earlier chapter's.
  m_priceLabel->setAttributedText(attriPriceTextWithPriceValueString(priceText));

  const auto [num, den] = users.coinRatioFraction();
  const money::Fraction ratio{num, den > 0 ? den : 1};
  // Tickets are turned into coin tenths with the same ratio as the price, so both sides are in one
  // unit. The unsigned ticket balance is capped at 2^53 before the cast, which therefore cannot
  // turn negative. With 35 tenths in coins and 10 from tickets, a need of 45 is just covered.
  const qint64 haveTenths = readerBuyCoinTenths(coin) +
                            money::coinTenthsFromFen(user ? qint64(std::min<quint64>(user->ticketBalance, quint64(1) << 53)) : 0, ratio);
  const qint64 needTenths = money::coinTenthsFromFen(priceFen, ratio);
  const bool enough = haveTenths >= needTenths || !users.clientIsLogin();
  setupBuyButtonBalanceEnough(enough);
  m_balanceEnough = enough;
}

void ZQRReaderBuyCell::setContent(const ZQRStyledText& content) {
  m_content = content;
  // One range spans the whole preview, so it is not split into pages here. It is rendered at once
  // because layoutSubviews draws only on a change of frame.
  m_displayView->setContent(content, ZQRPageRange{0, content.text.size()});
  m_displayView->render();
}

ui::AttributedString ZQRReaderBuyCell::attriPriceTextWithPriceValueString(const QString& text) const {
  if (text.isEmpty()) return ui::AttributedString();
  ui::TextAttributes base;
  base.font = readerBuyFont(style::kBodyFontSize);
  base.color = m_priceLabel->textColor();
  ui::AttributedString out(text, base);
  const qsizetype colon = text.indexOf(QStringLiteral("："));
  const qsizetype coin = text.indexOf(QStringLiteral("墨"));
  // For "本章价格：12.5墨鲸币" the colon is at 4 and "墨" at 9, so the highlight starts at 5 and covers 4
  // characters. Without at least one character between the two marks, the text keeps its base
  // style.
  if (colon >= 0 && coin > colon + 1) {
    ui::TextAttributes number;
    number.font = readerBuyFont(style::kLargeTitleFontSize);
    number.color = style::kOrange;
    out.addAttributes(int(colon + 1), int(coin - colon - 1), number);
  }
  return out;
}

void ZQRReaderBuyCell::fillButton(const QColor& background) {
  m_buyButton->setBackgroundImage(zq_createImageWithColor(background), ui::StateNormal);
}

void ZQRReaderBuyCell::setupBuyButtonBalanceEnough(bool enough) {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  fillButton(enough ? look.readerPayButton().bgColor : look.readCenterChargeButton().bgColor);
  m_buyButton->setTitle(enough ? QStringLiteral("我要购买") : QStringLiteral("余额不足，去充值"), ui::StateNormal);
}

void ZQRReaderBuyCell::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const QColor page = look.readerBGColor();
  for (ui::View* v : {static_cast<ui::View*>(this), contentView(), static_cast<ui::View*>(m_displayView),
                      static_cast<ui::View*>(m_msgTitle), static_cast<ui::View*>(m_blanceText)})
    v->setBackgroundColor(page);
  m_displayView->setColors(look.readerTitleAttribute().foregroundColor, look.readerParagraphAttribute().foregroundColor);
  const QColor text = readerBuyTextColor();
  m_blanceText->setTextColor(text);
  // The colour must be set before the price text is built again, because
  // attriPriceTextWithPriceValueString reads it back from the label.
  m_priceLabel->setTextColor(text);
  // The price line's base colour follows the look; its highlighted number stays.
  if (!m_priceLabel->text().isEmpty()) m_priceLabel->setAttributedText(attriPriceTextWithPriceValueString(m_priceLabel->text()));
  const QColor title = look.readerAttachmentInfoTitleStyle().fColor;
  m_msgTitle->setTextColor(title);
  m_leftLine->setBackgroundColor(title);
  m_rightLine->setBackgroundColor(title);
  const ZQRStyle pay = look.readerPayButton();
  fillButton(pay.bgColor);
  m_buyButton->setTitleColor(pay.fColor);
  m_buyButton->layer().setCornerRadius(double(pay.cornerRadius));
  // Without a font in the style, the button keeps the one given in createContentView.
  if (pay.font) m_buyButton->titleLabel()->setFont(*pay.font);
}

// The preview, the rules and the price line stay visible while loading.
void ZQRReaderBuyCell::showLoading() {
  for (ui::View* v : {static_cast<ui::View*>(m_buyButton), static_cast<ui::View*>(m_msgTitle),
                      static_cast<ui::View*>(m_blanceText)})
    v->setHidden(true);
}

void ZQRReaderBuyCell::dismissLoading() {
  for (ui::View* v : {static_cast<ui::View*>(m_buyButton), static_cast<ui::View*>(m_msgTitle),
                      static_cast<ui::View*>(m_blanceText)})
    v->setHidden(false);
}

}  // namespace zq
