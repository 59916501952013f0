/*
 * Builds and runs a bottom sheet for opening or renewing a VIP membership. show() creates it for a
 * pay type and puts it in an overlay that becomes its parent; viewDidLoad then makes the views
 * that type needs, lays them out and selects a package. Packages and month buttons are two cached
 * lists in the same order, tied together by m_monthSelectedIndex, which monthBtnTouch sets and
 * payBtnTouch reads. Paying starts the closing animation and passes the chosen package to
 * ZQPurchase. The sheet's height is a sum fixed per pay type, so it has to change together with
 * the offsets in layoutElements.
 */
#include "pay/ui/ZQQuickVipPayVC.h"

#include <algorithm>

#include "app/ZQStrategyStore.h"
#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "base/InternalNullExtention.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQVipRights.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "pay/ui/ZQWebLinkView.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {

constexpr double kMargin = 15;
// Serves as tile width, tile height, the step from one tile to the next and the height of the
// visible strip.
constexpr double kRightsSide = 85;
constexpr qint64 kQuickVipPayVCMembershipOrderType = 23;
// Package quantities are in days and the division drops the remainder: 90 gives 3 months, 365
// gives 12.
constexpr int kDaysPerMonth = 30;

const QString kTrialText =
    QStringLiteral("此书为VIP会员特享的试听新书，VIP会员可以免费在线试听（不能下载）。您当前非会员，请开通VIP会员后收听。");
const QString kChapterText =
    QStringLiteral("此章节暂时听提供给VIP会员在线试听（不能下载），您当前非会员，请开通VIP会员后收听。");

QFont quickVipPayVCSystemFont(double size) { return ui::TextMetrics::shared().font(size); }

qint64 integerValue(const QString& text) {
  return leadingInteger(text, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

ui::Label* quickVipPayVCLabel(const QString& text, double fontSize, const QColor& color) {
  auto* l = new ui::Label(text);
  l->setFont(quickVipPayVCSystemFont(fontSize));
  l->setTextColor(color);
  return l;
}

ui::View* line() {
  auto* v = new ui::View();
  v->setBackgroundColor(lineColor_d0d0d0());
  return v;
}

}  // namespace

ZQQuickVipPayVC::ZQQuickVipPayVC(qint64 payType, QObject* parent) : ZQQuickVipPayVC(payType, 0, parent) {}

// The default index is stored unchecked because the packages aren't loaded yet; viewDidLoad checks
// it against the buttons.
ZQQuickVipPayVC::ZQQuickVipPayVC(qint64 payType, qint64 defaultProductIndex, QObject* parent)
    : ZQBaseVC(parent), m_curPayType(payType), m_monthSelectedIndex(defaultProductIndex) {}

// Returns null for a pay type outside 0 to 3. The caller gets a QPointer, not ownership: it turns
// null once the overlay has deleted the sheet.
QPointer<ZQQuickVipPayVC> ZQQuickVipPayVC::show(qint64 payType, qint64 defaultProductIndex) {
  if (payType < 0 || payType > 3) return nullptr;
  auto* sheet = new ZQQuickVipPayVC(payType, defaultProductIndex);
  QPointer<ZQQuickVipPayVC> guard(sheet);
  // The callback holds a guarded pointer because the overlay may call it when the sheet no longer
  // exists.
  ZQTranslucenceView::showCustomView(sheet->view(), true, 1, [guard](ZQTranslucenceView*, ui::View*) {
    if (guard) guard->dismiss();
  });
  // The overlay hosting the view owns the sheet from now on.
  if (ui::View* overlay = sheet->view()->superview()) sheet->setParent(overlay);
  return guard;
}

// Decides both whether the rights views are created and, through the same resolution test in
// viewDidLoad, how tall the sheet is. The two tests have to stay equal, or the strip is cut off or
// leaves a gap.
bool ZQQuickVipPayVC::showsRights() const {
  if (m_curPayType == ZQQuickVipOpen) return true;
  return (m_curPayType == ZQQuickVipTrial || m_curPayType == ZQQuickVipChapter) && currentResolution() >= 3;
}

// Loaded once and kept in an optional, so an empty result is remembered too and not queried again.
// Later calls return the same order, which the button indexes rely on.
const ZQList<ZQStrategy>& ZQQuickVipPayVC::vipProducts() {
  if (!m_vipProducts) {
    ZQList<ZQStrategy> list;
    for (const auto& s : ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("ios_freeAdvert")))
      if (s) list << s;
    // Longest package first; packages of equal length keep the order the store gave. Null entries
    // were dropped above, so the comparison and the later users can dereference freely.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->quantity > b->quantity; });
    m_vipProducts = list;
  }
  return *m_vipProducts;
}

