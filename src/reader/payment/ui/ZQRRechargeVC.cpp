/*
 * Shows the coin balance above a table of coin packs and buys the pack whose button is tapped.
 * viewDidLoad takes the packs from the view model, puts the table and the balance on screen and
 * subscribes to three notices; the table asks back for its cells. A tap leads by the button's tag
 * to a pack and on to the shared purchase object, whose success adds the coins and then asks for
 * the user's data again. A login change closes the page. Callbacks that may outlive the page hold
 * it through a QPointer.
 */
#include "reader/payment/ui/ZQRRechargeVC.h"

#include "account/ZQUserManager.h"
#include "base/FormatNumber.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQRechargeRowCell.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "reader/ui/ZQReaderStyle.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/controls/VerticallyAlignedLabel.h"

namespace zq {

namespace {
const QString kRechargeCellId = QStringLiteral("cellPurchase");
constexpr double kRechargeCaptionTop = 14;
constexpr double kRechargeCoinTop = 38;
constexpr double kRechargeRowHeight = 50;
constexpr double kRechargePriceButtonWidth = 72;
constexpr double kRechargeSide = 15;
}  // namespace

ZQRRechargeVC::ZQRRechargeVC(std::shared_ptr<ZQRRechargeVM> viewModel, QObject* parent)
    : ZQRViewController(std::move(viewModel), parent) {}

// Drops the three registrations made in viewDidLoad, which are all filed under this object.
ZQRRechargeVC::~ZQRRechargeVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQRRechargeVC::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  view()->setBackgroundColor(style::kWhite);
  // The packs are read before contentTV() is called, since that call hands the table its data
  // source. Without a view model the list stays empty.
  if (const auto vm = model()) m_dataSource = vm->getPurchaseDisplayData();
  view()->addSubview(contentTV());
  hidePlayingButton();
  if (ui::NavigationItem* item = zqrNavigationItem()) {
    QPointer<ZQRRechargeVC> self(this);
    auto* button = new ui::Button;
    button->setTitle(QStringLiteral("消费记录"));
    button->setTitleColor(style::kWhite);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
    button->setFrame(QRectF(0, 0, 70, 30));
    button->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
      if (self) self->payRecordBtn();
    });
    auto* records = new ui::BarButtonItem(button);
    QList<ui::BarButtonItem*> items = item->rightBarButtonItems();
    items.prepend(records);
    item->setRightBarButtonItems(items);
  }
  setupMyCoin();
  QPointer<ZQRRechargeVC> self(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->handleForLoginNotification();
                                                  });
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQPaySuccessNotification), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->handleSuccessPurchase();
                                                  });
  // This notice repaints the label from the current user and starts no fetch, unlike the payment
  // notice above.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->showCoin();
                                                  });
}

void ZQRRechargeVC::viewWillAppear(bool animated) {
  ZQRViewController::viewWillAppear(animated);
  // Repeated at every appearance, so a button shown again while another page was on top is hidden
  // once more.
  hidePlayingButton();
}

void ZQRRechargeVC::hidePlayingButton() {
  if (ZQNavigationBarPlayingButton* playing = rightPlayingItem(this)) playing->setHidden(true);
}

void ZQRRechargeVC::setupMyCoin() {
  const double w = view()->bounds().width();
  const double top = hideZqrNavigationBar() ? 0 : kZqrNavigationBarHeight;
  auto* caption = new ui::Label(QStringLiteral("我的余额（墨鲸币）"));
  caption->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  caption->setTextColor(style::kTextGrey);
  caption->setTextAlignment(ui::TextAlignment::Center);
  caption->setFrame(QRectF(0, top + kRechargeCaptionTop, w, 18));
  view()->addSubview(caption);
  m_coinLabel = new ui::Label;
  m_coinLabel->setFont(ui::TextMetrics::shared().font(style::kLargeDisplayFontSize));
  m_coinLabel->setTextColor(style::kOrange);
  m_coinLabel->setTextAlignment(ui::TextAlignment::Center);
  m_coinLabel->setFrame(QRectF(0, top + kRechargeCoinTop, w, 48));
  view()->addSubview(m_coinLabel);
  fetchUserInfo();
}

// No active user counts as a balance of 0, and the amount is cut, not rounded up: 12.39 shows
// 12.3.
void ZQRRechargeVC::showCoin() {
  if (!m_coinLabel) return;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  m_coinLabel->setText(formatDoubleValue(user ? user->coin : 0.0, 1, RoundingMode::Down).value_or(QStringLiteral("0")));
}

