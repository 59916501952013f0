/*
 * Sells fixed coin packs from a table. Each pack is a list of three strings, name, price and
 * product id, and the later steps read the amount and the price back out of them. A tap on a price
 * button leads to purchaseBtn, which finds the row, has productForRow build the product and hands
 * it to a recharge model; the result returns to showOutcome with the same row. That row number
 * ties the steps together, so the packs must keep their order while a purchase is running.
 */
#include "pay/ui/ZQMyWalletVC.h"

#include "account/ZQUserManager.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQPayRecordsVC.h"
#include "pay/ui/ZQRechargeRowCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/payment/ui/ZQRRechargeVM.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQNaviBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/VerticallyAlignedLabel.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// Used both to dequeue and to create cells; the two must match for a cell to be found again.
const QString kMyWalletVCCellId = QStringLiteral("cellPurchase");
constexpr double kFooterHeight = 120;
constexpr double kPriceButtonWidth = 65;
}  // namespace

ZQMyWalletVC::ZQMyWalletVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("我的钱包")); }

void ZQMyWalletVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kWhite);
  setupNavBar();
  // The packs are filled in before contentTV() creates the table and names this object as its data
  // source.
  initTableViewDataSource();
  view()->addSubview(contentTV());
  setupMyCoin();
}

void ZQMyWalletVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // Done on each appearance, not just on load, so it also applies on coming back from the records
  // screen.
  ZQShell::shared().hiddenTabBar();
}

void ZQMyWalletVC::setupNavBar() {
  addCustomNaviBar(this);
  setZQVCTitle(this, QStringLiteral("我的钱包"));
  // The button callbacks hold a guarded pointer, so one that fires after the screen is destroyed
  // does nothing.
  QPointer<ZQMyWalletVC> self(this);
  setBackButtonWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  ui::Button* records = setRightButtonWithTitle(this, QStringLiteral("消费记录"), this, [self] {
    if (self) self->payRecordBtn();
  });
  records->setTitle(QStringLiteral("消费记录"), ui::StateHighlighted);
}

void ZQMyWalletVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQMyWalletVC::payRecordBtn() {
  auto* records = new ZQPayRecordsVC;
  records->setTitle(QStringLiteral("消费记录"));
  // Without a navigation controller nothing takes over the new screen, so it is deleted here.
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(records, true);
  else delete records;
}

void ZQMyWalletVC::initTableViewDataSource() {
  // Clearing first keeps a repeated call from listing the packs twice.
  m_dataSource.clear();
  // Ten coins cost one yuan, and the integer division is exact only because each amount is a
  // multiple of 10: 60 gives "￥6.00" and the id "read.coin.60". The id must end in the amount,
  // which is parsed from there later.
  for (int coins : {60, 120, 180, 300, 500, 980}) {
    m_dataSource.append({QStringLiteral("%1墨鲸币").arg(coins), QStringLiteral("￥%1.00").arg(coins / 10),
                         QStringLiteral("read.coin.%1").arg(coins)});
  }
}

ui::TableView* ZQMyWalletVC::contentTV() {
  // Built on first use and reused afterwards. It reads the view's bounds, so the view must already
  // have its size.
  if (!m_contentTV) {
    // The navigation bar's bottom is 64 points down; the band under it stays empty.
    const double top = 64 + kListGap;
    const QRectF b = view()->bounds();
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setFrame(QRectF(0, top, b.width(), b.height() - top));
    m_contentTV->setBackgroundColor(style::kPageBackground);
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
    m_contentTV->setTableHeaderView(tableHeaderV());
    m_contentTV->setTableFooterView(tableFooterV());
  }
  return m_contentTV;
}

ui::View* ZQMyWalletVC::tableHeaderV() {
  if (!m_tableHeaderV) {
    m_tableHeaderV = ZQRechargeRowCell::makeListHeader(view()->bounds().width());
  }
  return m_tableHeaderV;
}

ui::View* ZQMyWalletVC::tableFooterV() {
  if (!m_tableFooterV) {
    auto& metrics = ui::TextMetrics::shared();
    const double w = view()->bounds().width();
    m_tableFooterV = new ui::View;
    m_tableFooterV->setFrame(QRectF(0, 0, w, kFooterHeight));
    m_tableFooterV->setBackgroundColor(style::kPageBackground);
    auto* heading = new ui::Label(QStringLiteral("说明"));
    heading->setFont(metrics.font(style::kSubheadFontSize));
    heading->setTextColor(style::kTextGrey);
    heading->setFrame(QRectF(15, 10, w - 30, 18));
    m_tableFooterV->addSubview(heading);
    auto* rules = new VerticallyAlignedLabel;
    rules->setVerticalAlignment(VerticallyAlignedLabel::VerticalAlignmentTop);
    rules->setNumberOfLines(0);
    ui::TextAttributes attributes;
    attributes.font = metrics.font(style::kCaptionFontSize);
    attributes.color = style::kTextGrey;
    ui::ParagraphStyle paragraph;
    paragraph.lineSpacing = 4;
    attributes.paragraph = paragraph;
    rules->setAttributedText(ui::AttributedString(QStringList{
        QStringLiteral("1.兑换关系：人民币1元=10墨鲸币；"),
        QStringLiteral("2.苹果政策规定：iOS端充值的墨鲸币仅供iOS平台使用；"),
        QStringLiteral("3.支付成功后需要等待一会才到账，请耐心等待；"),
        QStringLiteral("4.一直未到账时，请联系我们。")}.join(QLatin1Char('\n')), attributes));
    // The heading ends at 28 and the rules run from 34 to 116, which leaves 4 points of the
    // 120-point footer below them. More text needs a larger kFooterHeight.
    rules->setFrame(QRectF(15, 34, w - 30, kFooterHeight - 38));
    m_tableFooterV->addSubview(rules);
  }
  return m_tableFooterV;
}