// Price of one month at the standard rate, taken from the last matching strategy; 0 when there is
// none or the last entry is null. It feeds the struck-out list price only, not the sum that is
// charged.
qint64 ZQQuickVipPayVC::standardMonthPrice() const {
  const ZQStrategyList standard =
      ZQStrategyStore::shareStrategyStore().quaryStrategyWithStrategyMark(QStringLiteral("ios_freeAdvert_standard"));
  if (standard.isEmpty() || !standard.last()) return 0;
  return integerValue(standard.last()->incDecValue);
}

// Makes one button per package, in the order of vipProducts(), so that a button's index is also
// its package's index. Sorting or filtering one list alone would sell a different package from the
// one shown.
const QList<ui::Button*>& ZQQuickVipPayVC::monthBtns() {
  if (!m_monthBtns) {
    QList<ui::Button*> buttons;
    for (const auto& product : vipProducts()) {
      auto* button = new ui::Button(ui::Button::Type::Custom);
      // The title shows months, so a package of 180 days reads "6".
      button->setTitle(QString::number(product->quantity / kDaysPerMonth));
      button->titleLabel()->setFont(quickVipPayVCSystemFont(style::kBodyFontSize));
      button->setTitleColor(style::kTextBlack, ui::StateNormal);
      button->setTitleColor(style::kOrange, ui::StateSelected);
      button->layer().setCornerRadius(3);
      button->layer().setBorderWidth(1);
      button->layer().setBorderColor(style::kOrange);
      button->addTarget(this, ui::TouchUpInside, [this, button](ui::Control*) { monthBtnTouch(button); });
      buttons << button;
    }
    m_monthBtns = buttons;
  }
  return *m_monthBtns;
}

// Built on first use and then reused. Tiles stand side by side without gaps: the third starts at x
// = 170, and five rights make the content 425 wide, which scrolls on a narrower screen.
ui::ScrollView* ZQQuickVipPayVC::vipRightsShowV() {
  if (!m_vipRightsShowV) {
    registerVipZoneArt();
    m_vipRightsShowV = new ui::ScrollView();
    m_vipRightsShowV->setShowsHorizontalScrollIndicator(false);
    const QList<ZQVipRight> rights = loadVipRights();
    for (int i = 0; i < rights.size(); ++i) {
      auto model = std::make_shared<ZQWebLinkViewModel>();
      // The last icon in the list is the one shown; a right without icons gets an empty image
      // name.
      model->imageName = rights[i].icons.isEmpty() ? QString() : rights[i].icons.last();
      model->title = rights[i].name;
      model->titleColor = style::kTextLightGrey;
      model->contentSpace = 11;
      model->userInteractionEnabled = false;
      auto* tile = new ZQWebLinkView(model);
      tile->setFrame(QRectF(kRightsSide * i, 18, kRightsSide, kRightsSide));
      m_vipRightsShowV->addSubview(tile);
    }
    m_vipRightsShowV->setContentSize(QSizeF(kRightsSide * rights.size(), kRightsSide));
  }
  return m_vipRightsShowV;
}

