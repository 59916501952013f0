/*
 * Runs the membership page as data source and delegate of one grouped table. The view model
 * supplies the packages, the banners and the section titles, while the user card reads the active
 * user from the user manager each time it is about to be displayed. Login changes, purchases and
 * state refreshes therefore end in a table reload instead of touching cells. Taps come back
 * through the cell, carousel and table delegates and lead to a purchase, the renewal sheet, the
 * login screen or a web page. Asynchronous callbacks hold the page through a QPointer and do
 * nothing once it is gone.
 */
#include "pay/ui/ZQVipMemberVC.h"

#include <QUrl>

#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "app/ZQTools.h"
#include "base/ZQBase64.h"
#include "models/ZQEntity.h"
#include "models/ZQStrategy.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQPurchase.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipAgreementView.h"
#include "pay/ui/ZQVipMemberVM.h"
#include "pay/ui/ZQWebLinkViewModel.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewHeaderFooterView.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// Each kind of row has its own reuse identifier, because a member cell's subviews are fixed by its
// type when it is made. Sharing an identifier would let a package row come back as a user card.
const QString kVipMemberVCCardCellId = QStringLiteral("vipMemberCell_1");
const QString kPackageCellId = QStringLiteral("vipMemberCell_2");
const QString kPrivilegesCellId = QStringLiteral("vipMemberCell_3");
const QString kExchangeCellId = QStringLiteral("vipMemberCell");
const QString kHeaderId = QStringLiteral("customHeader");
constexpr double kVipMemberVCHeaderHeight = 40;
constexpr double kAgreementFooterHeight = 53;
constexpr double kPlainFooterHeight = 10;
constexpr double kNoHeaderHeight = 0.01;
// Height over width of the carousel: a page 375 wide gets a banner 124 high, and other widths
// scale with it.
constexpr double kVipMemberVCBannerRatio = 124.0 / 375.0;

// The title header: the title 18 in from the left, a hairline along the bottom.
class VipSectionHeader : public ui::TableViewHeaderFooterView {
 public:
  explicit VipSectionHeader(const QString& reuseIdentifier) : ui::TableViewHeaderFooterView(reuseIdentifier) {
    setBackgroundColor(style::kWhite);
    contentView()->setBackgroundColor(style::kWhite);
    m_title = new ui::Label();
    m_title->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
    contentView()->addSubview(m_title);
    m_line = new ui::View();
    m_line->setBackgroundColor(style::kSeparator);
    contentView()->addSubview(m_line);
  }
  ui::Label* title() const { return m_title; }
  // The hairline follows the header's current height, while the title keeps the full header height
  // constant.
  void layoutSubviews() override {
    ui::TableViewHeaderFooterView::layoutSubviews();
    const QRectF b = bounds();
    m_title->setFrame(QRectF(18, 0, std::max(0.0, b.width() - 18), kVipMemberVCHeaderHeight));
    const double line = ZQTools::lineWidthBaseDevice();
    m_line->setFrame(QRectF(0, b.height() - line, b.width(), line));
  }

 private:
  ui::Label* m_title = nullptr;
  ui::View* m_line = nullptr;
};

// Turns "a+b/c=" into "a%2Bb%2Fc%3D". The encoded result is plain ASCII, so reading it as Latin-1
// loses nothing.
QString vipMemberVCEncoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Reads the token on each call, so an address has to be built when it is opened; one kept from
// earlier could carry the token of a previous login.
QString addressWithDevice(const QString& pathFormat) {
  const QString host = Config::value(QStringLiteral("host.mobileWeb"));
  const QString token = ZQUserManager::shareUserManager().token();
  const QString device = ZQBase64::stringByEncodingData(ZQUDIDTools::UDID().toUtf8());
  // All three values go into one arg call, which replaces the markers in a single pass. Chained
  // calls would look again at text already inserted and could take the "%2" of an encoded "%2B"
  // for a place marker.
  return pathFormat.arg(host, vipMemberVCEncoded(token), vipMemberVCEncoded(device));
}
}  // namespace

