/*
 * Builds the purchase sheet's subviews once, then keeps them in step with a bound view model.
 * Changes of the model's loading state, selection or options, and balance notices, come in through
 * bindViewModel and refresh the pay button, texts and grid. Taps go the other way: they run the
 * host's commands, and only the automatic-purchase box changes its own state at once; a tapped
 * option is marked when the model's selection changes. Frames depend on measured text, so the
 * methods that set price, balance and discount texts finish with placeContent, while the title has
 * its own layoutTitle.
 */
#include "reader/payment/ui/ZQRPopPayView.h"

#include <algorithm>
#include <cmath>

#include "account/ZQUserManager.h"
#include "app/ZQStrategyStore.h"
#include "base/FormatNumber.h"
#include "base/LineSpace.h"
#include "base/Money.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRScreenClass.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/payment/ui/ZQRPaymentArt.h"
#include "reader/payment/ui/ZQRPopPayItemCell.h"
#include "reader/payment/ui/ZQRPopPayViewModel.h"
#include "reader/ui/ZQReaderStyle.h"
#include "widgets/ui/controls/ZQChangeImagePositionButton.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq {

namespace {

// Registration in awakeFromNib and both dequeue calls use this one id; they must agree for the
// grid to get its cells.
const QString kPopPayViewCellId = QStringLiteral("ZQRPopPayItemCell");
constexpr double kPopPayViewSide = 15;
constexpr double kPopPayViewTitleTop = 15;
constexpr double kPopPayViewTitleHeight = 20;
constexpr double kPopPayViewGridTop = 45;
// Holds exactly two rows of options: 10 above, 2 × 34 for kItemHeight and 10 below make 88, with
// no line spacing. Scrolling is switched off, so a third row could not be reached.
constexpr double kPopPayViewGridHeight = 88;
constexpr double kPopPayViewTipHeight = 14;
// The price caption: this far below the tip (chapter style) or below the sheet's top.
constexpr double kPopPayViewPriceBelowTip = 10;
constexpr double kPopPayViewPriceTopWhole = 52;
constexpr double kPopPayViewAmountHeight = 34;
constexpr double kPopPayViewLineHeight = 16;
// With the side margin of 15 this puts the price and balance values at x = 60.
constexpr double kPopPayViewCaptionWidth = 45;
constexpr double kPopPayViewAutoBuyHeight = 22;
constexpr double kPopPayViewPayHeight = 44;
constexpr double kPopPayViewGap = 8;

QFont popPayFont(double size) { return ui::TextMetrics::shared().font(size); }

ui::Label* popPayLabel(const QString& text, double size) {
  auto* label = new ui::Label(text);
  label->setFont(popPayFont(size));
  return label;
}

bool popPayNight() { return ZQRUIAppearance::defaultAppearance().visibleMode() == 1; }

// The raw price's colour beside a member price.
QColor popPayRawColor() { return popPayNight() ? style::reader::kDarkTitle : style::kDisabledGrey; }

// A denominator of zero or less is replaced by 1, so the price conversion never divides by zero.
money::Fraction popPayViewRatio() {
  const auto [num, den] = ZQUserManager::shareUserManager().coinRatioFraction();
  return money::Fraction{num, den > 0 ? den : 1};
}

}  // namespace

// Once this returns every subview exists, so the other methods use them unchecked; m_loadingView
// is the exception and is tested for null at each use.
ZQRPopPayView::ZQRPopPayView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) { awakeFromNib(); }

// The model is shared and may outlive the sheet, so its observations are cancelled here.
ZQRPopPayView::~ZQRPopPayView() {
  for (Observation& o : m_observations) o.cancel();
}

// Only the start of the text counts: "yes" and " +007" are true, while "-0", "no", an empty text
// and "0.5" are false, the last because a point follows the skipped zero.
bool ZQRPopPayView::strategyBoolValue(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  if (i >= text.size()) return false;
  const QChar first = text.at(i);
  if (first == QLatin1Char('Y') || first == QLatin1Char('y') || first == QLatin1Char('T') || first == QLatin1Char('t'))
    return true;
  if (first == QLatin1Char('+') || first == QLatin1Char('-')) ++i;
  while (i < text.size() && text.at(i) == QLatin1Char('0')) ++i;
  return i < text.size() && text.at(i) >= QLatin1Char('1') && text.at(i) <= QLatin1Char('9');
}

bool ZQRPopPayView::defaultAutoPaymentCheckBox() {
  const ZQStrategyList strategies =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("readAutoPurchase"));
  // An empty list and a null first entry both leave the box unticked.
  if (strategies.isEmpty() || !strategies.first()) return false;
  return strategyBoolValue(strategies.first()->incDecValue);
}