// The order matters: the text height goes into the sheet height, that into the frame, and
// layoutElements needs the frame's width and all the views. The first selection comes last because
// it writes into the amount label.
void ZQQuickVipPayVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  ui::View* root = view();
  root->setBackgroundColor(style::kWhite);
  const QSizeF screen = Device::profile().screenSize();

  // The description's height as a label sizes itself, at the width it is laid out in
  // (the sheet's less both margins), so that no line of it is cut off.
  {
    ui::Label measure(m_curPayType == ZQQuickVipTrial ? kTrialText : kChapterText);
    measure.setFont(quickVipPayVCSystemFont(style::kBodyFontSize));
    measure.setNumberOfLines(0);
    m_payPromptLabelHeight = measure.sizeThatFits(QSizeF(root->bounds().width() - 2 * kMargin, 1.0e6)).height();
  }
  // For a description of height h, layoutElements puts the bottom of the pay button at h + 249, so
  // 272 leaves 23 below it. With the rights strip the last view ends at h + 369, inside the h +
  // 372 of the taller sheet.
  if (m_curPayType == ZQQuickVipRenew) m_quickVipPayVCHeight = 213;
  else if (m_curPayType == ZQQuickVipOpen) m_quickVipPayVCHeight = 326;
  else m_quickVipPayVCHeight = m_payPromptLabelHeight + (currentResolution() >= 3 ? 372 : 272);
  root->setFrame(QRectF(0, screen.height() - m_quickVipPayVCHeight, screen.width(), m_quickVipPayVCHeight));

  const bool described = m_curPayType == ZQQuickVipTrial || m_curPayType == ZQQuickVipChapter;
  if (m_curPayType >= 1 && m_curPayType <= 3) {
    // Indexed directly by pay type. Entry 0 only fills the place, since the range check above
    // keeps type 0 from getting a title.
    static const QString titles[] = {QString(), QStringLiteral("开通会员"), QStringLiteral("开通会员试听"),
                                     QStringLiteral("开通会员听VIP章节")};
    m_payTypeTitleL = quickVipPayVCLabel(titles[m_curPayType], style::kHeadlineFontSize, style::kTextBlack);
    m_payTypeTitleL->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(m_payTypeTitleL);
  }
  if (described) {
    m_payTypeDesL =
        quickVipPayVCLabel(m_curPayType == ZQQuickVipTrial ? kTrialText : kChapterText, style::kBodyFontSize, style::kTextDark);
    m_payTypeDesL->setNumberOfLines(0);
    root->addSubview(m_payTypeDesL);
    m_separateLine_1 = line();
    root->addSubview(m_separateLine_1);
  }
  m_payMonthTitleL = quickVipPayVCLabel(m_curPayType == ZQQuickVipRenew ? QStringLiteral("续费月份：") : QStringLiteral("开通月份："),
                                        style::kBodyFontSize, style::kTextBlack);
  root->addSubview(m_payMonthTitleL);
  for (ui::Button* button : monthBtns()) root->addSubview(button);
  if (monthBtns().isEmpty()) {
    // No package to buy: the row of month buttons says so, as the purchase would.
    m_noPackageL = quickVipPayVCLabel(ZQPurchase::resultText(ZQTradeOrder::kProductInfoFailed), style::kBodyFontSize, style::kTextDark);
    m_noPackageL->setTextAlignment(ui::TextAlignment::Center);
    root->addSubview(m_noPackageL);
  }
  m_separateLine_2 = line();
  root->addSubview(m_separateLine_2);
  m_payMoneyDesL = quickVipPayVCLabel(QString(), style::kBodyFontSize, style::kTextBlack);
  root->addSubview(m_payMoneyDesL);
  m_payBtn = new ui::Button(ui::Button::Type::Custom);
  m_payBtn->setTitle(m_curPayType == ZQQuickVipRenew ? QStringLiteral("立即续费") : QStringLiteral("立即开通"));
  m_payBtn->setTitleColor(style::kWhite);
  m_payBtn->titleLabel()->setFont(quickVipPayVCSystemFont(style::kBodyFontSize));
  m_payBtn->setBackgroundColor(style::kOrange);
  m_payBtn->layer().setCornerRadius(4);
  m_payBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { payBtnTouch(); });
  root->addSubview(m_payBtn);
  if (showsRights()) {
    // Added before the caption, whose white background then covers the middle of this line, so the
    // text appears set into the rule.
    m_separateLine_3 = line();
    root->addSubview(m_separateLine_3);
    m_vipRightsTitleL =
        quickVipPayVCLabel(QStringLiteral("开通VIP会员后将享受"), style::kFootnoteFontSize, style::kTextLightGrey);
    m_vipRightsTitleL->setTextAlignment(ui::TextAlignment::Center);
    m_vipRightsTitleL->setBackgroundColor(style::kWhite);
    root->addSubview(m_vipRightsTitleL);
    root->addSubview(vipRightsShowV());
  }
  layoutElements();

  // With no package there is nothing to select or buy.
  const QList<ui::Button*>& buttons = monthBtns();
  // monthBtnTouch isn't called on this path, so the amount label stays blank.
  if (buttons.isEmpty()) {
    m_payBtn->setEnabled(false);
    m_payBtn->setAlpha(0.5);
    return;
  }
  // An index outside the list falls back to the first button: with three packages, a default of 5
  // selects 0.
  const qint64 index = m_monthSelectedIndex >= 0 && m_monthSelectedIndex < buttons.size() ? m_monthSelectedIndex : 0;
  buttons.at(index)->setSelected(true);
  monthBtnTouch(buttons.at(index));
}