ZQVipMemberVC::ZQVipMemberVC(QObject* parent) : ZQBaseVC(parent) {}

// Drops both observers that viewDidLoad registered under this page.
ZQVipMemberVC::~ZQVipMemberVC() { NotificationCenter::defaultCenter().removeObserver(this); }

ZQQuickVipPayVC* ZQVipMemberVC::quickPayVC() const { return m_quickPayVC; }

QString ZQVipMemberVC::exchangeCodeAddress() { return addressWithDevice(QStringLiteral("%1/h5/codeswap?token=%2&imei=%3")); }

QString ZQVipMemberVC::agreementAddress() {
  return addressWithDevice(QStringLiteral("%1/h5/help/vip_service_protocol?token=%2&imei=%3"));
}

// The table is added and the view model made before any reply can be handled. Until the view model
// exists, numberOfSectionsInTableView answers 0, so the table may ask its data source early.
void ZQVipMemberVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  m_agreementIsSelected = true;
  const QPointer<ZQVipMemberVC> self(this);
  auto& center = NotificationCenter::defaultCenter();
  // The callback checks the QPointer, not a captured this, so a notice that reaches it after the
  // page has been destroyed has no effect.
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (self) self->handleUserInfoChange();
  });
  center.addObserver(this, QString::fromLatin1(kZQPaySuccessNotification), nullptr, [self](const Notification&) {
    if (self) self->handleSuccessPurchase();
  });

  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("开通VIP会员"));
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) self->didBackBarButonItem();
  });
  addRightNavigationPlayingBarItem(this);

  view()->addSubview(contentTV());
  m_ownerVM = new ZQVipMemberVM(this);
  // The table was added after the bar, so the bar is raised above it again.
  bringNavigationBarToFront(this);

  // The carousel is created only once banners have arrived. After a failed or empty reply the
  // table has no header view and m_bannerCycleV stays null, which the appear and disappear
  // handlers rely on.
  m_ownerVM->refreshVipBannersCallback([self](bool ok) {
    if (!self || !ok || !self->m_ownerVM->vipBanners() || self->m_ownerVM->vipBanners()->isEmpty()) return;
    ZQCycleView* cycle = self->bannerCycleV();
    self->contentTV()->setTableHeaderView(cycle);
    cycle->setImagesInfoArray(*self->m_ownerVM->vipBanners());
    cycle->setContents();
    cycle->startScrollView();
    self->contentTV()->reloadData();
  });
}

// Creates the table on first call, which needs the page's view and bar height, and returns that
// one afterwards. The table fills the view below the bar.
ui::TableView* ZQVipMemberVC::contentTV() {
  if (m_contentTV) return m_contentTV;
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  auto* table = new ui::TableView(ui::TableView::Style::Grouped);
  table->setFrame(QRectF(0, bar, b.width(), b.height() - bar));
  table->setBackgroundColor(view()->backgroundColor());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  const QPointer<ZQVipMemberVC> self(this);
  // Takes the style and type and returns the factory that the table calls with a reuse identifier.
  // The three member kinds thus share one setup: this page as delegate and no selection highlight.
  const auto memberCell = [self](ui::TableViewCell::Style style, qint64 type) {
    return [self, style, type](const QString& id) -> ui::TableViewCell* {
      auto* cell = new ZQVipMemberCell(style, id, type);
      if (self) cell->setDelegate(self.data(), self.data());
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      return cell;
    };
  };
  table->registerCellClass(kVipMemberVCCardCellId, memberCell(ui::TableViewCell::Style::Subtitle, ZQVipMemberCell::kUserCard));
  table->registerCellClass(kPackageCellId, memberCell(ui::TableViewCell::Style::Default, ZQVipMemberCell::kPackage));
  table->registerCellClass(kPrivilegesCellId,
                           memberCell(ui::TableViewCell::Style::Default, ZQVipMemberCell::kPrivileges));
  // The text is the same for every user, so it is set once here and the row needs no filling
  // later.
  table->registerCellClass(kExchangeCellId, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setAccessoryType(ui::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
    cell->textLabel()->setText(QStringLiteral("使用兑换码兑换会员"));
    return cell;
  });
  table->registerHeaderFooterClass(kHeaderId, [](const QString& id) -> ui::TableViewHeaderFooterView* {
    return new VipSectionHeader(id);
  });
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  m_contentTV = table;
  return table;
}