// Runs once, from the constructor. The order of the addSubview calls is the stacking order, so the
// mask and the error view, added after the content, lie over it.
void ZQRPopPayView::awakeFromNib() {
  registerReaderPaymentArt();
  setClipsToBounds(true);

  m_titleLeftText = popPayLabel(QStringLiteral("从"), style::kSubheadFontSize);
  m_title = popPayLabel(QString(), style::kBodyFontSize);
  m_title->setTextAlignment(ui::TextAlignment::Center);
  m_title->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  m_titleRightText = popPayLabel(QStringLiteral("开始购买"), style::kSubheadFontSize);
  for (ui::Label* label : {m_titleLeftText, m_title, m_titleRightText}) addSubview(label);

  ui::CollectionViewFlowLayout layout;
  m_collectionView = new ui::CollectionView(layout);
  m_collectionView->setDataSource(this, this);
  m_collectionView->setDelegate(this, this);
  m_collectionView->registerCellClass<ZQRPopPayItemCell>(kPopPayViewCellId);
  m_collectionView->setScrollEnabled(false);
  addSubview(m_collectionView);
  m_line = new ui::View;
  addSubview(m_line);
  m_tipLabel = popPayLabel(QStringLiteral("选择要购买的章节数，自起始章节往后计算"), style::kMiniFontSize);
  addSubview(m_tipLabel);

  m_priceTipLabel = popPayLabel(QStringLiteral("价格："), style::kSubheadFontSize);
  m_amountLabel = new ui::Label;
  m_vipAmountLabel = popPayLabel(QString(), style::kCaptionFontSize);
  m_balanceTipLabel = popPayLabel(QStringLiteral("余额："), style::kSubheadFontSize);
  m_balanceLabel = popPayLabel(QString(), style::kSubheadFontSize);
  m_ticketLabel = popPayLabel(QString(), style::kSubheadFontSize);
  for (ui::Label* label : {m_priceTipLabel, m_amountLabel, m_vipAmountLabel, m_balanceTipLabel, m_balanceLabel,
                           m_ticketLabel})
    addSubview(label);

  m_discountButton = new ZQChangeImagePositionButton;
  m_discountButton->setImagePosition(3);
  m_discountButton->setImagePositionInsets(ui::EdgeInsets{0, 5, 0, 0});
  m_discountButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickDiscountButton(); });
  m_discountButton->setHidden(true);
  addSubview(m_discountButton);

  m_autoBuyButton = new ZQChangeImagePositionButton;
  m_autoBuyButton->setImagePosition(0);
  m_autoBuyButton->setImagePositionInsets(ui::EdgeInsets{0, 0, 0, 6});
  m_autoBuyButton->setTitle(QStringLiteral("自动购买下一章"));
  m_autoBuyButton->titleLabel()->setFont(popPayFont(style::kFootnoteFontSize));
  m_autoBuyButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedAutoBuyButton(); });
  m_autoBuyButton->setSelected(false);
  addSubview(m_autoBuyButton);

  // Gets no target here; setupPayButton attaches the one that fits the balance.
  m_payButton = new ui::Button(ui::Button::Type::Custom);
  m_payButton->titleLabel()->setFont(popPayFont(style::kCalloutFontSize));
  addSubview(m_payButton);

  m_desc = popPayLabel(QString(), style::kMiniFontSize);
  m_desc->setNumberOfLines(0);
  addSubview(m_desc);

  m_maskView = new ui::View;
  m_maskView->setHidden(true);
  addSubview(m_maskView);
  m_errorWrapper = new ui::View;
  m_errorWrapper->setHidden(true);
  m_errorMessageLabel = popPayLabel(QString(), style::kSubheadFontSize);
  m_errorMessageLabel->setTextAlignment(ui::TextAlignment::Center);
  m_errorMessageLabel->setNumberOfLines(0);
  m_errorWrapper->addSubview(m_errorMessageLabel);
  addSubview(m_errorWrapper);

  m_loadingView = ZQRLoadingView::loadingViewAtCenterInView(this, QStringLiteral("正在计算价格..."));
  if (m_loadingView) {
    // Kept out of sight until calculatingChanged shows it for a running price load.
    m_loadingView->dismiss();
    bringSubviewToFront(m_loadingView);
  }

  // Taps on the sheet stay on the sheet; inside the grid they are the grid's.
  m_tapGesture = new ui::TapGestureRecognizer(this);
  // The grid's frame is in the sheet's coordinates, so the touch is taken in the same ones.
  // Refusing to begin inside the grid leaves those touches to option selection.
  m_tapGesture->shouldBegin = [this](ui::GestureRecognizer* g) {
    return !m_collectionView->frame().contains(g->locationInView(this));
  };
  addGestureRecognizer(m_tapGesture);

  // Comes last because it runs on into setupAmountLabelText and placeContent, which touch nearly
  // all the subviews made above. No model is bound yet, so the button starts as the recharge
  // button.
  setupPayButton();
}