// Works from top to bottom, each frame resting on the one before, so a changed offset moves
// everything below it. Optional views are tested for null and take no room when absent.
void ZQQuickVipPayVC::layoutElements() {
  const double W = view()->bounds().width();
  const double rowWidth = W - 2 * kMargin;
  const double pixel = ZQTools::lineWidthBaseDevice();
  double captionTop = 18;  // below the sheet's top, the title's top or the first line's top
  if (m_payTypeTitleL) {
    m_payTypeTitleL->setFrame(QRectF(kMargin, 18, rowWidth, 17));
    captionTop = m_payTypeTitleL->frame().top() + 18;
  }
  if (m_payTypeDesL) {
    // Reads the title's frame without a null test, so each pay type with a description must also
    // have a title.
    m_payTypeDesL->setFrame(QRectF(kMargin, m_payTypeTitleL->frame().bottom() + 15, rowWidth, m_payPromptLabelHeight));
    m_separateLine_1->setFrame(QRectF(kMargin, m_payTypeDesL->frame().bottom() + 15, rowWidth, pixel));
    captionTop = m_separateLine_1->frame().top() + 18;
  }
  m_payMonthTitleL->setFrame(QRectF(kMargin, captionTop, rowWidth, 15));
  const QList<ui::Button*>& buttons = monthBtns();
  const qsizetype n = buttons.size();
  if (n > 0) {
    // Equal widths with one margin before, between and after the buttons. At W = 375 and three
    // buttons each is (375 - 60) / 3 = 105 wide, at x = 15, 135 and 255. The test for n > 0 also
    // avoids dividing by zero.
    const double width = (W - kMargin * double(n + 1)) / double(n);
    for (qsizetype i = 0; i < n; ++i)
      buttons.at(i)->setFrame(QRectF(kMargin + double(i) * (width + kMargin), m_payMonthTitleL->frame().bottom() + 10,
                                     width, 34));
  }
  if (m_noPackageL) m_noPackageL->setFrame(QRectF(kMargin, m_payMonthTitleL->frame().bottom() + 10, rowWidth, 34));
  // The row of buttons, or the label that replaces it, takes 10 + 34 of these 62 points and leaves
  // 18 above the line. The distance is fixed, so the views below stay put when there are no
  // packages.
  const double line2Top = m_payMonthTitleL->frame().bottom() + 62;
  m_separateLine_2->setFrame(QRectF(kMargin, line2Top, rowWidth, pixel));
  m_payMoneyDesL->setFrame(QRectF(kMargin, line2Top + 10, rowWidth, 24));
  m_payBtn->setFrame(QRectF(kMargin, line2Top + 45, rowWidth, 44));
  // The one test stands for all three rights views, which viewDidLoad creates together.
  if (m_vipRightsTitleL) {
    m_vipRightsTitleL->setFrame(QRectF((W - 160) / 2, m_payBtn->frame().bottom() + 22, 160, 13));
    m_separateLine_3->setFrame(QRectF(kMargin, m_vipRightsTitleL->frame().center().y(), rowWidth, pixel));
    m_vipRightsShowV->setFrame(QRectF(0, m_vipRightsTitleL->frame().bottom(), W, kRightsSide));
  }
}

