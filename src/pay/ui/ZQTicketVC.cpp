/*
 * Shows the ticket balance above a table of tickets, lets the user claim a ticket, and opens web
 * pages for exchange codes and ticket help. The model holds balance and tickets; the screen asks
 * it to load on appearing, on a pull at the top and on reaching the footer, and redraws from it in
 * the callbacks. A claim goes from the cell through the delegate method to the server, and its
 * success is applied to the model locally without a new load. The table mixes three kinds of rows,
 * so the count, height, cell and link methods must agree on one row scheme. Callbacks hold the
 * screen weakly and stop if it is gone.
 */
#include "pay/ui/ZQTicketVC.h"

#include <QUrl>
#include <algorithm>
#include <limits>
#include <QUrlQuery>

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "API/ZQTicketReceiveApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUDIDTools.h"
#include "account/ZQUserManager.h"
#include "base/FormatNumber.h"
#include "base/Security.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQMoneyArt.h"
#include "pay/ui/ZQMyStandingTopView.h"
#include "pay/ui/ZQTicketVCModel.h"
#include "pay/ui/ZQTicketWebCell.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQColorSetting.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kWebCellId = QStringLiteral("ticketWebCell");
const QString kCardCellId = QStringLiteral("ZQTicketExchangeCell");
const QString kGapCellId = QStringLiteral("identitySeprateCell");
constexpr double kTicketVCHeaderHeight = 109;
constexpr double kWebRowHeight = 48;
constexpr double kFirstGap = 15;
constexpr double kGap10 = 10;

QString mobileWebHost() { return Config::value(QStringLiteral("host.mobileWeb")); }

// Escapes the characters Base64 can contain that have a meaning in a query, such as plus, slash
// and equals; an equals sign becomes %3D.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The device identifier as the web pages expect it: Base64 of its text.
QString deviceParam() { return BASE64Encode(ZQUDIDTools::UDID()); }

// Empty when nobody is logged in; links then carry an empty token.
QString sessionToken() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  return user ? user->token : QString();
}

// True when scheme, host and port all match, letter case aside. An unstated port counts as -1, so
// an address naming 443 does not match one that leaves the port out. A subdomain is a different
// host, and an address without a host matches nothing, which also covers an empty configured host.
bool sameSite(const QUrl& a, const QUrl& b) {
  return a.isValid() && b.isValid() && !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}
}  // namespace

ZQTicketVC::ZQTicketVC(QObject* parent) : ZQBaseEntityListVC(parent), m_vcModel(new ZQTicketVCModel(this)) {
  registerMoneyArt();
}

ui::TableView* ZQTicketVC::ticketTableView() { return tableView(); }

// Takes its width from the table's frame at the moment it is first built, so the table must have
// its frame by then.
ZQMyStandingTopView* ZQTicketVC::tableHeaderV() {
  if (!m_tableHeaderV) {
    m_tableHeaderV = new ZQMyStandingTopView(QRectF(0, 0, tableView()->frame().width(), kTicketVCHeaderHeight));
    m_tableHeaderV->setBackgroundColor(style::kWhite);
    m_tableHeaderV->titleLabel()->setText(QStringLiteral("听读券余额"));
    m_tableHeaderV->descLabel()->setText(QStringLiteral("购买数字作品时优先扣取听读券余额"));
  }
  return m_tableHeaderV;
}

ZQErrorView* ZQTicketVC::ticketEmptyView() {
  if (!m_emptyView) {
    m_emptyView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("您还没有听读卷"), QString(),
                                                         QStringLiteral("icon_redeem_ticket"));
    m_emptyView->errorDetailLabel()->setText(QString());
    ui::ImageView* image = m_emptyView->errorImageView();
    const double w = m_emptyView->frame().width();
    // Centres the 61 by 34 picture and puts the message 20 below it. In a view 261 wide the
    // picture starts at x 100, and the message's top is at 54.
    image->setFrame(QRectF((w - 61) / 2, 0, 61, 34));
    ui::Label* message = m_emptyView->errorMessageLabel();
    message->setFrame(QRectF(message->frame().x(), image->frame().bottom() + 20, message->frame().width(),
                             message->frame().height()));
    QRectF f = m_emptyView->frame();
    // Cuts the view off at the message's lower edge, so that centring it in requestData centres
    // what is visible and not blank space beneath.
    f.setHeight(message->frame().bottom());
    m_emptyView->setFrame(f);
    m_emptyView->setHidden(true);
    // The screen's own until an empty list puts it on the table.
    m_emptyView->setParent(this);
  }
  return m_emptyView;
}

void ZQTicketVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("我的听读券"));
  QPointer<ZQTicketVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);

  const double top = customBarHeight();
  ui::TableView* table = tableView();
  // Set before tableHeaderV() is called below, which copies the table's width.
  table->setFrame(QRectF(0, top, view()->frame().width(), view()->frame().height() - top));
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(view()->backgroundColor());
  table->setTableHeaderView(tableHeaderV());

  // The footer fetches the next page, while the header pull starts over with requestData.
  zq_addGifFooterWithRefreshingBlock(table, [self] {
    if (self) self->loadMoreData();
  });
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->requestData();
  });
  // Shows the balance the model already has, before any answer arrives. The observer does the same
  // on a balance notice: it reads the model again and takes nothing from the notification.
  setupBalance();
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->setupBalance();
                                                  });
}

void ZQTicketVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  // Runs on every appearance and not just the first, so coming back from a pushed web page, for
  // example after entering an exchange code, refreshes tickets and balance.
  requestData();
}

void ZQTicketVC::setupBalance() {
  // Fen to yuan, whatever the coin ratio.
  const double yuan = double(m_vcModel->ticketBalance()) / 100.0;
  // 1234 shows as 12.34. A value that cannot be formatted shows as 0.
  tableHeaderV()->pointsLabel()->setText(formatDoubleValue(yuan, 2, RoundingMode::HalfEven).value_or(QStringLiteral("0")));
}

// Stops both indicators, since requestData does not know whether a pull or viewWillAppear started
// it.
void ZQTicketVC::endRefreshing() {
  if (ZQRefreshHeader* h = header(tableView())) h->endRefreshing();
  if (ZQRefreshFooter* f = footer(tableView())) f->endRefreshing();
}

void ZQTicketVC::showFailureTip(const std::shared_ptr<const ZQError>& error) {
  // Status 0 means no network and gets its own text and icon; otherwise the server's message is
  // shown, or the default one if there is no error object.
  if (ZQNetManager::getNetworkStatus() != 0)
    ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(), QString());
  else
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
}

void ZQTicketVC::requestData() {
  // A list that was never loaded and an empty one are treated alike. Option 0 is shown only in
  // that case; with tickets on screen a refresh leaves them visible while it runs.
  const bool none = !m_vcModel->tickets() || m_vcModel->tickets()->isEmpty();
  if (none) showEntityViewWithOption(0);
  QPointer<ZQTicketVC> self(this);
  m_vcModel->loadDataWithSuccessBlock(
      [self](ZQTicketVCModel* model) {
        if (!self) return;
        self->setupBalance();
        self->showEntityViewWithOption(1);
        self->endRefreshing();
        const bool any = model->tickets() && !model->tickets()->isEmpty();
        ui::TableView* table = self->tableView();
        ZQErrorView* empty = self->ticketEmptyView();
        if (any) {
          empty->setHidden(true);
          if (ZQRefreshFooter* f = footer(table)) {
            // An earlier load may have put the footer in its no-more state, or an empty list may
            // have hidden it. Both are undone so that the new list can be paged again.
            f->resetNoMoreData();
            f->setHidden(false);
          }
        } else {
          // Added once only; later empty answers find it already on the table.
          if (empty->superview() != table) table->addSubview(empty);
          const QRectF t = table->frame();
          // With no tickets the table still holds the header (109), the exchange row (48) and a
          // gap (15), 172 in all. The message is centred on the whole table frame and not on the
          // space below these.
          empty->setCenter(QPointF(t.width() / 2, t.height() / 2));
          empty->setHidden(false);
          // The footer keeps its no-more state but stays out of sight: "没有更多了" would
          // stand right above "您还没有听读卷".
          if (ZQRefreshFooter* f = footer(table)) {
            f->endRefreshingWithNoMoreData();
            f->setHidden(true);
          }
        }
        // Needed in both cases: when the list has become empty, this is what removes the old
        // cards.
        table->reloadData();
      },
      [self](const std::shared_ptr<const ZQError>& error, ZQTicketVCModel*) {
        if (!self) return;
        self->showFailureTip(error);
        // A failure also goes to option 1, so the exchange row stays usable and tickets already
        // loaded remain.
        self->showEntityViewWithOption(1);
        self->endRefreshing();
      });
}