// The held balance is shown at once, and again when the update has succeeded, so the label is not
// blank while waiting. The answer may come after the page has gone, hence the check of self.
void ZQRRechargeVC::fetchUserInfo() {
  showCoin();
  const auto vm = model();
  if (!vm) return;
  QPointer<ZQRRechargeVC> self(this);
  vm->updateUserInfoSuccess(
      [self] {
        if (!self) return;
        self->showCoin();
        if (self->m_contentTV) self->m_contentTV->reloadData();
      },
      nullptr);
}

// Builds the table on the first call and returns the same one after that; the header and footer
// getters work the same way. The frame is taken from the bounds at that first call, below the
// navigation bar unless the bar is hidden.
ui::TableView* ZQRRechargeVC::contentTV() {
  if (!m_contentTV) {
    const double top = (hideZqrNavigationBar() ? 0 : kZqrNavigationBarHeight) + kTableTop;
    const QRectF b = view()->bounds();
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setFrame(QRectF(0, top, b.width(), b.height() - top));
    m_contentTV->setBackgroundColor(style::kPageBackground);
    m_contentTV->setRowHeight(kRechargeRowHeight);
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
    m_contentTV->setTableHeaderView(tableHeaderV());
    m_contentTV->setTableFooterView(tableFooterV());
  }
  return m_contentTV;
}

ui::View* ZQRRechargeVC::tableHeaderV() {
  if (!m_tableHeaderV) {
    m_tableHeaderV = ZQRechargeRowCell::makeListHeader(view()->bounds().width());
  }
  return m_tableHeaderV;
}

// A ratio of 10 gives "10" and one of 7.5 gives "7.5", with no trailing zeros. The footer calls
// this once, when it is built, so the rate shown there is the one of that moment.
QString ZQRRechargeVC::notesText() {
  // The rate is the user's coin ratio, written as the shortest decimal.
  const QString rate = QString::number(ZQUserManager::shareUserManager().ratioCoinToRMB(), 'g', 12);
  return QStringList{QStringLiteral("1.兑换关系：人民币1元=%1墨鲸币；").arg(rate),
                     QStringLiteral("2.苹果政策规定：iOS端充值的墨鲸币仅供iOS平台使用；"),
                     QStringLiteral("3.支付成功后需要等待一会才到账，请耐心等待；"),
                     QStringLiteral("4.一直未到账时，请联系我们。")}
      .join(QLatin1Char('\n'));
}

QString ZQRRechargeVC::helpAddress() {
  return QStringLiteral("%1/h5/help/71").arg(Config::value(QStringLiteral("host.mobileWeb")));
}

ui::View* ZQRRechargeVC::tableFooterV() {
  if (!m_tableFooterV) {
    auto& metrics = ui::TextMetrics::shared();
    const double w = view()->bounds().width();
    const double textWidth = w - 2 * kRechargeSide;
    m_tableFooterV = new ui::View;
    m_tableFooterV->setBackgroundColor(style::kPageBackground);

    m_helpLabel = new ui::Label;
    ui::TextAttributes link;
    link.font = metrics.font(style::kFootnoteFontSize);
    link.color = style::reader::kLink;
    link.underline = ui::UnderlineStyle::Single;
    m_helpLabel->setAttributedText(ui::AttributedString(QStringLiteral("帮助：如何使用支付宝充值墨鲸币?"), link));
    m_helpLabel->setFrame(QRectF(kRechargeSide, 12, textWidth, 20));
    m_helpLabel->setUserInteractionEnabled(true);
    auto* tap = new ui::TapGestureRecognizer;
    QPointer<ZQRRechargeVC> self(this);
    tap->addTarget([self](ui::GestureRecognizer*) {
      if (self) self->onTouchHelp();
    });
    m_helpLabel->addGestureRecognizer(tap);
    m_tableFooterV->addSubview(m_helpLabel);

    auto* heading = new ui::Label(QStringLiteral("说明"));
    heading->setFont(metrics.font(style::kSubheadFontSize));
    heading->setTextColor(style::kTextBlack);
    heading->setFrame(QRectF(kRechargeSide, 42, textWidth, 18));
    m_tableFooterV->addSubview(heading);

    auto* notes = new VerticallyAlignedLabel;
    notes->setVerticalAlignment(VerticallyAlignedLabel::VerticalAlignmentTop);
    notes->setNumberOfLines(0);
    ui::TextAttributes attributes;
    attributes.font = metrics.font(style::kCaptionFontSize);
    attributes.color = style::kTextGrey;
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 4;
    attributes.paragraph = paragraph;
    const ui::AttributedString text(notesText(), attributes);
    notes->setAttributedText(text);
    // The notes are measured at the width they will be drawn in, with ample height. Line count,
    // font and spacing must be set before this. Rounding up keeps a fraction of the last line from
    // being cut.
    const double notesHeight = std::ceil(notes->sizeThatFits(QSizeF(textWidth, 10000)).height());
    notes->setFrame(QRectF(kRechargeSide, 66, textWidth, notesHeight));
    m_tableFooterV->addSubview(notes);
    m_tableFooterV->setFrame(QRectF(0, 0, w, 66 + notesHeight + 16));
  }
  return m_tableFooterV;
}

