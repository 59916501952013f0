/*
 * Builds the tipping page, turns the chosen amount into a price and pays it through the view
 * model. The button titles carry the amount: the selected money button's title is parsed into the
 * reward button's title, and that title is parsed back into the price when the user pays. The pay
 * type lives in the view model, and a change of it, of the amount or of the coin balance has to be
 * followed by updateRewardMoneyAmount to keep the reward button true. A message is typed in a
 * separate panel on the window and copied back into the field. A payment runs under one flag that
 * both of its outcomes clear, and a success also puts the tip into the supporter strip.
 */
#include "pay/ui/ZQRewardViewController.h"

#include <cmath>
#include <limits>

#include "API/ZQNetManager.h"
#include "base/DeviceAddition.h"
#include "base/Emoji.h"
#include "base/Saturated.h"
#include "base/ZQAddition.h"
#include "models/ZQEntityType.h"
#include "pay/ZQPayManager.h"
#include "pay/ui/ZQPayStyle.h"
#include "pay/ui/ZQRewardArt.h"
#include "pay/ui/ZQRewardUserListView.h"
#include "pay/ui/ZQRewardViewModel.h"
#include "pay/ui/ZQTextInputAlertController.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQConfirmActionController.h"
#include "widgets/ui/dialogs/ZQItemSelectAlertController.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// Contains no digit, and must not: shown as the reward button's title it makes getRewardPrice
// return 0, which sends a tap in coin mode to the coin purchase page.
const QString kRewardNoCoins = QStringLiteral("墨鲸币余额不足,先去充值");
const QString kRewardNoWeChat = QStringLiteral("你尚未安装微信,请切换其他支付方式进行打赏");
// Also serves as a marker: while the custom button still has this title, no amount of the user's
// own has been entered.
const QString kRewardCustomTitle = QStringLiteral("自定义");
// Counted in QString units (UTF-16), so a character outside the basic plane counts as two.
constexpr qint64 kRewardMessageLimit = 50;

void rewardVCOn(const std::shared_ptr<ui::LayoutConstraint>& c) { c->setActive(true); }

// Groups both small phone sizes for the compact measures. Some measures below ask for the 3.5-inch
// screen alone, so the two tests are not interchangeable.
bool rewardVCSmall() {
  const ZQScreenSizeClass size = currentScreenSizeClass();
  return size == ZQScreenSizeClass::Inch3_5 || size == ZQScreenSizeClass::Inch4;
}

// A decimal number in its shortest form from tenths: 200 → "20", 205 → "20.5".
QString rewardVCTenthsText(qint64 tenths) {
  QString text = QString::number(tenths / 10);
  // The remainder of a negative number is negative in C++; llabs keeps a second minus sign from
  // following the point, as -205 leaves -5.
  if (tenths % 10 != 0) text += QLatin1Char('.') + QString::number(std::llabs(tenths % 10));
  return text;
}

qint64 rewardVCTenths(double value) {
  if (!std::isfinite(value)) return std::numeric_limits<qint64>::max();
  const double t = std::round(value * 10);
  // Converting a double outside the integer's range is undefined in C++. The bound lies a little
  // below 2^63 (about 9.223e18), so whatever passes both tests converts correctly.
  if (t >= 9.2e18) return std::numeric_limits<qint64>::max();
  if (t <= -9.2e18) return std::numeric_limits<qint64>::min();
  return qint64(t);
}

// The coins, in tenths, that `yuan` cost.
qint64 rewardVCCoinTenthsForYuan(qint64 yuan) {
  // The converter is given fen, hence the factor of 100: 5 yuan go in as 500, and if 50 coins come
  // back the result is 500 tenths.
  return rewardVCTenths(coinConvertFromServerCurrency(double(saturatedMul(yuan, 100))));
}

}  // namespace

// Only stores the ids and the title. The views are made in viewDidLoad, so methods that may run
// earlier test their pointers first.
ZQRewardViewController::ZQRewardViewController(qint64 entityType, qint64 entityId, QObject* parent)
    : ZQBaseVC(parent), m_entityType(entityType), m_entityId(entityId) {
  setTitle(QStringLiteral("打赏鼓励"));
}

ZQRewardViewController::~ZQRewardViewController() {
  // The panel hangs on the window, not on this page's view, so it would stay on screen after the
  // page if it were not deleted here.
  if (m_writeCommentView) delete m_writeCommentView.data();
}