// Makes the given button the only selected one, records its index and rewrites the amount line. A
// button that isn't in the list is ignored, and touching the selected one again gives the same
// result.
void ZQQuickVipPayVC::monthBtnTouch(ui::Button* button) {
  const QList<ui::Button*>& buttons = monthBtns();
  const qsizetype index = buttons.indexOf(button);
  if (index < 0) return;
  for (ui::Button* b : buttons) {
    const bool selected = b == button;
    b->layer().setBorderColor(selected ? style::kOrange : style::kDisabledGrey);
    b->setSelected(selected);
  }
  m_monthSelectedIndex = index;
  const auto& product = vipProducts().at(index);
  // What the same months would cost at the standard rate: 90 days at 15 a month gives 3 * 15 = 45.
  const qint64 listPrice = (product->quantity / kDaysPerMonth) * standardMonthPrice();
  const QString price = product->incDecValue;
  QString text = QStringLiteral("所需金额：%1 元").arg(price);
  const QString bracket = QStringLiteral("(原价%1元)").arg(listPrice);
  // Packages of 30 days or less show the price alone, as there is no longer term to compare.
  if (product->quantity > kDaysPerMonth) text += QStringLiteral(" ") + bracket;

  ui::TextAttributes base;
  base.font = quickVipPayVCSystemFont(style::kBodyFontSize);
  base.color = style::kTextBlack;
  ui::AttributedString amount(text, base);
  if (product->quantity > kDaysPerMonth) {
    // The bracket is the end of the text, so its start follows from the two lengths without a
    // search.
    const int start = int(text.size() - bracket.size());
    ui::TextAttributes grey;
    grey.font = quickVipPayVCSystemFont(style::kCaptionFontSize);
    grey.color = style::kTextLightGrey;
    amount.addAttributes(start, int(bracket.size()), grey);
    ui::TextAttributes struck;
    struck.strikethrough = ui::UnderlineStyle::Single;
    // Strikes out only what is between the parentheses: "(原价45元)" has 7 characters, so 5 are
    // struck, starting at the second.
    amount.addAttributes(start + 1, int(bracket.size()) - 2, struck);
  }
  // The first match is the price to pay, because it stands before the bracket, even when both show
  // the same number. An empty price has to be ruled out separately, since searching for an empty
  // string gives position 0.
  const int priceAt = int(text.indexOf(price));
  if (!price.isEmpty() && priceAt >= 0) {
    ui::TextAttributes big;
    big.font = quickVipPayVCSystemFont(style::kLargeTitleFontSize);
    big.color = style::kOrange;
    big.baselineOffset = -2;
    amount.addAttributes(priceAt, int(price.size()), big);
  }
  if (m_payMoneyDesL) m_payMoneyDesL->setAttributedText(amount);
}

void ZQQuickVipPayVC::payBtnTouch() {
  // List and index are copied before dismiss(), so nothing after that call reads the sheet's
  // members.
  const ZQList<ZQStrategy> products = vipProducts();
  const qint64 index = m_monthSelectedIndex;
  dismiss();
  // Reached with an index outside the list, the sheet still closes but no purchase starts.
  if (index < 0 || index >= products.size()) return;
  const std::shared_ptr<ZQStrategy> product = products.at(index);
  // The order fields are filled in on the shared strategy object, the same one vipProducts()
  // holds. For 90 days the id ends in 90 and the display name says 3 months.
  product->productId = QStringLiteral("dunecast.vip.%1").arg(product->quantity);
  product->displayName = QStringLiteral("%1个月VIP").arg(product->quantity / kDaysPerMonth);
  product->money = double(integerValue(product->incDecValue));
  product->type = kQuickVipPayVCMembershipOrderType;
  // The purchase service reports everything itself; the sheet has closed by then.
  ZQPurchase::sharePurchase().purchaseWithStrategy(product, [](qint64) {});
}

void ZQQuickVipPayVC::dismiss() {
  // Both the overlay's callback and the pay button come here, so the flag lets the animation and
  // the removal run once. A view that was never loaded is left alone.
  if (m_dismissing || !isViewLoaded()) return;
  m_dismissing = true;
  ui::View* sheet = view();
  // The sheet's bottom edge lies on the screen's, so moving it down by its own height takes it
  // fully out of sight.
  const QRectF down = sheet->frame().translated(0, m_quickVipPayVCHeight);
  QPointer<ui::View> guard(sheet);
  ui::Animator::animate(0.3, [sheet, down] { sheet->setFrame(down); }, [guard](bool) {
    if (!guard) return;
    // Removing the overlay takes the sheet off the screen with it. Deletion is limited to a
    // ZQTranslucenceView; any other superview is removed but not deleted. deleteLater waits for
    // the event loop, so the views aren't destroyed inside this callback.
    if (ui::View* overlay = guard->superview()) {
      overlay->removeFromSuperview();
      // The overlay belongs to nobody once it leaves the window; the sheet goes with it.
      if (qobject_cast<ZQTranslucenceView*>(overlay)) overlay->deleteLater();
    }
  });
}

}  // namespace zq
