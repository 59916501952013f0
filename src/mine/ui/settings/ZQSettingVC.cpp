/*
 * Runs the settings screen: a fixed table whose row numbers are the values of the Row enum, with a
 * log-out button in its footer. The login state is read from ZQUserManager into m_isLogin by
 * checkLoginState, which the button's visibility and the gate in didSelectRowAtIndexPath both
 * depend on. Login, register and user-change notices lead back to checkLoginState and a table
 * reload, so log-out and a refreshed user record reach the rows by the same path. Selecting a row
 * pushes another screen, asks for a login or opens the clear-cache sheet.
 */
#include "mine/ui/settings/ZQSettingVC.h"

#include <QPointer>

#include "API/ZQUserInfoApi.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "account/ui/SettingsTable.h"
#include "account/ui/profile/ZQPersonalInfoVC.h"
#include "account/ui/security/ZQAccountSecurityVC.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "account/ui/security/ZQSocialSettingCell.h"
#include "data/ZQDataManager.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "mine/ui/settings/ZQGetBookforFreeVC.h"
#include "mine/ui/settings/ZQSettingCell.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlaySettingVC.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/messages/ZQMessageSettingVC.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQAlertView.h"

namespace zq {

namespace {
const QString kSettingTitleCell = QStringLiteral("titleCell");
const QString kSettingNormalCell = QStringLiteral("normalCell");
const QString kSettingSocialCell = QStringLiteral("socialSettingCell");
constexpr double kSettingFooterHeight = 100;

// Rows 1, 2, 3 and 8. The message row stands in the application group, yet it needs a login like
// the account rows; the other application rows open for anyone.
bool settingRowNeedsLogin(int row) {
  return row == ZQSettingVC::Profile || row == ZQSettingVC::Social || row == ZQSettingVC::Security ||
         row == ZQSettingVC::Message;
}
bool settingRowIsTitle(int row) {
  return row == ZQSettingVC::AccountTitle || row == ZQSettingVC::AppTitle || row == ZQSettingVC::AskTitle;
}
}  // namespace

ZQSettingVC::ZQSettingVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("设置")); }

// Matches the addObserver calls in registerNotification, which use this object as the observer.
ZQSettingVC::~ZQSettingVC() { NotificationCenter::defaultCenter().removeObserver(this); }

ui::TableView* ZQSettingVC::tableView() {
  // Built on first use and then reused. The same pass creates m_stateButton, so checkLoginState
  // has to cope with a null button until this has run.
  if (m_table) return m_table;
  m_table = settingstable::makeTable(view(), view()->backgroundColor(), false);
  // Title rows and normal rows share the class ZQSettingCell and differ in the last constructor
  // argument and the selection style; separate identifiers keep a reused title cell from turning
  // up as a normal row.
  m_table->registerCellClass(kSettingTitleCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, 1);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  });
  m_table->registerCellClass(kSettingNormalCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQSettingCell(ui::TableViewCell::Style::Default, id, 0);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
  m_table->registerCellClass(kSettingSocialCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQSocialSettingCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
  const double w = view()->bounds().width();
  auto* footer = new ui::View(QRectF(0, 0, w, kSettingFooterHeight));
  m_stateButton = new ui::Button(ui::Button::Type::Custom);
  // With a width of 375 the button is 335 wide, 20 from either side, and ends at 24 + 44 = 68 of
  // the footer's 100.
  m_stateButton->setFrame(QRectF(20, 24, w - 40, 44));
  m_stateButton->layer().setCornerRadius(4);
  m_stateButton->setClipsToBounds(true);
  m_stateButton->setBackgroundColor(style::kOrange);
  m_stateButton->setTitle(QStringLiteral("退出登录"));
  m_stateButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize));
  QPointer<ZQSettingVC> self(this);
  m_stateButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->didClickStateButton();
  });
  footer->addSubview(m_stateButton);
  m_table->setTableFooterView(footer);
  // Connected last, once the cell classes and the footer are in place, so that a query from the
  // table finds them ready.
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

void ZQSettingVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The position in this list is the row number, so it must keep the order of the Row enum. It
  // also sets the row count, and is therefore filled before the table is created. The last two
  // entries are equal on purpose of layout: row 9 is the group's title and row 10 the row that
  // opens a screen.
  m_itemTitles = {QStringLiteral("帐号设置"), QStringLiteral("个人资料设置"), QStringLiteral("社交帐号绑定"),
                  QStringLiteral("帐号安全设置"), QStringLiteral("应用设置"), QStringLiteral("播放设置"),
                  QStringLiteral("下载设置"), QStringLiteral("清除缓存"), QStringLiteral("消息设置"),
                  QStringLiteral("免费求书"), QStringLiteral("免费求书")};
  registerNotification();
  initNavigationBar();
  view()->addSubview(tableView());
  // Done after the table is added, because a later subview would otherwise lie over the bar.
  bringNavigationBarToFront(this);
  freshUserInfo();
}

void ZQSettingVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  checkLoginState();
}

void ZQSettingVC::registerNotification() {
  QPointer<ZQSettingVC> self(this);
  for (const QString& name : {QStringLiteral("kZQNotifyLoginSuccess"), QStringLiteral("kZQNotifyRegisterSuccess"),
                              QString::fromLatin1(kZQMyAccoutInfoChangedNotification),
                              QString::fromLatin1(kLoginUserChangeNotice)}) {
    // The state is checked before the reload, so rows and button follow the same user. The guarded
    // pointer turns a notice that arrives after the screen is gone into a no-op.
    NotificationCenter::defaultCenter().addObserver(this, name, nullptr, [self](const Notification&) {
      if (!self) return;
      self->checkLoginState();
      self->tableView()->reloadData();
    });
  }
}

void ZQSettingVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("设置"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
}

void ZQSettingVC::checkLoginState() {
  const qint64 id = ZQUserManager::shareUserManager().activeUserId();
  // Logged out means that the session holds the anonymous id, not that it has no user;
  // didClickStateButton relies on this when it installs an anonymous user.
  m_isLogin = id != kAnonymousUserId;
  if (m_stateButton) m_stateButton->setHidden(!m_isLogin);
}

void ZQSettingVC::freshUserInfo() {
  const qint64 id = ZQUserManager::shareUserManager().activeUserId();
  if (id == kAnonymousUserId) return;
  // The id is taken at the time of the request and captured below, so the reply can be compared
  // with whoever is active when it arrives.
  auto api = std::make_shared<ZQUserInfoApi>(QVariantMap{{QStringLiteral("userId"), id}});
  // The callback holds nothing of the screen: a closed screen is not kept alive.
  api->startWithProcessedCompletionBlockWithSuccess(
      [id](ZQRequest& request) {
        auto user = ZQUser::getUserWithDatasource(request.responseJSONObject().value_or(QJsonValue()));
        auto& session = ZQUserManager::shareUserManager();
        const auto active = session.activeUser();
        // A record of someone else (or of nobody: a reply without "userId") is dropped too,
        // so a stray reply never switches the session to another id under the old token.
        if (!user || !active || id != session.activeUserId() || user->userId != id) return;
        // The fresh record replaces the active one as a whole, so the book count and the token are
        // carried over from the old record first; without that the session would go on with
        // whatever the reply gave for them.
        user->bookCount = active->bookCount;
        user->token = active->token;
        session.setActiveUser(user);
        // Posted only after the new record is active: this screen observes the notice itself and
        // reloads, and the social row then reads its bindings from the new record.
        dispatchMain([] {
          NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQMyAccoutInfoChangedNotification));
        });
      },
      nullptr);
}

void ZQSettingVC::didClickStateButton() {
  auto user = std::make_shared<ZQUser>();
  user->userId = kAnonymousUserId;
  user->nickname = QStringLiteral("尚未登录");
  // The anonymous user must be in place before either notice goes out, since observers such as
  // this screen ask the session for its active id.
  ZQUserManager::shareUserManager().setActiveUser(user);
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("退出登录"));
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kAutoLoginNotice));
  checkLoginState();
  // This screen listens to this notice too, so posting it runs checkLoginState once more and
  // reloads the table, which brings the social row up to date.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
}