// Reads the leading decimal digits and stops at the first other character: "50元" gives 50, "20.5"
// gives 20, and an empty text or one that starts with a letter gives 0.
qint64 ZQRewardViewController::saturatedDigitsValue(QStringView text) {
  constexpr qint64 kMax = std::numeric_limits<qint64>::max();
  qint64 value = 0;
  for (QChar c : text) {
    const int digit = c.digitValue();
    if (!c.isDigit() || digit < 0) break;
    // Tested before the multiplication, since signed overflow is undefined. For the digit 7 the
    // bound is 922337203685477580, which still fits and yields exactly the maximum; for the digit
    // 8 the bound is one lower, so the same value returns the maximum instead of overflowing.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return value;
}

// How far the header has moved from its resting place under the bar: 0 at rest or before the
// header exists, negative while it is lifted for the keyboard.
double ZQRewardViewController::headerTopOffset() const {
  return m_headerTop ? m_headerTop->constant() - customBarHeight() : 0;
}

// ---- building ----

void ZQRewardViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Done before the setup calls below, which look pictures up by name.
  registerRewardArt();
  view()->setBackgroundColor(style::kPageBackground);
  setupNavBar();
  // Has to exist before the setup calls: the pay type row reads it while being built, and so does
  // every amount update.
  m_viewModel = new ZQRewardViewModel(this);
  m_viewModel->setEntityId(m_entityId);
  m_viewModel->setEntityType(m_entityType);
  // The order of these calls matters, because each part is anchored to views made before it: the
  // label to the header, the buttons to the label, the message field to the buttons, the pay type
  // row to the header on small phones, and the reward button to that row.
  setupGreenBackgroundView();
  setupIndicateLabel();
  setupMoneyButtons();
  setupLeaveMsgTextField();
  setupRewardTypeLabelAndSwitchBtn();
  setupRewardButton();
  setupRewardUserList();
  if (is3Dot5InchScreen()) {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillShowNotification), nullptr,
                       [this](const Notification& n) { keyboardWillShow(n); });
    center.addObserver(this, QString::fromLatin1(ui::kKeyboardWillHideNotification), nullptr,
                       [this](const Notification& n) { keyboardWillHide(n); });
  }
  // Runs after all views exist, since it writes the titles of the money buttons and of the reward
  // button.
  setDefualtRewardMoneyAndMoneyList();
  // Passes the view model's own pay type back in, to fill the label and give the row its width,
  // which is 0 until then.
  updatePayType(m_viewModel->payType());
  // The bar was added first, so the views added since lie above it; without this the header would
  // slide over the bar when the keyboard lifts it.
  bringNavigationBarToFront(this);
}

void ZQRewardViewController::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("打赏鼓励"));
  QPointer<ZQRewardViewController> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
}

void ZQRewardViewController::setupGreenBackgroundView() {
  ui::View* root = view();
  m_greenBackgroundView = new ui::ImageView(ui::ImageStore::named(QStringLiteral("pic_reward_encourage_bg")));
  // The picture is the parent of the money buttons and the message field, so it has to accept
  // touches for them to be reached.
  m_greenBackgroundView->setUserInteractionEnabled(true);
  m_greenBackgroundView->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_greenBackgroundView);
  // Kept in a member because moveHeader changes its constant later; the other header constraints
  // stay as they are made here.
  m_headerTop = m_greenBackgroundView->topAnchor().constraintEqualTo(root->topAnchor(), customBarHeight());
  rewardVCOn(m_headerTop);
  rewardVCOn(m_greenBackgroundView->leftAnchor().constraintEqualTo(root->leftAnchor()));
  rewardVCOn(m_greenBackgroundView->rightAnchor().constraintEqualTo(root->rightAnchor()));
  rewardVCOn(m_greenBackgroundView->heightAnchor().constraintEqualToConstant(rewardVCSmall() ? 220 : 285));
}

void ZQRewardViewController::setupIndicateLabel() {
  m_indicateLabel = new ui::Label(QStringLiteral("请选择打赏金额"));
  m_indicateLabel->setTextColor(style::kWhite);
  m_indicateLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_indicateLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_greenBackgroundView->addSubview(m_indicateLabel);
  rewardVCOn(m_indicateLabel->centerXAnchor().constraintEqualTo(m_greenBackgroundView->centerXAnchor()));
  rewardVCOn(m_indicateLabel->topAnchor().constraintEqualTo(m_greenBackgroundView->topAnchor(), rewardVCSmall() ? 9 : 14));
  rewardVCOn(m_indicateLabel->heightAnchor().constraintEqualToConstant(16));
}