// Old observations are cancelled before the model is replaced, so an earlier model can no longer
// update the sheet. A null model just detaches the sheet from the old one.
void ZQRPopPayView::bindViewModel(std::shared_ptr<ZQRPopPayViewModel> viewModel) {
  for (Observation& o : m_observations) o.cancel();
  m_observations.clear();
  m_viewModel = std::move(viewModel);
  if (!m_viewModel) return;
  QPointer<ZQRPopPayView> self(this);
  // With this option each handler also runs while it is being registered, so m_viewModel has to be
  // set before the first observe call.
  const auto initial = int(ObserveOption::Initial);
  m_observations << m_viewModel->calculating().observe(
      this, [self](const bool& now, const bool&) { if (self) self->calculatingChanged(now); }, initial);
  m_observations << m_viewModel->selectedIndexPath().observe(
      this,
      [self](const ui::IndexPath&, const ui::IndexPath&) {
        if (!self) return;
        self->setupPayButton();
        self->setupDiscountButton();
        // Cells read the selection from the model as they are built, so the reload is what moves
        // the highlight to the new option.
        self->m_collectionView->reloadData();
      },
      initial);
  m_observations << m_viewModel->dataSources().observe(
      this, [self](const ZQRPopPayViewModel::Sections&, const ZQRPopPayViewModel::Sections&) {
        if (self) self->reloadData();
      },
      initial);
  // The balances, and whether they cover the price, follow every change while the sheet shows.
  NotificationCenter::defaultCenter().removeObserver(this, QString::fromLatin1(kUserBalanceChangeNotice));
  // The earlier registration is removed first, so that binding again leaves one handler and not
  // two for each balance notice.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (!self) return;
                                                    self->setupAmountLabelText();
                                                    self->setupPayButton();
                                                  });
}

// Switches between three states: loading (mask and spinner), failed (mask and message) and ready
// (neither). The pay button, discount button and sheet height are refreshed in all three, since
// the model's amounts and style may have changed.
void ZQRPopPayView::calculatingChanged(bool calculating) {
  if (calculating) {
    if (m_loadingView) {
      m_loadingView->show();
      bringSubviewToFront(m_loadingView);
    }
    // A message left from an earlier failed load must not show through while the new one runs.
    m_errorWrapper->setHidden(true);
    m_maskView->setHidden(false);
  } else {
    if (m_viewModel && m_viewModel->error()) {
      m_errorMessageLabel->setText(m_viewModel->error()->description);
      if (m_loadingView) m_loadingView->dismiss();
      m_errorWrapper->setHidden(false);
      m_maskView->setHidden(false);
    } else {
      m_maskView->setHidden(true);
      m_errorWrapper->setHidden(true);
      if (m_loadingView) m_loadingView->dismiss();
    }
    // Title and tip change only when a load ends; until then the mask lies over the old ones.
    const bool whole = currentStyle() == 1;
    m_tipLabel->setHidden(whole);
    m_title->setAttributedText(attributeTitleWithTitle(
        whole ? QStringLiteral("整本购买本书") : (m_viewModel ? m_viewModel->chapterTitlePaymentStart() : QString())));
    // The side texts are placed around the title's measured width, so this must follow the new
    // title.
    layoutTitle();
  }
  setupPayButton();
  setupDiscountButton();
  configureDisplayViewAccordingStyle(currentStyle());
}

// Without a model the sheet counts as chapter style, 0.
qint64 ZQRPopPayView::currentStyle() const { return m_viewModel ? m_viewModel->style().get() : 0; }

ui::AttributedString ZQRPopPayView::attributeTitleWithTitle(const QString& title) const {
  if (title.isEmpty()) return ui::AttributedString();
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  ui::TextAttributes attributes;
  // Takes over the label's own font, so the attributed title keeps the size given in awakeFromNib.
  attributes.font = m_title->font();
  attributes.color = currentStyle() == 1 ? look.readPayViewCellItem().fColor : look.readPayViewTitle().fColor;
  return ui::AttributedString(title, attributes);
}