ui::TableViewCell* ZQMyWalletVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = qobject_cast<ZQRechargeRowCell*>(table->dequeueReusableCell(kMyWalletVCCellId));
  if (!cell) {
    QPointer<ZQMyWalletVC> self(this);
    // The callback is installed only when the cell is created, and a reused cell can show another
    // row later. It therefore passes on the button instead of a row, and purchaseBtn works out the
    // row at tap time.
    cell = new ZQRechargeRowCell(kMyWalletVCCellId, kPriceButtonWidth, [self](ui::Button* sender) {
      if (self) self->purchaseBtn(sender);
    });
  }
  if (path.row >= 0 && path.row < m_dataSource.size()) {
    const QStringList& pack = m_dataSource.at(path.row);
    // Texts are written on each call because a dequeued cell still carries those of its previous
    // row.
    cell->textLabel()->setText(pack.value(0));
    if (ui::Button* button = cell->priceButton()) button->setTitle(pack.value(1));
  }
  return cell;
}

void ZQMyWalletVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  // Only the buy button buys.
}

// Turns a pack's strings back into a product, or returns null for a row outside the list. The pack
// of 60 gives quantity 60, from the last dot-separated part of its id, and incDecValue "6.00", its
// price without the currency sign.
std::shared_ptr<ZQStrategy> ZQMyWalletVC::productForRow(int row) const {
  if (row < 0 || row >= m_dataSource.size()) return nullptr;
  const QStringList& pack = m_dataSource.at(row);
  auto product = std::make_shared<ZQStrategy>();
  product->productId = pack.value(2);
  product->displayName = pack.value(0);
  product->quantity = product->productId.section(QLatin1Char('.'), -1).toLongLong();
  // remove() changes the string in place, so it works on a copy and the pack keeps its sign.
  product->incDecValue = QString(pack.value(1)).remove(QStringLiteral("￥"));
  product->type = 5;
  return product;
}

void ZQMyWalletVC::purchaseBtn(ui::Button* sender) {
  if (!sender || !m_contentTV) return;
  // The row of the cell that holds the button.
  ui::View* v = sender;
  while (v && !qobject_cast<ui::TableViewCell*>(v)) v = v->superview();
  const auto* cell = qobject_cast<ui::TableViewCell*>(v);
  if (!cell) return;
  const int row = m_contentTV->indexPathForCell(cell).row;
  const auto product = productForRow(row);
  // The product is checked before the progress display goes up, since only the purchase's
  // callbacks take it down again.
  if (!product) return;
  ui::ProgressHud::show(QStringLiteral("正在支付..."), ui::ProgressHud::MaskType::Clear);
  // The model lives until its purchase ends, whether or not this screen does.
  auto model = ZQRViewModel::create<ZQRRechargeVM>(ZQShell::shared().readerServices());
  QPointer<ZQMyWalletVC> self(this);
  // The purchase's blocks hold the model; they are dropped once one of them has run.
  const auto done = [self, model, row](bool ok) {
    // Dismissed before the screen is checked, so the progress display goes away even if the screen
    // has been closed meanwhile.
    ui::ProgressHud::dismiss();
    if (self) self->showOutcome(row, ok);
  };
  model->purchaseWithProduct(product, [done] { done(true); }, [done] { done(false); });
}

// Shows the result for the pack in the given row, and nothing if the row is out of range. The coin
// amount comes from the product id, as in productForRow, so "read.coin.300" stands for 300.
void ZQMyWalletVC::showOutcome(int row, bool success) {
  if (row < 0 || row >= m_dataSource.size()) return;
  const QString title = m_dataSource.at(row).value(0);
  const qint64 coins = m_dataSource.at(row).value(2).section(QLatin1Char('.'), -1).toLongLong();
  const QString message = success ? QStringLiteral("您购买的%1交易成功！").arg(title)
                                  : QStringLiteral("您购买的%1交易失败！").arg(title);
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  auto* alert = new ZQAlertView(QString(), message, {QStringLiteral("知道了")}, [success, coins](qint64) {
    if (!success) return;
    // Raised at once and announced; the next fetch of the user brings the service's figure.
    ZQUserManager& users = ZQUserManager::shareUserManager();
    if (auto user = users.activeUser()) users.updateUserCoin(user->coin + double(coins));
  });
  overlay->showView(alert, 0);
  if (success) fetchUserInfo();
}

}  // namespace zq