// The column width is computed once from the view's current width. On a 375-point page with the
// larger gap it is (375 - 70 - 34) / 3, about 90.3; on a 320-point page with the smaller gap it is
// (320 - 70 - 28) / 3 = 74.
void ZQRewardViewController::setupMoneyButtons() {
  const bool small = rewardVCSmall();
  const double height = small ? 43 : 50;
  const double gap = small ? 14 : 17;
  const double rowGap = small ? 10 : 11;
  // Three equal columns between the header's 35-point margins.
  const double width = (view()->bounds().width() - 2 * 35 - 2 * gap) / 3;
  ui::View* header = m_greenBackgroundView;
  auto make = [&](const QString& title) {
    auto* b = new ui::Button(ui::Button::Type::Custom);
    b->setTitle(title);
    b->setTitleColor(style::kWhite);
    // The title colour follows the selected state by itself, but the background does not, so
    // selectMoneyButton sets that by hand.
    b->setTitleColor(style::kThemeGreen, ui::StateSelected);
    b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
    // Half of the button's height (43 or 50), which makes the ends round; a change of the height
    // needs the matching radius.
    b->layer().setCornerRadius(small ? 21.5 : 25);
    b->layer().setBorderWidth(1);
    b->layer().setBorderColor(style::kWhite);
    b->setBackgroundColor(style::kClear);
    b->setTranslatesAutoresizingMaskIntoConstraints(false);
    header->addSubview(b);
    rewardVCOn(b->widthAnchor().constraintEqualToConstant(width));
    rewardVCOn(b->heightAnchor().constraintEqualToConstant(height));
    b->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      moneyButtonDidClicked(qobject_cast<ui::Button*>(sender));
    });
    return b;
  };
  // The middle column is placed first and the rest hangs from it: 100 below 5, 2 and 10 to its
  // sides, 50 below 2, and the custom button in the column of 10 and the row of 50.
  ui::Button* five = make(QStringLiteral("5元"));
  rewardVCOn(five->topAnchor().constraintEqualTo(m_indicateLabel->bottomAnchor(), small ? 15 : 23));
  rewardVCOn(five->centerXAnchor().constraintEqualTo(m_indicateLabel->centerXAnchor()));
  ui::Button* hundred = make(QStringLiteral("100元"));
  rewardVCOn(hundred->topAnchor().constraintEqualTo(five->bottomAnchor(), rowGap));
  rewardVCOn(hundred->centerXAnchor().constraintEqualTo(five->centerXAnchor()));
  ui::Button* two = make(QStringLiteral("2元"));
  rewardVCOn(two->rightAnchor().constraintEqualTo(five->leftAnchor(), -gap));
  rewardVCOn(two->centerYAnchor().constraintEqualTo(five->centerYAnchor()));
  ui::Button* fifty = make(QStringLiteral("50元"));
  rewardVCOn(fifty->topAnchor().constraintEqualTo(two->bottomAnchor(), rowGap));
  rewardVCOn(fifty->centerXAnchor().constraintEqualTo(two->centerXAnchor()));
  ui::Button* ten = make(QStringLiteral("10元"));
  rewardVCOn(ten->leftAnchor().constraintEqualTo(five->rightAnchor(), gap));
  rewardVCOn(ten->centerYAnchor().constraintEqualTo(five->centerYAnchor()));
  ui::Button* custom = make(kRewardCustomTitle);
  rewardVCOn(custom->centerXAnchor().constraintEqualTo(ten->centerXAnchor()));
  rewardVCOn(custom->centerYAnchor().constraintEqualTo(fifty->centerYAnchor()));
  // The order is relied on elsewhere: the index of a preset is its index in the view model's money
  // list, the custom button has to sit at kCustomButtonIndex, and the message field takes its
  // left, right and top edges from the first, third and last entries.
  m_moneyButtons = {two, five, ten, fifty, hundred, custom};
}

void ZQRewardViewController::setupLeaveMsgTextField() {
  const bool small = rewardVCSmall();
  // The rounded outline is its border alone: the field inside keeps its text, pencil and
  // clear button clear of the corners (it truncates a long message itself), so the holder
  // does not clip, which would draw the field through its rounded outline.
  auto* holder = new ui::View;
  holder->layer().setCornerRadius(small ? 17 : 20);
  holder->layer().setBorderWidth(1);
  holder->layer().setBorderColor(style::kWhite);
  holder->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_greenBackgroundView->addSubview(holder);
  rewardVCOn(holder->topAnchor().constraintEqualTo(m_moneyButtons.last()->bottomAnchor(), small ? 24 : 32));
  rewardVCOn(holder->heightAnchor().constraintEqualToConstant(small ? 34 : 40));
  rewardVCOn(holder->leftAnchor().constraintEqualTo(m_moneyButtons.first()->leftAnchor()));
  rewardVCOn(holder->rightAnchor().constraintEqualTo(m_moneyButtons.at(2)->rightAnchor()));

  m_leaveMsgTextField = new ui::TextField;
  m_leaveMsgTextField->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_leaveMsgTextField->setTextColor(style::kWhite);
  m_leaveMsgTextField->setPlaceholder(QStringLiteral("留言鼓励"));
  m_leaveMsgTextField->setPlaceholderColor(style::pay::kMessagePlaceholder);
  const ui::Image pencil = ui::ImageStore::named(QStringLiteral("icon_edit_white_reward_encourage"));
  auto* left = new ui::ImageView(pencil);
  left->setContentMode(ui::ContentMode::Left);
  // The frame is 5 points wider than the picture, and the left content mode leaves those points as
  // a gap before the text.
  left->setFrame(QRectF(0, 0, pencil.size().width() + 5, pencil.size().height()));
  m_leaveMsgTextField->setLeftView(left);
  // The field itself does not enter editing, because the delegate refuses it, so this mode is the
  // one that lets the clear button show.
  m_leaveMsgTextField->setClearButtonMode(ui::TextField::ViewMode::UnlessEditing);
  m_leaveMsgTextField->setReturnKeyType(ui::TextField::ReturnKey::Done);
  // Routes a tap on the field to textFieldShouldBeginEditing, which opens the message panel
  // instead of the keyboard.
  m_leaveMsgTextField->setDelegate(this, this);
  m_leaveMsgTextField->setTranslatesAutoresizingMaskIntoConstraints(false);
  holder->addSubview(m_leaveMsgTextField);
  rewardVCOn(m_leaveMsgTextField->centerYAnchor().constraintEqualTo(holder->centerYAnchor()));
  rewardVCOn(m_leaveMsgTextField->heightAnchor().constraintEqualTo(holder->heightAnchor()));
  rewardVCOn(m_leaveMsgTextField->leftAnchor().constraintEqualTo(holder->leftAnchor(), 14.5));
  rewardVCOn(m_leaveMsgTextField->rightAnchor().constraintEqualTo(holder->rightAnchor(), -6));
}