// Centres left text, title and right text as one run. With a sheet 375 wide, side texts of 14 and
// 56 and a title of 150, the run is 220 wide and starts at floor(155 / 2) = 77; the title then
// sits at x = 91 and the right text at 241.
void ZQRPopPayView::layoutTitle() {
  const bool whole = currentStyle() == 1;
  m_titleLeftText->setHidden(whole);
  m_titleRightText->setHidden(whole);
  const double w = bounds().width();
  // Hidden side texts (the whole book) take no room: the title alone is centred.
  const double l = whole ? 0 : std::ceil(m_titleLeftText->sizeThatFits(QSizeF(w, kPopPayViewTitleHeight)).width());
  const double r = whole ? 0 : std::ceil(m_titleRightText->sizeThatFits(QSizeF(w, kPopPayViewTitleHeight)).width());
  // Measured against a width far beyond the sheet's, so the result is the title's full length and
  // can be compared with the room there is.
  const double t = std::ceil(m_title->sizeThatFits(QSizeF(10000, kPopPayViewTitleHeight)).width());
  const double available = w - l - r - 20;
  double width = t;
  double offset = std::floor((w - t - l - r) / 2);
  // A title too long for the room is cut to it, with 10 points left at each side. At width 375
  // with side texts of 14 and 56 it gets 285, starts at x = 24, and the right text ends at 365;
  // the label truncates its tail.
  if (t >= available) {
    width = available;
    offset = 10;
  }
  m_titleX = offset + l;
  m_titleWidth = width;
  m_titleLeftText->setFrame(QRectF(m_titleX - l, kPopPayViewTitleTop, l, kPopPayViewTitleHeight));
  m_title->setFrame(QRectF(m_titleX, kPopPayViewTitleTop, std::max(0.0, width), kPopPayViewTitleHeight));
  m_titleRightText->setFrame(QRectF(m_titleX + width, kPopPayViewTitleTop, r, kPopPayViewTitleHeight));
}

// Chooses between purchase and recharge by whether the balance covers the price; without a model
// it is the recharge. It also refreshes the amount texts, so callers get both from one call.
void ZQRPopPayView::setupPayButton() {
  const bool enough = m_viewModel && m_viewModel->isBalanceEnough();
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  // The previous action is detached before the new one is attached; otherwise one tap would run
  // both the purchase and the recharge. The id is -1 until the first attachment.
  if (m_payTarget >= 0) m_payButton->removeTarget(m_payTarget);
  ZQRStyle style;
  if (enough) {
    m_payTarget = m_payButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedPayButtonPay(); });
    m_payButton->setTitle(QStringLiteral("确认购买"));
    style = look.readerPayButton();
  } else {
    m_payTarget =
        m_payButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { didClickedPayButtonRecharge(); });
    // (The button never gets an attributed title, so a plain one is all there is to set.)
    m_payButton->setTitle(QStringLiteral("余额不足，去充值"));
    style = look.readPayViewChargeButton();
  }
  m_payActionPays = enough;
  m_payButton->setBackgroundColor(style.bgColor);
  m_payButton->setTitleColor(style.fColor);
  setupAmountLabelText();
}

// The value is already cut to tenths of a coin before it is formatted, and "0" stands in when
// formatting yields nothing.
QString ZQRPopPayView::stringOfPrice(qint64 fen) {
  const qint64 tenths = money::coinTenthsFromFen(fen, popPayViewRatio());
  return formatDoubleValue(money::tenthsToDouble(tenths), 1, RoundingMode::Down).value_or(QStringLiteral("0"));
}

ui::AttributedString ZQRPopPayView::attributeAmountWithPrice(qint64 price, bool discounted, qint64 rawPrice) {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const QString number = stringOfPrice(price);
  ui::TextAttributes base;
  base.font = popPayFont(style::kBodyFontSize);
  base.color = look.readPayViewSubTitle().fColor;
  ui::AttributedString text(QStringLiteral("%1墨鲸币").arg(number), base);
  // The index of the coin name equals the number's length, so the large font covers just the
  // number: for "12.5墨鲸币" it is 4, the characters 0 to 3.
  const int coinName = int(text.text().indexOf(QStringLiteral("墨")));
  ui::TextAttributes big;
  big.font = popPayFont(style::kDisplayFontSize);
  big.color = look.readPayViewTitle().fColor;
  text.addAttributes(0, coinName, big);
  if (discounted) {
    ui::TextAttributes member;
    member.font = popPayFont(style::kCaptionFontSize);
    member.color = style::kTextGrey;
    text.append(QStringLiteral(" 会员价"), member);
    ui::TextAttributes raw;
    raw.font = popPayFont(style::kCaptionFontSize);
    raw.color = popPayRawColor();
    const QString rawText = QStringLiteral("（原价%1墨鲸币）").arg(stringOfPrice(rawPrice));
    // Position of the opening bracket. For "（原价12.5墨鲸币）", 11 characters long, the strike starts
    // one further on and covers 9, leaving both brackets clear.
    const int start = text.length();
    text.append(rawText, raw);
    ui::TextAttributes struck;
    struck.strikethrough = ui::UnderlineStyle::Single;
    struck.strikethroughColor = popPayRawColor();
    // Inside the brackets only.
    text.addAttributes(start + 1, int(rawText.size()) - 2, struck);
  }
  return text;
}