// Asks the model for the next page and redraws. The model says whether more is to come, and the
// footer is closed or reopened accordingly. A failure shows a tip, stops the footer and leaves the
// rows alone.
void ZQTicketVC::loadMoreData() {
  QPointer<ZQTicketVC> self(this);
  m_vcModel->loadMoreDataWithSuccessListBlock(
      [self](ZQTicketVCModel* model) {
        if (!self) return;
        ZQRefreshFooter* f = footer(self->tableView());
        if (f) {
          f->endRefreshing();
          if (!model->hasMoreData()) f->endRefreshingWithNoMoreData();
          else f->resetNoMoreData();
        }
        self->tableView()->reloadData();
      },
      [self](const std::shared_ptr<const ZQError>& error, ZQTicketVCModel*) {
        if (!self) return;
        self->showFailureTip(error);
        if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      });
}

// Called by the cell when its claim button is tapped. The success callback keeps the ticket alive
// until the answer is in, even if a refresh drops it from the list meanwhile.
void ZQTicketVC::exchageTickctWithDataSource(const std::shared_ptr<ZQUserTicket>& ticket) {
  if (!ticket) return;
  ui::ProgressHud::show(QStringLiteral("正在领取..."), ui::ProgressHud::MaskType::Clear);
  QPointer<ZQTicketVC> self(this);
  auto api = ZQTicketReceiveApi::initRequestWithTicket(ticket->Id);
  api->startWithParsedCompletionBlockWithSuccess(
      [self, ticket](ZQRequest&) {
        if (!self) return;
        ui::ProgressHud::showSuccess(QStringLiteral("领取成功"));
        self->updateTicketStatus(ticket);
      },
      [self](ZQRequest& request) {
        if (!self) return;
        // The progress display goes away before the tip is shown.
        ui::ProgressHud::dismiss();
        if (ZQNetManager::networkIsAvailable()) {
          const auto error = request.error();
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage(),
                                                QString());
        } else {
          ZQTranslucenceView::showNetErrorTips();
        }
      });
}

// Applies a successful claim to the model: the face value joins the balance and the ticket becomes
// status 1, which makes its cell hide the button and show the expiry date on reload.
void ZQTicketVC::updateTicketStatus(const std::shared_ptr<ZQUserTicket>& ticket) {
  if (!ticket || !m_vcModel->tickets()) return;
  ZQList<ZQUserTicket> tickets = *m_vcModel->tickets();
  const int index = int(tickets.indexOf(ticket));
  // A refresh may have replaced the list while the claim was under way. The balance is then left
  // alone as well, so ticket and balance change together or not at all.
  if (index < 0) return;
  const qint64 balance = m_vcModel->ticketBalance();
  const qint64 face = std::max<qint64>(0, ticket->faceValue);
  // With a balance of 500 and a face value of 1000 the new balance is 1500. A negative face value
  // adds nothing, and a sum beyond the 64-bit range stops at the maximum instead of overflowing.
  m_vcModel->setTicketBalance(face > std::numeric_limits<qint64>::max() - balance ? std::numeric_limits<qint64>::max()
                                                                                 : balance + face);
  setupBalance();
  ticket->status = 1;
  tickets.replace(index, ticket);
  // The list was changed as a copy, so it has to be handed back before the table reloads from the
  // model.
  m_vcModel->setTickets(tickets);
  tableView()->reloadData();
}