void ZQRewardViewController::setupRewardTypeLabelAndSwitchBtn() {
  ui::View* root = view();
  m_rewardTypeHolder = new ui::View;
  m_rewardTypeHolder->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_rewardTypeHolder);
  rewardVCOn(m_rewardTypeHolder->centerXAnchor().constraintEqualTo(root->centerXAnchor()));
  rewardVCOn(m_rewardTypeHolder->heightAnchor().constraintEqualToConstant(16));
  // On the small phones the row hangs from the header, so on a 3.5-inch screen it and the reward
  // button move up with the header. Elsewhere it sits at a fixed share of the screen height: 384
  // on a 667-point screen, about 423.7 on a 736-point one.
  switch (currentScreenSizeClass()) {
    case ZQScreenSizeClass::Inch3_5:
      rewardVCOn(m_rewardTypeHolder->topAnchor().constraintEqualTo(m_greenBackgroundView->bottomAnchor(), 14));
      break;
    case ZQScreenSizeClass::Inch4:
      rewardVCOn(m_rewardTypeHolder->topAnchor().constraintEqualTo(m_greenBackgroundView->bottomAnchor(), 48));
      break;
    default:
      rewardVCOn(m_rewardTypeHolder->topAnchor().constraintEqualTo(root->topAnchor(),
                                                                   Device::profile().height * 384 / 667));
      break;
  }
  // The row is centred, but its label and button are chained from its left edge, so it needs their
  // exact total width to look centred. updatePayType supplies it.
  m_typeHolderWidth = m_rewardTypeHolder->widthAnchor().constraintEqualToConstant(0);
  rewardVCOn(m_typeHolderWidth);

  m_rewardTypeLabel = new ui::Label(QStringLiteral("使用微信支付打赏，"));
  m_rewardTypeLabel->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_rewardTypeLabel->setTextColor(style::kTextGrey);
  m_rewardTypeLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_rewardTypeHolder->addSubview(m_rewardTypeLabel);
  rewardVCOn(m_rewardTypeLabel->leftAnchor().constraintEqualTo(m_rewardTypeHolder->leftAnchor()));
  rewardVCOn(m_rewardTypeLabel->centerYAnchor().constraintEqualTo(m_rewardTypeHolder->centerYAnchor()));

  m_switchRewardTypeBtn = new ui::Button(ui::Button::Type::Custom);
  m_switchRewardTypeBtn->setTitle(QStringLiteral("切换"));
  m_switchRewardTypeBtn->setTitleColor(style::kOrange);
  m_switchRewardTypeBtn->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  m_switchRewardTypeBtn->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_rewardTypeHolder->addSubview(m_switchRewardTypeBtn);
  rewardVCOn(m_switchRewardTypeBtn->leftAnchor().constraintEqualTo(m_rewardTypeLabel->rightAnchor()));
  rewardVCOn(m_switchRewardTypeBtn->centerYAnchor().constraintEqualTo(m_rewardTypeHolder->centerYAnchor()));
  m_switchRewardTypeBtn->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { payTypeSwitchButtonDidClicked(); });
  // Hiding the holder takes the switch button with it, so the pay type cannot be changed from this
  // page in that case.
  m_rewardTypeHolder->setHidden(m_viewModel->isCloseThirdPartsPayType());
}

void ZQRewardViewController::setupRewardButton() {
  ui::View* root = view();
  const bool small = rewardVCSmall();
  m_rewardButton = new ui::Button(ui::Button::Type::Custom);
  // A placeholder until the first updateRewardMoneyAmount; it reads as a price of 0.
  m_rewardButton->setTitle(QStringLiteral("打赏0元"));
  m_rewardButton->setTitleColor(style::kWhite);
  m_rewardButton->setBackgroundColor(style::kOrange);
  m_rewardButton->layer().setCornerRadius(4);
  m_rewardButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kHeadlineFontSize));
  m_rewardButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(m_rewardButton);
  rewardVCOn(m_rewardButton->leftAnchor().constraintEqualTo(root->leftAnchor(), 15));
  rewardVCOn(m_rewardButton->rightAnchor().constraintEqualTo(root->rightAnchor(), -15));
  rewardVCOn(m_rewardButton->topAnchor().constraintEqualTo(m_rewardTypeHolder->bottomAnchor(), small ? 11 : 13));
  rewardVCOn(m_rewardButton->heightAnchor().constraintEqualToConstant(is3Dot5InchScreen() ? 34 : 40));
  m_rewardButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { rewardButtonDidClicked(); });
}