// Rewrites the price, member price and both balances from the model, with zeros when there is
// none, and then places everything again because these labels are sized by their text.
void ZQRPopPayView::setupAmountLabelText() {
  const auto vm = m_viewModel;
  const qint64 amount = vm ? vm->amount() : 0;
  // The raw amount is a double; it is clamped before the cast, because converting a value outside
  // the range of qint64 is undefined. Trunc drops any part of a fen.
  const qint64 raw = vm ? qint64(std::trunc(std::clamp(vm->rawAmount(), -9.0e15, 9.0e15))) : 0;
  const bool onSale = vm && vm->isOnSale();
  m_amountLabel->setAttributedText(attributeAmountWithPrice(amount, onSale, raw));

  // Stays the raw price when no plan or no factor is known. The integer division by 10 turns
  // tenths of a fen into whole fen, dropping the rest: 1257 becomes 125.
  qint64 member = raw;
  if (vm) {
    if (const auto plan = vm->vipDiscountPlan(); plan && plan->factor())
      member = money::applyFactorTenths(raw, *plan->factor()) / 10;
  }
  m_vipAmountLabel->setText(QStringLiteral("会员价：%1墨鲸币").arg(stringOfPrice(member)));
  // Hidden during a sale as well, since the amount label then carries the member price itself.
  m_vipAmountLabel->setHidden(!vm || onSale || !vm->haveDiscountPlan());

  const double coin = vm ? vm->balanceCoin() : 0;
  const double tickets = vm ? vm->balanceTicketRMB() : 0;
  // Coins are cut, not rounded, so the text never shows more than the balance: 12.39 reads 12.3.
  // Tickets below are rounded half to even at two digits, so 1.125 reads 1.12 and 1.375 reads
  // 1.38.
  m_balanceLabel->setText(
      QStringLiteral("%1墨鲸币").arg(formatDoubleValue(coin, 1, RoundingMode::Down).value_or(QStringLiteral("0"))));
  m_ticketLabel->setText(QStringLiteral("%1元听读券")
                             .arg(formatDoubleValue(tickets, 2, RoundingMode::HalfEven).value_or(QStringLiteral("0"))));
  placeContent();
}

// The button shows only when a discount plan exists, the balance covers the price and no member
// price is applied yet. Both outcomes end in placeContent, because a visible button may claim a
// row of its own and push the rows below it down.
void ZQRPopPayView::setupDiscountButton() {
  const auto vm = m_viewModel;
  const bool shown = vm && vm->haveDiscountPlan() && vm->isBalanceEnough() && !vm->isOnSale();
  if (!shown) {
    m_discountButton->setHidden(true);
    placeContent();
    return;
  }
  const ZQRStyle style = ZQRUIAppearance::defaultAppearance().readPayViewDiscountLabelToBeVip();
  if (style.font) m_discountButton->titleLabel()->setFont(*style.font);
  m_discountButton->setTitleColor(style.fColor);
  m_discountButton->setUserInteractionEnabled(true);
  const ui::Image arrow = ui::ImageStore::named(popPayNight() ? QStringLiteral("cycle_enter_night")
                                                              : QStringLiteral("cycle_enter_day"));
  m_discountButton->setImage(arrow, ui::StateNormal);
  m_discountButton->setImage(arrow, ui::StateHighlighted);
  m_discountButton->setTitle(vm->discountText());
  m_discountButton->setHidden(false);
  // Title and font are set by now; placeContent measures both to decide where the button goes.
  placeContent();
}

// Applies a style to the sheet as a whole: which parts show, the explanation text and the sheet's
// own height and position in its host.
void ZQRPopPayView::configureDisplayViewAccordingStyle(qint64 style) {
  const bool whole = style != 0;
  // Stored before the frame changes, because placeContent reads it, also when a layout pass calls
  // it.
  m_layoutStyle = style;
  m_autoBuyButton->setHidden(whole);
  m_collectionView->setHidden(whole);
  m_line->setHidden(whole);
  const double rate = ZQUserManager::shareUserManager().ratioCoinToRMB();
  const QString rateText = formatDoubleValue(rate, 2, RoundingMode::Down).value_or(QStringLiteral("10"));
  const QString first = QStringLiteral("1.兑换关系：人民币1元＝%1墨鲸币；").arg(rateText);
  const QString explanation =
      whole ? first + QStringLiteral("\n2.数字阅读作品购买成功后不可退回。")
            : first + QStringLiteral("\n2.选购章节中免费和已购章节会自动跳过；\n3.数字阅读作品购买成功后不可退回。");
  ui::AttributedString text = attributedString(explanation, 2);
  ui::TextAttributes font;
  font.font = m_desc->font();
  // The font is laid over the whole string so that measuring the explanation in placeContent uses
  // the label's size.
  text.addAttributes(0, text.length(), font);
  m_desc->setAttributedText(text);

  const double height = whole ? kWholeBookHeight : kChapterHeight;
  QRectF f = frame();
  // Without a host the current bottom edge serves as the reference, so a change of height moves
  // only the top.
  const double hostHeight = superview() ? superview()->bounds().height() : f.bottom();
  // Open, its bottom stays on the screen's; closed, it stays below it.
  const bool closed = superview() && f.top() >= hostHeight - 0.5;
  f.setHeight(height);
  // In a host 667 high, an open sheet in chapter style gets its top at 667 - 404 = 263, and one of
  // 282 at 385. A closed one, with its top at 666.5 or lower, is put at 667 and stays out of view.
  f.moveTop(closed ? hostHeight : hostHeight - height);
  setFrame(f);
  layoutIfNeeded();
  placeContent();
}