// The tap handler is set once per cell and carries no row; purchaseBtn reads the button's tag,
// which is written again each time the cell is filled. A reused cell therefore buys the pack it
// shows now.
ui::TableViewCell* ZQRRechargeVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQRechargeRowCell*>(table->dequeueReusableCell(kRechargeCellId));
  if (!cell) {
    QPointer<ZQRRechargeVC> self(this);
    cell = new ZQRechargeRowCell(kRechargeCellId, kRechargePriceButtonWidth, [self](ui::Button* sender) {
      if (self) self->purchaseBtn(sender);
    });
  }
  if (path.row >= 0 && path.row < m_dataSource.size()) {
    const auto& pack = m_dataSource.at(path.row);
    cell->textLabel()->setText(pack->displayName);
    if (ui::Button* button = cell->priceButton()) {
      // A value of "6" reads ￥6.00; text that is no number parses as 0 and reads ￥0.00.
      button->setTitle(QStringLiteral("￥%1").arg(pack->incDecValue.trimmed().toDouble(), 0, 'f', 2));
      button->setTag(path.row);
    }
  }
  return cell;
}

void ZQRRechargeVC::payRecordBtn() {
  const auto vm = model();
  if (vm && vm->services()) return vm->pushRecordsVC();
  // A screen made without services still opens the records on its own stack.
  auto* records = new ZQPayRecordsVC;
  records->setTitle(QStringLiteral("消费记录"));
  // With no navigation controller nothing would take the new page over, so it is deleted;
  // onTouchHelp does the same.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(records, true);
  else delete records;
}

void ZQRRechargeVC::purchaseBtn(ui::Button* sender) {
  if (!sender) return;
  const int row = sender->tag();
  if (row < 0 || row >= m_dataSource.size()) return;
  const std::shared_ptr<ZQStrategy> pack = m_dataSource.at(row);
  QPointer<ZQRRechargeVC> self(this);
  // The pack is captured as a shared pointer, so its quantity can still be read when the purchase
  // ends, however late. Any status but 0 leaves the balance untouched.
  ZQPurchase::sharePurchase().purchaseWithStrategy(pack, [self, pack](qint64 status) {
    if (status != 0) return;
    // The coins count at once, also when the screen has gone; the service's balance
    // follows with the refresh.
    auto& users = ZQUserManager::shareUserManager();
    // This must stay ahead of the check of self. Holding 12.5 coins and buying 60 gives 72.5 until
    // the fetch brings the service's figure. With no active user nothing is added.
    if (const auto user = users.activeUser()) users.updateUserCoin(user->coin + double(pack->quantity));
    if (!self) return;
    if (self->m_contentTV) self->m_contentTV->reloadData();
    self->fetchUserInfo();
  });
}

void ZQRRechargeVC::onTouchHelp() {
  auto* web = ZQShell::shared().webScreen(helpAddress(), false);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(web, true);
  else delete web;
}

// If another page lies on top of this one, that page is first popped without animation: in a stack
// of home, recharge and records, records goes first, then recharge. With two pages or fewer the
// first pop is skipped.
void ZQRRechargeVC::handleForLoginNotification() {
  ui::NavigationController* nav = navigationController();
  if (nav) {
    ui::ViewController* top = nav->topViewController();
    // Compares the exact class, not the object, so a subclass of this page on top would count as
    // another page.
    const bool selfOnTop = top && top->metaObject() == &ZQRRechargeVC::staticMetaObject;
    if (!selfOnTop && nav->viewControllers().size() > 2) nav->popViewController(false);
  }
  // With services the view model is asked to close the page; otherwise the page's own navigation
  // controller pops it, and without one nothing happens.
  const auto vm = model();
  if (vm && vm->services()) vm->popSelfVC(true);
  else if (nav) nav->popViewController(true);
}

void ZQRRechargeVC::handleSuccessPurchase() { fetchUserInfo(); }

}  // namespace zq