ui::TableViewCell* ZQSettingVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const int row = indexPath.row;
  // value() gives an empty string for a row outside the list, where operator[] would not be
  // allowed.
  const QString title = m_itemTitles.value(row);
  if (row == Social) {
    auto* cell = table->dequeueReusableCell<ZQSocialSettingCell>(kSettingSocialCell, indexPath);
    if (!cell) return nullptr;
    cell->configureCellWithTitle(title);
    // A reused cell may still show the bindings of an earlier user, so they are cleared first;
    // with no active user the row stays in that cleared state.
    cell->resetUnBinding();
    if (const auto user = ZQUserManager::shareUserManager().activeUser()) {
      cell->showWeiboBinding(user->isTrueOfUserStateType(16));
      cell->showQQBinding(user->isTrueOfUserStateType(32));
      cell->showWeixinBinding(user->isTrueOfUserStateType(128));
    }
    return cell;
  }
  auto* cell = table->dequeueReusableCell<ZQSettingCell>(settingRowIsTitle(row) ? kSettingTitleCell : kSettingNormalCell,
                                                         indexPath);
  if (!cell) return nullptr;
  cell->configureCellWithTitle(title);
  return cell;
}

double ZQSettingVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // The first title is a little lower than the other two. All eleven rows come to 39 + 2 * 43 + 8
  // * 54 = 557, before the footer's 100.
  if (indexPath.row == AccountTitle) return 39;
  return settingRowIsTitle(indexPath.row) ? 43 : 54;
}

void ZQSettingVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  auto* row = qobject_cast<ZQSettingCell*>(cell);
  // Cells that are not a ZQSettingCell keep their own lines.
  if (!row) return;
  row->showTopWholeLine(false);
  const int r = indexPath.row;
  // The part line separates a row from the one above it within a group. Profile, Play and Ask come
  // directly under a title and get none.
  if (r == Security || r == Download || r == ClearCache || r == Message) row->showTopPartLine(true);
}

bool ZQSettingVC::shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return !settingRowIsTitle(indexPath.row);
}

void ZQSettingVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const int row = indexPath.row;
  // Deselected before any of the early returns, so no row stays marked after a login request or
  // the clear-cache sheet.
  table->deselectRowAtIndexPath(indexPath, true);
  if (settingRowIsTitle(row)) return;
  // Uses the state stored by the last checkLoginState. After the login request the tap is spent:
  // the target screen is not opened from here.
  if (settingRowNeedsLogin(row) && !m_isLogin) {
    checkloginWithVC(this);
    return;
  }
  ui::ViewController* next = nullptr;
  switch (row) {
    case Profile: next = new ZQPersonalInfoVC; break;
    case Social: next = new ZQSocialBindingVC; break;
    case Security: next = new ZQAccountSecurityVC; break;
    case Play: next = new ZQPlaySettingVC; break;
    case Download: next = new ZQDownloadSettingVC; break;
    case Message: next = new ZQMessageSettingVC; break;
    case Ask: next = new ZQGetBookforFreeVC; break;
    case ClearCache: showClearCacheSheet(); return;
    default: return;
  }
  // The new screen has no parent yet, so without a navigation controller to take it, it is deleted
  // here rather than leaked.
  if (ui::NavigationController* nav = navigationController()) {
    nav->pushViewController(next, true);
  } else {
    delete next;
  }
}

void ZQSettingVC::showClearCacheSheet() {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->setDelegate(this, this);
  m_actionSheet = new ZQActionSheet(QStringLiteral("确定清除缓存吗？"),
                                    {QStringLiteral("清除缓存"), QStringLiteral("取消")},
                                    {ZQActionSheetItemDestructive, ZQActionSheetItemNormal}, [](qint64 index) {
                                      // The index follows the order of the button titles: 0 clears
                                      // the cache, while 1, the cancel button, goes straight to
                                      // the notice below.
                                      if (index == 0) {
                                        ZQDataManager::shareDataManger().cleanCache();
                                        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("已清除缓存"));
                                        ZQUserTrackManager::updateUserTrackWithViewId(87, -19);
                                      }
                                      // Sent for both buttons, so cancelling ends the dialog just
                                      // as clearing does.
                                      NotificationCenter::defaultCenter().post(
                                          QString::fromLatin1(kZQAlertViewDismissNotification));
                                    });
  overlay->showView(m_actionSheet, 1);
}

void ZQSettingVC::translucenceViewDidEndTouch(ZQTranslucenceView*, ui::View* customView) {
  // A touch reported by the overlay closes the sheet without running the clear branch; a custom
  // view of another class is ignored.
  if (auto* sheet = qobject_cast<ZQActionSheet*>(customView)) sheet->dismiss();
}

}  // namespace zq