// Sets the frames from top to bottom with a running y. Without an extra discount row, chapter
// style puts the price at 162, the balance at 220, the box at 248, the pay button at 278 and the
// explanation at 332; whole-book style has the price at 52, the balance at 110, the pay button at
// 138 and the explanation at 192. Only frames and stacking change here, so it can be called as
// often as needed.
void ZQRPopPayView::placeContent() {
  const double w = bounds().width();
  const bool whole = m_layoutStyle != 0;
  m_collectionView->setFrame(QRectF(0, kPopPayViewGridTop, w, kPopPayViewGridHeight));
  const double lineWidth = 0.5;
  m_line->setFrame(QRectF(sectionInset(), kPopPayViewGridTop + kPopPayViewGridHeight, w - 2 * sectionInset(), lineWidth));
  const double tipTop = kPopPayViewGridTop + kPopPayViewGridHeight + 5;
  m_tipLabel->setFrame(QRectF(kPopPayViewSide, tipTop, w - 2 * kPopPayViewSide, kPopPayViewTipHeight));

  double y = whole ? kPopPayViewPriceTopWhole : tipTop + kPopPayViewTipHeight + kPopPayViewPriceBelowTip;
  const double valueX = kPopPayViewSide + kPopPayViewCaptionWidth;
  m_priceTipLabel->setFrame(QRectF(kPopPayViewSide, y, kPopPayViewCaptionWidth, kPopPayViewAmountHeight));
  m_amountLabel->setFrame(QRectF(valueX, y, w - valueX - kPopPayViewSide, kPopPayViewAmountHeight));
  y += kPopPayViewAmountHeight;
  const double vipWidth = std::ceil(m_vipAmountLabel->sizeThatFits(QSizeF(w, kPopPayViewLineHeight)).width());
  // The line below the price is reserved even while this label is hidden, so the rows below do not
  // jump when it appears.
  m_vipAmountLabel->setFrame(QRectF(valueX, y, vipWidth, kPopPayViewLineHeight));
  // The become-VIP button at the right of the amount's row (it never shows beside a
  // member price, the only long amount); where its line does not fit there (a narrow
  // screen) it takes a row of its own under the member price.
  const double amountWidth = std::ceil(m_amountLabel->sizeThatFits(QSizeF(w, kPopPayViewAmountHeight)).width());
  const double discountWidth = std::ceil(ui::TextMetrics::shared()
                                             .singleLineSize(m_discountButton->currentTitle(),
                                                             m_discountButton->titleLabel()->font())
                                             .width()) + 5 + 12;
  // Room left of the right margin once the amount and a gap of 15 are taken off. At width 375 with
  // an amount 120 wide it is 375 - 60 - 120 - 30 = 165, so a button of 150 fits and one of 200
  // takes its own row.
  const double besideAmount = w - valueX - amountWidth - 2 * kPopPayViewSide;
  // A hidden button always takes this branch, so no row is kept for it.
  if (discountWidth <= besideAmount || m_discountButton->isHidden()) {
    // Very long amounts make the room negative; the width then stops at zero.
    const double width = std::max(0.0, std::min(discountWidth, besideAmount));
    // Here y is already below the amount row; going back half that row and half the button's 24
    // points centres the button on the amount.
    m_discountButton->setFrame(QRectF(w - kPopPayViewSide - width, y - kPopPayViewAmountHeight / 2 - 12, width, 24));
    y += kPopPayViewLineHeight + kPopPayViewGap;
  } else {
    y += kPopPayViewLineHeight;
    const double width = std::min(discountWidth, w - valueX - kPopPayViewSide);
    m_discountButton->setFrame(QRectF(valueX, y, width, kPopPayViewLineHeight + 4));
    // The own row pushes everything below it down by 20 points compared with the other branch.
    y += kPopPayViewLineHeight + 4 + kPopPayViewGap;
  }
  m_balanceTipLabel->setFrame(QRectF(kPopPayViewSide, y, kPopPayViewCaptionWidth, kPopPayViewLineHeight + 4));
  const double balanceWidth = std::ceil(m_balanceLabel->sizeThatFits(QSizeF(w, kPopPayViewLineHeight)).width());
  m_balanceLabel->setFrame(QRectF(valueX, y, balanceWidth, kPopPayViewLineHeight + 4));
  // Follows the coin balance after 10 points and gets whatever width is left, down to none.
  m_ticketLabel->setFrame(QRectF(valueX + balanceWidth + 10, y, std::max(0.0, w - valueX - balanceWidth - 10 - kPopPayViewSide),
                                 kPopPayViewLineHeight + 4));
  y += kPopPayViewLineHeight + 4 + kPopPayViewGap;
  // The pay button under the box (chapter style) or under the balance (whole book).
  const double boxTitle = std::ceil(
      ui::TextMetrics::shared().singleLineSize(m_autoBuyButton->currentTitle(), m_autoBuyButton->titleLabel()->font()).width());
  // The 6 repeats the image inset set in awakeFromNib; a change there belongs here too.
  m_autoBuyButton->setFrame(QRectF(kPopPayViewSide, y, boxTitle + 20 + 6 + 4, kPopPayViewAutoBuyHeight));
  // The box is hidden for a whole book, so its row is given to the pay button.
  if (!whole) y += kPopPayViewAutoBuyHeight + kPopPayViewGap;
  m_payButton->setFrame(QRectF(kPopPayViewSide, y, w - 2 * kPopPayViewSide, kPopPayViewPayHeight));
  y += kPopPayViewPayHeight + 10;
  const double descWidth = w - 2 * kPopPayViewSide;
  // The text wraps at the width between the margins, and the label grows to the height this takes.
  m_desc->setFrame(QRectF(kPopPayViewSide, y, descWidth, std::ceil(m_desc->sizeThatFits(QSizeF(descWidth, 1000)).height())));

  const QRectF b = bounds();
  m_maskView->setFrame(b);
  m_errorWrapper->setFrame(b);
  m_errorMessageLabel->setFrame(QRectF(20, 0, std::max(0.0, b.width() - 40), b.height()));
  // Restacked on every pass: the mask covers the content, the error message lies over the mask and
  // the spinner over both.
  bringSubviewToFront(m_maskView);
  bringSubviewToFront(m_errorWrapper);
  if (m_loadingView) bringSubviewToFront(m_loadingView);
}