// Creates the carousel on first call. Code that only wants to start or stop an existing one tests
// m_bannerCycleV instead, since calling this would make an empty carousel.
ZQCycleView* ZQVipMemberVC::bannerCycleV() {
  if (m_bannerCycleV) return m_bannerCycleV;
  const double width = view()->bounds().width();
  auto* cycle = new ZQCycleView(QRectF(0, 0, width, width * kVipMemberVCBannerRatio));
  cycle->setPhotoSize(QStringLiteral("720x238"), QStringLiteral("banner_bg_720x238"));
  cycle->setShowTypeTag(false);
  cycle->setDelegate(this, this);
  m_bannerCycleV = cycle;
  return cycle;
}

// Refreshes the membership state on each appearance, because it may have changed while another
// screen was in front; the table reloads only if that succeeds.
void ZQVipMemberVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  const QPointer<ZQVipMemberVC> self(this);
  if (m_ownerVM) {
    m_ownerVM->refreshUserStateCallback([self](bool ok) {
      if (self && ok) self->contentTV()->reloadData();
    });
  }
  // viewWillDisappear stopped the scrolling, so it is started again here. On the first appearance
  // the banners may not have arrived, and then their callback starts it.
  if (m_bannerCycleV && !m_bannerCycleV->imagesInfoArray().isEmpty()) m_bannerCycleV->startScrollView();
}

void ZQVipMemberVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  if (m_bannerCycleV) m_bannerCycleV->stopScrollView();
}

void ZQVipMemberVC::handleUserInfoChange() {
  // Tests the member instead of calling contentTV(), which would build the table just to reload
  // it.
  if (m_contentTV) m_contentTV->reloadData();
}

// Asks for the user state again after a successful payment. It serves every payment that posts the
// notice, including those not started by buyPackage.
void ZQVipMemberVC::handleSuccessPurchase() {
  if (!m_ownerVM) return;
  const QPointer<ZQVipMemberVC> self(this);
  m_ownerVM->refreshUserStateCallback([self](bool ok) {
    if (self && ok) self->contentTV()->reloadData();
  });
}

void ZQVipMemberVC::didBackBarButonItem() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQVipMemberVC::didSelectView(ZQCycleView*, qint64 index) {
  if (!m_ownerVM || !m_ownerVM->vipBanners()) return;
  const auto& banners = *m_ownerVM->vipBanners();
  // The index comes from the carousel while the list belongs to the view model, so the range is
  // checked before use, and a null entry is ignored.
  if (index < 0 || index >= banners.size() || !banners.at(index)) return;
  const auto banner = banners.at(index);
  banner->et_umCountName = QStringLiteral("会员开通");
  ZQShell::shared().pushToVCWithNav(navigationController(), banner, 1);
}

// ---- cells ----

void ZQVipMemberVC::vipMemberCellButtonDidEndClick(ZQVipMemberCell* cell, ui::Button*) {
  if (!cell) return;
  // The cell type decides the action, as both kinds of row report through the same delegate
  // method. The privileges grid has no such button.
  if (cell->cellType() == ZQVipMemberCell::kPackage) buyPackage(cell);
  else if (cell->cellType() == ZQVipMemberCell::kUserCard) showRenewSheet();
}