// The holder's frame is worked out from the bottom of the view. On a 375 by 667 page with the
// larger measures it starts at 667 - 34 - 85 = 548 and is 375 - 14.6 = 360.4 wide.
void ZQRewardViewController::setupRewardUserList() {
  const bool small = rewardVCSmall();
  const QRectF b = view()->bounds();
  const double height = is3Dot5InchScreen() ? 72 : 85;
  const double bottom = small ? 14 : 34;
  // Laid out at once: the strip's geometry is fixed by the width it is made with.
  auto* holder = new ui::View(QRectF(7.3, b.height() - bottom - height, b.width() - 2 * 7.3, height));
  view()->addSubview(holder);
  m_rewardListView = new ZQRewardUserListView(holder->bounds());
  // With the id still 0 this call fetches nothing; the id that follows starts the one request.
  m_rewardListView->setEntityType(m_entityType);
  m_rewardListView->setEntityId(m_entityId);
  m_rewardListView->setJumpVC(this);
  holder->addSubview(m_rewardListView);
}

void ZQRewardViewController::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{QVariant::fromValue(m_entityId)};
  // The coin balance may have changed while another page was on top, such as the coin purchase
  // page, so the affordability check is repeated on each appearance.
  updateRewardMoneyAmount();
  ZQShell::shared().hiddenTabBar();
}

// ---- amounts ----

void ZQRewardViewController::selectMoneyButton(ui::Button* button) {
  // Goes through all the buttons, so choosing one also clears the former choice and at most one
  // stays selected.
  for (ui::Button* b : m_moneyButtons) {
    const bool on = b == button;
    b->setSelected(on);
    b->setBackgroundColor(on ? style::kWhite : style::kClear);
  }
}

void ZQRewardViewController::setDefualtRewardMoneyAndMoneyList() {
  // The entries are texts, put into the titles as they are; the amount is parsed from the title
  // later.
  const QStringList& list = m_viewModel->rewardMoneyList();
  // A shorter list leaves the remaining buttons at their built-in titles.
  for (int i = 0; i < kCustomButtonIndex && i < list.size(); ++i) {
    m_moneyButtons.at(i)->setTitle(QStringLiteral("%1元").arg(list.at(i)));
  }
  // The default is matched as text. With the list 1, 5, 10 and the default 10 the index is 2 and
  // the third button is chosen; a null default or one that is not in the list ends at the first
  // button.
  qsizetype index = m_viewModel->defaultMoney().isNull() ? -1 : list.indexOf(m_viewModel->defaultMoney());
  // Never the custom button: only the five preset positions count.
  if (index < 0 || index >= kCustomButtonIndex) index = 0;
  selectMoneyButton(m_moneyButtons.at(int(index)));
  updateRewardMoneyAmount();
}

void ZQRewardViewController::moneyButtonDidClicked(ui::Button* button) {
  // A null button, from a failed cast in the tap handler, is not in the list and ends here.
  const qsizetype index = m_moneyButtons.indexOf(button);
  if (index < 0) return;
  // A preset takes effect at once. The custom button is selected only after a valid amount is
  // confirmed, so leaving the popup keeps the earlier choice.
  if (index < kCustomButtonIndex) {
    selectMoneyButton(button);
    updateRewardMoneyAmount();
    return;
  }
  auto* popup = new ZQTextInputAlertController;
  ui::TextField* field = popup->textFeild();
  field->setKeyboardType(ui::TextField::KeyboardType::NumberPad);
  field->addTarget(this, ui::AllEditingEvents, [this](ui::Control* sender) {
    alertControllerTextFieldDidChangeText(qobject_cast<ui::TextField*>(sender));
  });
  const QString title = button->titleForState(ui::StateNormal);
  // Offers the amount entered before: "88元" is cut to "88", while the untouched title gives an
  // empty field.
  field->setText(title == kRewardCustomTitle ? QString() : title.left(title.size() - 1));
  QPointer<ZQRewardViewController> self(this);
  QPointer<ui::Button> custom(button);
  popup->setConfirmInputBlock([self, custom](const QString& text) {
    // An amount that fails the check is dropped without a message here, and the selection stays as
    // it was; the tips come while the user types.
    if (!self || !custom || text.isEmpty() || !self->isInputMoneyAmountStrValid(text)) return;
    self->selectMoneyButton(custom);
    // The title is the only place where the custom amount is kept. It has to be set before the
    // update below, which parses it.
    custom->setTitle(text + QStringLiteral("元"));
    self->updateRewardMoneyAmount();
  });
  popup->showInViewController(this);
}

// Warns while the user types but leaves the text alone; the confirm block does the refusing. A
// maximum of 0 turns these warnings off.
void ZQRewardViewController::alertControllerTextFieldDidChangeText(ui::TextField* field) {
  if (!field || m_viewModel->maxRewardMoney() == 0) return;
  const QString text = field->text();
  if (text.isEmpty()) return;
  // A leading zero is refused, so neither "0" nor "05" counts as an amount.
  if (!isPureNumberStr(text) || text.startsWith(QLatin1Char('0'))) {
    ZQTranslucenceView::showTopTipsWithTitle(QStringLiteral("金额数值有误"));
  } else if (saturatedDigitsValue(text) > m_viewModel->maxRewardMoney()) {
    ZQTranslucenceView::showTopTipsWithTitle(QStringLiteral("单次打赏不能超过 %1 哦").arg(m_viewModel->maxRewardMoney()));
  }
}