// Colours are applied again on each pass, so a switch between day and night shows up with the next
// layout. Placing follows because it depends on the new bounds, and layoutTitle does too.
void ZQRPopPayView::layoutSubviews() {
  ui::View::layoutSubviews();
  configureUIWithSelfTheme();
  placeContent();
  layoutTitle();
}

void ZQRPopPayView::configureUIWithSelfTheme() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const bool night = popPayNight();
  const QColor background = look.readToolBarBGColor();
  // Mask and error view get the same colour as the sheet, so a covered sheet looks like an empty
  // one.
  for (ui::View* v : {static_cast<ui::View*>(this), static_cast<ui::View*>(m_collectionView), m_errorWrapper,
                      static_cast<ui::View*>(m_errorMessageLabel), m_maskView})
    v->setBackgroundColor(background);
  m_autoBuyButton->setTitleColor(style::reader::kCheckboxTitle, ui::StateNormal);
  m_line->setBackgroundColor(night ? style::reader::kNightLine : style::kSeparator);
  m_vipAmountLabel->setTextColor(popPayRawColor());
  const QString suffix = night ? QStringLiteral("night") : QStringLiteral("day");
  m_autoBuyButton->setImage(ui::ImageStore::named(QStringLiteral("autobuy-selected-") + suffix), ui::StateSelected);
  // Selected and pressed together is a state of its own; giving it the ticked picture keeps the
  // tick while a finger is down.
  m_autoBuyButton->setImage(ui::ImageStore::named(QStringLiteral("autobuy-selected-") + suffix),
                            ui::StateSelected | ui::StateHighlighted);
  const ui::Image normal = ui::ImageStore::named(QStringLiteral("autobuy-normal-") + suffix);
  m_autoBuyButton->setImage(normal, ui::StateNormal);
  m_autoBuyButton->setImage(normal, ui::StateHighlighted);
  m_desc->setTextColor(look.readPayViewExplain().fColor);
  m_errorMessageLabel->setTextColor(look.readPayViewSubTitle().fColor);
  const QColor side = look.readPayViewCellItem().fColor;
  m_titleLeftText->setTextColor(side);
  for (ui::Label* label : {m_titleRightText, m_tipLabel, m_priceTipLabel, m_balanceTipLabel, m_balanceLabel, m_ticketLabel})
    label->setTextColor(side);
  m_payButton->setTitleColor(look.readerPayButton().fColor);
  m_payButton->layer().setCornerRadius(4);
  m_payButton->setClipsToBounds(true);
}

void ZQRPopPayView::setupAutoBuyCheckboxDefault(bool checked) { m_autoBuyButton->setSelected(checked); }