int ZQTicketVC::numberOfRowsInSection(ui::TableView*, int) {
  const qint64 n = m_vcModel->tickets() ? m_vcModel->tickets()->size() : 0;
  // Row 0 is the exchange link and each later even row a ticket, with a gap after every one of
  // them. Three tickets give 8 rows: link 0, tickets 2, 4 and 6, gaps 1, 3, 5 and 7. No tickets
  // still give 2.
  return int((n + 1) * 2);
}

// For three tickets the rows add up to 48 + 15 + 3 * 70 + 3 * 10 = 303.
double ZQTicketVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row == 0) return kWebRowHeight;
  if (path.row == 1) return kFirstGap;
  return path.row % 2 == 0 ? ZQTicketExchangeCell::kHeight : kGap10;
}

ui::TableViewCell* ZQTicketVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row == 0) {
    // The cast relies on this identifier being used for this one class; the card identifier below
    // follows the same rule.
    auto* cell = static_cast<ZQTicketWebCell*>(table->dequeueReusableCell(kWebCellId));
    if (!cell) cell = new ZQTicketWebCell(kWebCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->configureCellWithTitle(QStringLiteral("兑换听读券"));
    return cell;
  }
  if (path.row % 2 == 0) {
    auto* cell = static_cast<ZQTicketExchangeCell*>(table->dequeueReusableCell(kCardCellId));
    if (!cell) cell = new ZQTicketExchangeCell(kCardCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setDelegate(this, this);
    // Turns the row into a ticket index: row 2 is ticket 0, row 6 is ticket 2. linkForRow uses the
    // same formula, and the two must stay in step.
    const int k = path.row / 2 - 1;
    const auto& tickets = m_vcModel->tickets();
    if (tickets && k >= 0 && k < tickets->size()) cell->setDataSource(tickets->at(k));
    return cell;
  }
  ui::TableViewCell* cell = table->dequeueReusableCell(kGapCellId);
  // Gap cells show nothing that depends on the row, so they are set up once and reused unchanged.
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kGapCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
  }
  return cell;
}

// Adds the session token and device identifier to addresses on the configured mobile web site. Any
// other address is returned untouched, so a ticket's help link to another host does not carry
// them.
QString ZQTicketVC::addressWithCredentials(const QString& address) {
  const QUrl url(address);
  if (!sameSite(url, QUrl(mobileWebHost()))) return address;
  const QString pairs = QStringLiteral("token=%1&imei=%2").arg(encoded(sessionToken()), encoded(deviceParam()));
  QString base = address;
  QString fragment;
  // The fragment is taken off and put back at the end, because a browser does not send it to the
  // server and parameters placed after it would be lost.
  const qsizetype hash = base.indexOf(QLatin1Char('#'));
  if (hash >= 0) {
    fragment = base.mid(hash);
    base.truncate(hash);
  }
  // "page" becomes "page?token=…", "page?a=1#top" becomes "page?a=1&token=…#top", and "page?",
  // which already ends in a separator, gets no second one.
  const QChar joint = base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
  if (base.endsWith(QLatin1Char('?')) || base.endsWith(QLatin1Char('&'))) return base + pairs + fragment;
  return base + joint + pairs + fragment;
}

// Returns the address a tap on the row opens. Gaps, rows outside the list and tickets whose help
// address is blank after trimming give an empty string, which didSelectRowAtIndexPath takes as
// nothing to open.
QString ZQTicketVC::linkForRow(int row) const {
  if (row == 0) return addressWithCredentials(mobileWebHost() + QStringLiteral("/h5/codeswap"));
  if (row % 2 != 0) return QString();
  const int k = row / 2 - 1;
  const auto& tickets = m_vcModel->tickets();
  if (!tickets || k < 0 || k >= tickets->size() || !tickets->at(k)) return QString();
  const QString help = tickets->at(k)->helpUrl.trimmed();
  if (help.isEmpty()) return QString();
  return addressWithCredentials(help);
}

void ZQTicketVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Done before the address is checked, so rows without a link do not stay selected either.
  table->deselectRowAtIndexPath(path, false);
  const QString address = linkForRow(path.row);
  if (address.isEmpty()) return;
  auto* web = ZQShell::shared().webScreen(address, false);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(web, true);
  else delete web;
}

}  // namespace zq