// Accepts pure digits without a leading zero, up to and including the maximum: with a maximum of
// 5000, "5000" passes and "5001" does not.
bool ZQRewardViewController::isInputMoneyAmountStrValid(const QString& text) const {
  // Beyond the 64-bit range the value is held at the largest, so it counts as too much.
  return !text.isEmpty() && isPureNumberStr(text) && !text.startsWith(QLatin1Char('0')) &&
         saturatedDigitsValue(text) <= m_viewModel->maxRewardMoney();
}

// Reads the price back from the reward button. Everything before the first digit and after the
// last is cut, so "打赏50元" gives 50; the title about missing coins has no digit and gives 0.
qint64 ZQRewardViewController::getRewardPrice() const {
  if (!m_rewardButton) return 0;
  const QString title = m_rewardButton->titleForState(ui::StateNormal);
  qsizetype start = 0, end = title.size();
  while (start < end && !title.at(start).isDigit()) ++start;
  while (end > start && !title.at(end - 1).isDigit()) --end;
  return saturatedDigitsValue(QStringView(title).mid(start, end - start));
}

void ZQRewardViewController::updateRewardMoneyAmount() {
  if (!m_rewardButton) return;
  qint64 amount = 0;
  for (ui::Button* b : m_moneyButtons) {
    if (!b->isSelected()) continue;
    const QString title = b->titleForState(ui::StateNormal);
    // Drops the closing "元" before parsing. With no button selected the amount stays 0.
    amount = saturatedDigitsValue(QStringView(title).left(title.size() - 1));
    break;
  }
  m_rewardButton->setBackgroundColor(style::kOrange);
  // Written before the coin check, because getRewardPrice below reads this title; otherwise the
  // check would use the former amount.
  m_rewardButton->setTitle(QStringLiteral("打赏%1元").arg(amount));
  if (m_viewModel->payType() == ZQRewardViewModel::kPayTypeCoin) {
    const qint64 needed = rewardVCCoinTenthsForYuan(getRewardPrice());
    const qint64 balance = rewardVCTenths(double(currentUserCoin()));
    // Someone not signed in keeps the normal title, so that a tap leads to the login check. For a
    // signed-in user, a cost of 500 tenths against a balance of 499 turns the button red, while
    // equal values are enough to pay.
    if (needed > balance && checkIfLoginAccount()) {
      m_rewardButton->setBackgroundColor(style::kAlertRed);
      m_rewardButton->setTitle(kRewardNoCoins);
    }
  }
}

// ---- pay type ----

void ZQRewardViewController::updatePayType(qint64 payType) {
  // Stored before the label is chosen: a type without a text of its own is still kept, and the
  // label and width stay as they were.
  m_viewModel->setPayType(payType);
  QString text;
  switch (payType) {
    case ZQRewardViewModel::kPayTypeWeChat: text = QStringLiteral("使用微信支付打赏，"); break;
    case ZQRewardViewModel::kPayTypeAlipay: text = QStringLiteral("使用支付宝支付打赏，"); break;
    case ZQRewardViewModel::kPayTypeCoin: text = QStringLiteral("使用墨鲸币支付打赏，"); break;
    default: return;
  }
  m_rewardTypeLabel->setText(text);
  const ui::TextMetrics& metrics = ui::TextMetrics::shared();
  // Both widths are rounded up separately so that neither text is cut: 126.3 and 27.5 give 127 +
  // 28 = 155.
  const double width = std::ceil(metrics.singleLineSize(text, m_rewardTypeLabel->font()).width()) +
                       std::ceil(metrics.singleLineSize(QStringLiteral("切换"), m_switchRewardTypeBtn->titleLabel()->font()).width());
  m_typeHolderWidth->setConstant(width);
}

void ZQRewardViewController::payTypeSwitchButtonDidClicked() {
  if (ui::Window* window = view()->window()) window->endEditing(true);
  const QList<qint64> types = m_viewModel->availablePayTypes();
  QStringList options;
  QList<qint64> offered;
  for (qint64 type : types) {
    switch (type) {
      case ZQRewardViewModel::kPayTypeWeChat: options << QStringLiteral("微信支付"); break;
      case ZQRewardViewModel::kPayTypeAlipay: options << QStringLiteral("支付宝支付"); break;
      case ZQRewardViewModel::kPayTypeCoin: options << QStringLiteral("墨鲸币余额"); break;
      // Continues the loop, not just the switch, so an unknown type is not offered either and the
      // two lists stay parallel.
      default: continue;
    }
    offered << type;
  }
  auto* picker = new ZQItemSelectAlertController;
  picker->setTextOptions(options);
  // No option is marked when the current pay type is not offered (WeChat removed).
  picker->setSelectedIndex(offered.indexOf(m_viewModel->payType()));
  QPointer<ZQRewardViewController> self(this);
  // The index counts the shown options, so it is looked up in the captured list of offered types,
  // not in the view model's list, which may hold types that were skipped.
  picker->setDidSelectItemBlock([self, offered](qint64 index, const QString&) {
    if (!self || index < 0 || index >= offered.size()) return;
    self->updatePayType(offered.at(int(index)));
    // The coin check applies to one pay type only, so the title and colour are worked out again
    // after a switch.
    self->updateRewardMoneyAmount();
  });
  picker->showInViewController(this);
}