// The agreement comes first: while it is not ticked, only a tip appears and no purchase starts.
void ZQVipMemberVC::buyPackage(ZQVipMemberCell* cell) {
  if (!m_agreementIsSelected) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("须同意会员服务协议才能购买"));
    return;
  }
  // The package is looked up from the cell's present row, because a reused cell may have shown
  // another package before. Rows of section 1 match the product list one to one, and a row outside
  // that list buys nothing.
  const ui::IndexPath path = contentTV()->indexPathForCell(cell);
  const auto& products = m_ownerVM->vipProducts();
  if (path.row < 0 || path.row >= products.size()) return;
  const std::shared_ptr<ZQStrategy> package = products.at(path.row);
  const QPointer<ZQVipMemberVC> self(this);
  // The callback holds its own shared pointer to the package, so it still adds the days of the
  // package bought even if the product list has changed meanwhile. Only status 0 goes on.
  ZQPurchase::sharePurchase().purchaseWithStrategy(package, [self, package](qint64 status) {
    if (!self || status != 0) return;
    // Announced at once; the refresh that the purchase notice started replaces the record.
    ZQUserManager& users = ZQUserManager::shareUserManager();
    if (const auto user = users.activeUser()) {
      // The days are added to a copy of the user, and only the resulting timeRemaining is passed
      // to the manager, which leaves updating the active record to it. With no active user this
      // step is skipped and the table still reloads.
      ZQUser bought = *user;
      ZQVipMemberVM::addPurchasedDays(bought, *package);
      ZQBalanceChange change;
      change.timeRemaining = bought.timeRemaining;
      users.updateUserBalance(change);
    }
    self->contentTV()->reloadData();
  });
}

// The page keeps a QPointer, which becomes null when the sheet is destroyed, so quickPayVC()
// cannot return a deleted one.
void ZQVipMemberVC::showRenewSheet() {
  // The sheet's overlay owns it; a tap outside the sheet dismisses it.
  m_quickPayVC = ZQQuickVipPayVC::show(0, 0);
}

void ZQVipMemberVC::vipMemberCellVipRightViewClick(ZQVipMemberCell*, const std::shared_ptr<ZQWebLinkViewModel>& viewModle) {
  if (viewModle) openWebPage(viewModle->webAddress);
}

// The login screen gets a navigation controller of its own, separate from the one this page is
// pushed on.
void ZQVipMemberVC::presentLogin() {
  presentViewController(new ui::NavigationController(new ZQLoginViewController()), true);
}

void ZQVipMemberVC::openWebPage(const QString& address) {
  ui::NavigationController* nav = navigationController();
  // Both checks come before the web screen is made, so none is created without a place to push it.
  if (!nav || address.isEmpty()) return;
  auto* web = ZQShell::shared().webScreen(address, false);
  nav->pushViewController(web, true);
}

// ---- table ----

bool ZQVipMemberVC::hasHeaderTitle(int section) const {
  // value gives an empty title for a section past the end of the list, which counts as having no
  // header.
  return m_ownerVM && !m_ownerVM->sectionHeaderTitles().value(section).isEmpty();
}

// The header titles set the number of sections, so a section without a title still needs an empty
// entry in the list or it would vanish from the table.
int ZQVipMemberVC::numberOfSectionsInTableView(ui::TableView*) {
  return m_ownerVM ? int(m_ownerVM->sectionHeaderTitles().size()) : 0;
}

// Section 1 has a row per product; the card, the privileges and the exchange row are single rows.
int ZQVipMemberVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section == 1) return m_ownerVM ? int(m_ownerVM->vipProducts().size()) : 0;
  return 1;
}

// The section order is card, packages, privileges, exchange row, and the height, display and tap
// handlers use the same numbers. Packages are filled here, whereas the user card is filled in
// willDisplayCell.
ui::TableViewCell* ZQVipMemberVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0: return table->dequeueReusableCell(kVipMemberVCCardCellId, indexPath);
    case 1: {
      auto* cell = table->dequeueReusableCell<ZQVipMemberCell>(kPackageCellId, indexPath);
      if (cell) cell->configureVipInfoCellWithStrategy(m_ownerVM->vipProducts().value(indexPath.row));
      return cell;
    }
    case 2: return table->dequeueReusableCell(kPrivilegesCellId, indexPath);
    default: return table->dequeueReusableCell(kExchangeCellId, indexPath);
  }
}