bool ZQRPopPayView::isAutoBuy() const { return m_autoBuyButton->isSelected(); }

void ZQRPopPayView::reloadData() { m_collectionView->reloadData(); }

// Does nothing without a model. The load is cancelled before the selection goes back to the first
// option, and that change comes back through the selection observer, which refreshes the button
// and the grid.
void ZQRPopPayView::dismiss() {
  if (!m_viewModel) return;
  m_viewModel->calculatePriceCommand()->cancel();
  m_viewModel->setSelectedIndexPath(ui::IndexPath(0, 0));
}

// ---- taps ----

void ZQRPopPayView::didClickedPayButtonPay() {
  // Each command is optional; a tap without one set by the host has no effect.
  if (m_jumpToPayCommand) m_jumpToPayCommand->execute(true);
}

void ZQRPopPayView::didClickedPayButtonRecharge() {
  if (m_jumpToRechargeCommand) m_jumpToRechargeCommand->execute(true);
}

void ZQRPopPayView::didClickDiscountButton() {
  if (m_jumpToVIPMemberVCCommand) m_jumpToVIPMemberVCCommand->execute();
}

void ZQRPopPayView::didClickedAutoBuyButton() {
  // The box flips before the command runs, so the command's argument and isAutoBuy() both give the
  // new state.
  m_autoBuyButton->setSelected(!m_autoBuyButton->isSelected());
  if (m_autoBuyButtonTapCommand) m_autoBuyButtonTapCommand->execute(m_autoBuyButton->isSelected());
}

// ---- grid ----

double ZQRPopPayView::sectionInset() { return zqrScreenClass() == ZQRScreenClass::Large ? 15 : 10; }

int ZQRPopPayView::numberOfSectionsInCollectionView(ui::CollectionView*) {
  return m_viewModel ? int(m_viewModel->dataSources().get().size()) : 0;
}

int ZQRPopPayView::numberOfItemsInSection(ui::CollectionView*, int section) {
  if (!m_viewModel) return 0;
  // value() yields an empty list for a section that does not exist, which counts as no items.
  return int(m_viewModel->dataSources().get().value(section).size());
}

// Cells are reused, so every visible property is set again each time, for chosen and unchosen
// options alike; one left out would carry over from another option.
ui::CollectionViewCell* ZQRPopPayView::cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) {
  auto* cell = collection->dequeueReusableCell<ZQRPopPayItemCell>(kPopPayViewCellId, p);
  // If no cell of the expected class comes back, the plain one is handed over without content.
  if (!cell) return collection->dequeueReusableCell(kPopPayViewCellId, p);
  // An index outside the model's current options gives a null item, and the cell then shows an
  // empty title.
  const ZQRPayItemPtr item = m_viewModel ? m_viewModel->dataSources().get().value(p.section).value(p.row) : nullptr;
  const ZQRStyle style = ZQRUIAppearance::defaultAppearance().readPayViewCellItem();
  const bool selected = m_viewModel && m_viewModel->selectedIndexPath().get() == p;
  cell->setSelected(selected);
  cell->textLabel()->setText(item ? item->title : QString());
  // Options of 100 chapters or more use the smaller font: a payCount of 99 still gets the body
  // size.
  cell->textLabel()->setFont(
      popPayFont(item && item->payCount >= 100 ? style::kFootnoteFontSize : style::kBodyFontSize));
  cell->textLabel()->setTextColor(selected ? style.hightColor : style.fColor);
  cell->contentView()->layer().setBorderWidth(double(style.borderWith));
  cell->contentView()->layer().setBorderColor(selected ? style.hightColor : style.boderColor);
  cell->contentView()->layer().setCornerRadius(3);
  return cell;
}

// Only passes the index on. The highlight does not move here but when the model's selection
// changes and the grid reloads.
void ZQRPopPayView::didSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath& p) {
  if (m_selectPayItemCommand) m_selectPayItemCommand->execute(QVariant::fromValue(p));
}

QSizeF ZQRPopPayView::sizeForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath&) {
  const double inset = sectionInset();
  // Four cells, three gaps and two side insets share the width: at 375 with an inset of 15, (375 -
  // 30 - 45) / 4 = 75. At 320 with 10 it is 67.5, floored to 67 so that the fourth cell still fits
  // in its row.
  const double width = std::floor((collection->bounds().width() - inset - inset - 3 * inset) / 4);
  return QSizeF(std::max(0.0, width), kItemHeight);
}

// The 10 points above and below are part of the grid's fixed height of 88, so these values change
// together.
std::optional<ui::EdgeInsets> ZQRPopPayView::insetForSectionAtIndex(ui::CollectionView*, int) {
  const double inset = sectionInset();
  return ui::EdgeInsets{10, inset, 10, inset};
}

}  // namespace zq