// ---- message ----

bool ZQRewardViewController::textFieldShouldBeginEditing(ui::TextField*) {
  // The message is edited in the panel; returning false afterwards keeps the field from taking the
  // keyboard.
  openMessagePanel();
  return false;
}

bool ZQRewardViewController::textFieldShouldClear(ui::TextField* field) {
  // The text is cleared here, and false tells the field that nothing is left for it to do.
  field->setText(QString());
  return false;
}

void ZQRewardViewController::openMessagePanel() {
  // One panel at a time: a second tap on the field while it is open does nothing.
  if (m_writeCommentView) return;
  ui::Window* window = ui::Window::keyWindow();
  if (!window) return;
  ZQWriteCommentView* panel = ZQWriteCommentView::initNoStarsWithFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  panel->setMinCharaterLimit(0);
  panel->setMaxCharaterLimit(kRewardMessageLimit);
  panel->commentTextView()->setReturnKeyType(ui::TextView::ReturnKey::Done);
  panel->setPlaceHolder(QStringLiteral("留言鼓励"));
  const QString message = m_leaveMsgTextField->text();
  if (!message.isEmpty()) {
    // An earlier message is put back for editing, and the placeholder is hidden by hand so that it
    // does not lie under the text.
    panel->commentTextView()->setText(message);
    panel->placeHolderL()->setHidden(true);
  }
  QPointer<ZQRewardViewController> self(this);
  panel->setCancelBlock([self] {
    if (self) self->closeMessagePanel();
  });
  // A refused message leaves the panel open with its text, so the user can correct it; the field
  // on the page changes only when both checks pass. Emoji are tested first, so a long text with
  // emoji gets the emoji notice.
  panel->setSendBlock([self](const QString& text, qint64) {
    if (!self) return;
    if (stringContainsEmoji(text)) {
      self->showMessageAlert(QStringLiteral("目前暂不支持表情字符，请重新输入"), QStringLiteral("知道了"));
    } else if (text.size() > kRewardMessageLimit) {
      self->showMessageAlert(QStringLiteral("输入字数超过限制"), QStringLiteral("好的"));
    } else {
      self->m_leaveMsgTextField->setText(text);
      self->closeMessagePanel();
    }
  });
  m_writeCommentView = panel;
  panel->setAlpha(0);
  window->addSubview(panel);
  ui::Animator::animate(0.5, [panel] { panel->setAlpha(1); });
}

void ZQRewardViewController::closeMessagePanel() {
  ZQWriteCommentView* panel = m_writeCommentView;
  // Cleared first, so a new panel can be opened while the old one still waits for its deletion.
  m_writeCommentView = nullptr;
  if (!panel) return;
  panel->removeFromSuperview();
  // The panel's own cancel and send blocks lead here, so deleting it at once would destroy it
  // while its code is running.
  panel->deleteLater();
}