// The exchange row is a plain table cell, so the cast yields null and it is left alone.
void ZQVipMemberVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* member = dynamic_cast<ZQVipMemberCell*>(cell);
  if (!member) return;
  // Each package except the last has a line below it: with three products, rows 0 and 1 show it
  // and row 2 hides it.
  if (indexPath.section == 0) member->configureUserInfoWithUser(ZQUserManager::shareUserManager().activeUser());
  else if (indexPath.section == 1) member->showBottonLine(indexPath.row + 1 < m_ownerVM->vipProducts().size());
}

// The 200 of the privileges row is fixed and not derived from the number of links. Two rows of
// links end at 106 + 70 = 176, so they fit; a third would start at 194 and need a taller row.
double ZQVipMemberVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  switch (indexPath.section) {
    case 0: return 65;
    case 2: return 200;
    default: return 49;
  }
}

double ZQVipMemberVC::heightForHeaderInSection(ui::TableView*, int section) {
  return hasHeaderTitle(section) ? kVipMemberVCHeaderHeight : kNoHeaderHeight;
}

// Uses the same test and heights as viewForFooterInSection; the two have to change together or the
// footer view would not match the space given to it.
double ZQVipMemberVC::heightForFooterInSection(ui::TableView*, int section) {
  const bool agreement = m_ownerVM && !m_ownerVM->sectionFooterTitles().value(section).isEmpty();
  return agreement ? kAgreementFooterHeight : kPlainFooterHeight;
}

ui::View* ZQVipMemberVC::viewForHeaderInSection(ui::TableView* table, int section) {
  if (!hasHeaderTitle(section)) return nullptr;
  auto* header = table->dequeueReusableHeaderFooterView<VipSectionHeader>(kHeaderId);
  if (header) header->title()->setText(m_ownerVM->sectionHeaderTitles().value(section));
  return header;
}

// Builds a new footer on every call, unlike the headers, which are reused. Each has a hairline on
// top, and the agreement line is present but hidden in sections without a footer title.
ui::View* ZQVipMemberVC::viewForFooterInSection(ui::TableView* table, int section) {
  const bool agreement = m_ownerVM && !m_ownerVM->sectionFooterTitles().value(section).isEmpty();
  const double height = agreement ? kAgreementFooterHeight : kPlainFooterHeight;
  const double width = table->frame().width();
  auto* footer = new ui::View(QRectF(0, 0, width, height));
  auto* line = new ui::View(QRectF(0, 0, width, ZQTools::lineWidthBaseDevice()));
  line->setBackgroundColor(style::kSeparator);
  footer->addSubview(line);
  const QPointer<ZQVipMemberVC> self(this);
  // Kind 1 reports the tick box, whose state goes to the page so that it outlives this footer. Any
  // other kind opens the agreement, with the address built at the tap.
  auto* view = new ZQVipAgreementView([self](qint64 kind, bool selected) {
    if (!self) return;
    if (kind == 1) self->m_agreementIsSelected = selected;
    else self->openWebPage(agreementAddress());
  });
  const double top = ZQTools::lineWidthBaseDevice();
  // With a hairline of 0.5, the agreement footer leaves 53 - 10 - 0.5 = 42.5 for the view. A plain
  // footer would give 10 - 10 - 0.5 = -0.5, which is raised to 0.
  view->setFrame(QRectF(0, top, width, std::max(0.0, height - 10 - top)));
  // A rebuilt footer shows the page's own flag, which is what a purchase reads.
  view->setIsSelected(m_agreementIsSelected);
  view->setHidden(!agreement);
  footer->addSubview(view);
  return footer;
}

// Only the card and the exchange row react. An anonymous user is sent to login from either; a
// logged-in user gets the exchange page from the latter and nothing from the card. Package and
// privilege taps arrive through the cell delegate.
void ZQVipMemberVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  const bool anonymous = ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId;
  if (indexPath.section == 0) {
    if (anonymous) presentLogin();
  } else if (indexPath.section == 3) {
    if (anonymous) presentLogin();
    else openWebPage(exchangeCodeAddress());
  }
}

}  // namespace zq