void ZQRewardViewController::showMessageAlert(const QString& message, const QString& button) {
  auto* alert = new ZQAlertView(QStringLiteral("提示"), message, {button}, [](qint64) {});
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

// ---- keyboard (smallest phones) ----

void ZQRewardViewController::moveHeader(const Notification& notification, double offset) {
  if (!m_headerTop) return;
  // Moves the header in the keyboard's own time; without notification data the duration is 0.
  const double duration =
      notification.userInfo
          ? notification.userInfo->value(QString::fromLatin1(ui::kKeyboardAnimationDurationUserInfoKey)).toDouble()
          : 0;
  ui::View* root = view();
  ui::Animator::animate(duration, [this, root, offset] {
    // The offset counts from the resting place, not from the current one, so repeated show
    // notifications do not add up. The layout runs inside the animation block so that the new
    // position is animated.
    m_headerTop->setConstant(customBarHeight() + offset);
    root->layoutIfNeeded();
  });
}

void ZQRewardViewController::keyboardWillShow(const Notification& notification) {
  moveHeader(notification, -kKeyboardLift);
}

void ZQRewardViewController::keyboardWillHide(const Notification& notification) { moveHeader(notification, 0); }

// ---- paying ----

void ZQRewardViewController::rewardButtonDidClicked() {
  // One payment at a time: a tap while one runs could pay the tip twice.
  if (m_isPaying) return;
  if (!checkloginWithVC(this)) return;
  if (!ZQNetManager::networkIsAvailable()) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // The login check may have changed who is signed in, and the balance may have moved, so the
  // title is renewed before the price is read from it.
  updateRewardMoneyAmount();
  const qint64 price = getRewardPrice();
  const qint64 payType = m_viewModel->payType();
  if (payType == ZQRewardViewModel::kPayTypeCoin) {
    // Zero here usually means that the title reports too few coins, so the user is taken to buy
    // some; an amount that reads as 0 ends in the same place.
    if (price == 0) {
      jumpToCoinPurchaseVCWithVC(this);
      return;
    }
    // Only the coin path asks for confirmation on this page; the other pay types go straight on to
    // payReward.
    auto* sheet = new ZQConfirmActionController;
    sheet->setActionContollerTitle(QStringLiteral("确定打赏后将从你的账户余额中扣除%1墨鲸币")
                                       .arg(rewardVCTenthsText(rewardVCCoinTenthsForYuan(price))));
    // Up to seven significant digits without trailing zeros: 10 is written "10" and 9.5 is written
    // "9.5".
    sheet->setActionContollerDetail(
        QStringLiteral("(人民币1元=%1墨鲸币)").arg(QString::number(double(currentConvertRatio()), 'g', 7)));
    QPointer<ZQRewardViewController> self(this);
    // The price is captured by value, so the amount the sheet announced is the one that is paid.
    sheet->addHighLightTitle(QStringLiteral("确定打赏"), [self, price](const QString&) {
      if (self) self->payReward(price);
    });
    sheet->addTitle(QStringLiteral("取消"), nullptr);
    sheet->showInViewController(this);
    return;
  }
  if (payType == ZQRewardViewModel::kPayTypeWeChat && !m_viewModel->isWechatInstalled()) {
    ZQTranslucenceView::showTipsWithTitle(kRewardNoWeChat);
    return;
  }
  // An amount that reads as nothing (an unreadable strategy text) is no tip to order.
  if (price <= 0) return;
  payReward(price);
}

void ZQRewardViewController::payReward(qint64 price) {
  // Tested again because the confirmation sheet calls in later than the tap, when another payment
  // may have started.
  if (m_isPaying) return;
  m_isPaying = true;
  ui::ProgressHud::show(QStringLiteral("正在支付..."));
  const qint64 fen = saturatedMul(price, 100);
  // Remembered now, since the pay type can be switched before the answer comes.
  const bool coins = m_viewModel->payType() == ZQRewardViewModel::kPayTypeCoin;
  QPointer<ZQRewardViewController> self(this);
  m_viewModel->rewardWithMoneyAmount(
      fen, m_leaveMsgTextField->text(),
      [self, fen, coins] {
        if (!self) return;
        // Cleared on success and on failure alike; if either path left it set, the reward button
        // would stop responding.
        self->m_isPaying = false;
        // Coins were spent, so the button has to be checked against the new balance.
        if (coins) self->updateRewardMoneyAmount();
        // The strip takes fen, the same unit that was paid: 5 yuan arrive as 500.
        self->m_rewardListView->addRewardRecordWithMoneyAmount(quint64(fen));
        ui::ProgressHud::showImage(ui::ImageStore::named(QStringLiteral("icon_reward_succeed_popup")),
                                   QStringLiteral("打赏成功!"));
        // The message is cleared only after success; a failure leaves it in the field for another
        // try.
        self->m_leaveMsgTextField->setText(QString());
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        self->m_isPaying = false;
        ui::ProgressHud::dismiss();
        self->showRewardErrMsgWithOriginalErr(error);
      });
}

// Picks one tip for a failed payment, and the order decides: network loss first, then the result
// messages, then the service's codes, and last the general text. A null error reads as an empty
// message with code 0.
void ZQRewardViewController::showRewardErrMsgWithOriginalErr(const ZQErrorPtr& error) {
  // A service that cannot be reached is no busy service: the user sees the network tip.
  if (ZQNetManager::failureIsNetworkLoss(error)) {
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // Every type other than a book is called a programme; code 7 on a book therefore reads
  // "打赏失败,待打赏的书籍已下线".
  const QString word = m_entityType == ZQPlayerEntityBook ? QStringLiteral("书籍") : QStringLiteral("节目");
  const QString message = error ? error->errorMessage() : QString();
  const qint64 code = error ? error->errorCode() : 0;
  // This result ends without a tip.
  if (message == QLatin1String(kPayResultNoneMsg)) return;
  QString text;
  if (message == QLatin1String(kPayResultUserCancelPayMsg) || message == QLatin1String(kPayResultErrorMsg)) {
    text = QStringLiteral("未成功支付,打赏失败");
  } else if (message == QLatin1String(kPayResultUnknownPayMsg)) {
    text = QStringLiteral("等待支付确认,稍后会提醒打赏结果");
  } else if (message == QLatin1String(kPayResultUnInstallAppMsg)) {
    text = kRewardNoWeChat;
  } else if (code == 8) {
    text = QStringLiteral("打赏失败,资源暂不接受打赏");
  } else if (code == 7) {
    text = QStringLiteral("打赏失败,待打赏的%1已下线").arg(word);
  } else {
    text = QStringLiteral("系统繁忙,打赏失败,请稍后重试");
  }
  ZQTranslucenceView::showTipsWithTitle(text, QStringLiteral("icon_reward_failure_tips"));
}

// ---- presenter ----

void ZQRewardVCPresenter::pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) {
  // Anything that is not a view controller, or one outside a navigation stack, is ignored. The
  // page is created only once there is a stack to push it on, so none is left without an owner.
  auto* vc = qobject_cast<ui::ViewController*>(screen);
  ui::NavigationController* nav = vc ? vc->navigationController() : nullptr;
  if (nav) nav->pushViewController(new ZQRewardViewController(entityType, entityId), true);
}

}  // namespace zq
