/*
 * Shows the discovery tab as one table: a row with two picture buttons, a few fixed entries with
 * separator bands between them, then the listener groups from the model. The row numbers come from
 * a plan that is worked out anew each time the table asks for its row count, and heights, cells,
 * bottom lines and taps read that plan. Whether the reading entry is part of it depends on the
 * model's hideRead flag, set from the online parameters and the system version. Notifications
 * about login, groups and online parameters update the model first and then reload the table.
 */
#include "store/ui/ZQDiscoveryVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "account/ZQUserManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ZQRemoteSwitch.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationController.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "social/ui/groups/ZQAllListenerGroupVCModel.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/dynamics/ZQListenerDynamicVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQPersonCenterActivityVC.h"
#include "store/ui/ZQStoreArt.h"
#include "store/ui/discovery/ZQDiscoveryCells.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQActivityCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace zq {

namespace {
const QString kActivityId = QStringLiteral("activityCell");
const QString kEntryId = QStringLiteral("discoveryCell");
const QString kSplitId = QStringLiteral("splitCell");
const QString kGroupId = QStringLiteral("discoveryGroupCell");
constexpr double kTabBarHeight = 52;
constexpr double kSplitHeight = 10;
constexpr quint64 kPictureSwitchMask = 2;
// The mere presence of this key in the user defaults hides the reading entry's badge; its value is
// not looked at.
const QString kBadgeKey = QStringLiteral("DiscoverBadgeShowKey");
const QString kNoNetwork = QStringLiteral("无可用网络，请检查您的网络!");
const QString kReadEvent = QStringLiteral("sum_shortcut_menu");
constexpr int kDiscoveryTab = 2;

// The texts of one fixed row. The title also serves as the title of the pushed screen for the rows
// that didSelectRowAtIndexPath opens with one.
struct Entry {
  QString icon, title, subtitle, info;
};
const Entry kDynamics{QStringLiteral("listen_dynamic"), QStringLiteral("听友动态"),
                      QStringLiteral("了解你关注的听友和主播正在收听的内容"), QString()};
const Entry kAnchors{QStringLiteral("hot_anchor"), QStringLiteral("热门主播"), QStringLiteral("关注热门主播，收听最新电台节目"),
                     QString()};
const Entry kReading{QStringLiteral("read"), QStringLiteral("墨鲸读书"), QStringLiteral("畅读起点、腾讯最新最热网络文学小说"),
                     QString()};
const Entry kGroups{QStringLiteral("listener_association"), QStringLiteral("听友会"), QStringLiteral("听友互动交流小组"),
                    QStringLiteral("发现更多")};

// Text without a scheme is parsed as a path and so fails for want of a host, as does a script
// address, which has a scheme but no host. QUrl lower-cases the scheme while parsing, so an
// address written with capitals passes the comparison below.
bool isWebAddress(const QString& text) {
  const QUrl url(text.trimmed());
  return url.isValid() && !url.host().isEmpty() &&
         (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// The built-in address of a picture button's picture or page.
QString builtInPicture(int tag) {
  if (tag == ZQDiscoveryVC::kLeftPictureTag)
    return Config::value(QStringLiteral("discovery.imageHost")) + QStringLiteral("/expore_anchor_upload.png");
  return Config::value(QStringLiteral("discovery.pictureHost")) + QStringLiteral("/default_anchor_recruit.png");
}

QString builtInPage(int tag) {
  const QString host = Config::value(QStringLiteral("host.mobileWeb"));
  if (tag == ZQDiscoveryVC::kLeftPictureTag)
    return host + QStringLiteral("/about/anchor/index?source=download-header-footer-search&dozlyref=app&embed=app");
  return host + QStringLiteral("/about/anchor/raise?source=download-header-footer-search");
}

// The online parameter's address when it is a web address; else the built-in one (an
// empty or foreign-scheme address would open an empty page or reach the script bridge).
QString addressFor(int tag, const QString& parameter, const QString& builtIn) {
  // With the remote switch off, the online parameter is not even read, so a bad parameter can be
  // overruled for all four addresses at once.
  if (ZQRemoteSwitch::isRemoteSwitchOffForType(kPictureSwitchMask)) return builtIn;
  const QString value = ZQOnlineParams::value(parameter).value_or(QString()).trimmed();
  Q_UNUSED(tag);
  return isWebAddress(value) ? value : builtIn;
}
}  // namespace

ZQDiscoveryVC::ZQDiscoveryVC(QObject* parent) : ZQBaseVC(parent) { registerStoreArt(); }

ZQDiscoveryVC::~ZQDiscoveryVC() { NotificationCenter::defaultCenter().removeObserver(this); }

ZQDiscoveryVCModel* ZQDiscoveryVC::vcModel() {
  if (!m_vcModel) m_vcModel = new ZQDiscoveryVCModel(this);
  return m_vcModel;
}

// Created on first use, so callers may ask for the table at any time. It fills the screen between
// the custom bar and the tab bar: on a screen 667 high with a bar of 64 its height is 667 - 64 -
// 52 = 551.
ui::TableView* ZQDiscoveryVC::tableView() {
  if (m_tableView) return m_tableView;
  const double bar = customBarHeight();
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(QRectF(0, bar, Device::profile().width, Device::profile().height - bar - kTabBarHeight));
  table->setBackgroundColor(style::kPageBackground);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  m_tableView = table;
  return table;
}

void ZQDiscoveryVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kWhite);
  setupNavBar();
  view()->addSubview(tableView());
  // The observers are in place before the requests below start, so a notification that follows
  // from them finds its handler.
  registerNotification();
  requestData();
  Analytics::shared().updateOnlineConfig();
}

void ZQDiscoveryVC::setupNavBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("发现"));
  m_searchBarItem = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(
      QRectF(0, 0, 50, 30), [](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        if (nav) nav->pushViewController(new ZQNewSearchViewController, true);
      });
  m_searchBarItem->setNavigationController(navigationController());
  setRightNaviPlayingBarItem(this, m_searchBarItem);
}

void ZQDiscoveryVC::registerNotification() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQDiscoveryVC> self(this);
  // The cached groups belong to the previous user, so they are dropped before the reload. The
  // handlers here hold the screen through a QPointer and do nothing once it is gone.
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (!self) return;
    self->vcModel()->cleanMyGroupsCache();
    self->reloadQuickGroup();
  });
  // Joining or leaving a group is applied to the model's lists directly, without a new request. A
  // JoinGroup value that is false or absent counts as leaving.
  center.addObserver(this, QString::fromLatin1(kZQLGJoinGroupNotification), nullptr, [self](const Notification& n) {
    if (!self) return;
    const QVariantMap info = n.userInfo.value_or(QVariantMap());
    const auto group = info.value(QStringLiteral("GroupDetail")).value<std::shared_ptr<ZQListenerGroupDetail>>();
    if (info.value(QStringLiteral("JoinGroup")).toBool()) self->vcModel()->joinGroupWithGroupDetail(group);
    else self->vcModel()->quitGroupWithGroupDetail(group);
    self->tableView()->reloadData();
  });
  center.addObserver(this, QString::fromLatin1(kZQRefreshGroupListVCNotification), nullptr,
                     [self](const Notification& n) {
                       // Only the all-groups page's model speaks for the group lists.
                       if (!self || !qobject_cast<ZQAllListenerGroupVCModel*>(n.object)) return;
                       self->vcModel()->loadQuickGroupsWithSuccessListBlock(
                           [self](const auto&, ZQDiscoveryVCModel*) {
                             if (self) self->tableView()->reloadData();
                           },
                           nullptr, true);
                     });
  // New online parameters can change whether the reading entry is shown. The flag has to be set
  // before reloadData, since the row plan is derived from it during the reload.
  center.addObserver(this, QString::fromLatin1(kOnlineConfigDidFinishedNotification), nullptr,
                     [self](const Notification&) {
                       if (!self) return;
                       self->vcModel()->setHideRead(shouldHideRead());
                       self->tableView()->reloadData();
                     });
}

void ZQDiscoveryVC::requestData() {
  QPointer<ZQDiscoveryVC> self(this);
  vcModel()->loadQuickGroupsWithSuccessListBlock(
      [self](const auto&, ZQDiscoveryVCModel*) {
        if (self) self->tableView()->reloadData();
      },
      [](const ZQErrorPtr& error, ZQDiscoveryVCModel*) {
        if (ZQNetManager::getNetworkStatus() == 0)
          ZQTranslucenceView::showTipsWithTitle(kNoNetwork, QStringLiteral("wifi_home"));
        else
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
      },
      false);
}

void ZQDiscoveryVC::reloadQuickGroup() {
  QPointer<ZQDiscoveryVC> self(this);
  const auto reload = [self](const auto&, ZQDiscoveryVCModel*) {
    if (self) self->tableView()->reloadData();
  };
  // When recommended groups are already loaded, only the user's own groups are fetched again;
  // otherwise the whole quick list is loaded.
  const auto& recommended = vcModel()->recommendGroups();
  if (recommended && !recommended->isEmpty()) vcModel()->loadMyGroupsByActiveDataWithSuccessListBlock(reload, nullptr);
  else vcModel()->loadQuickGroupsWithSuccessListBlock(reload, nullptr, true);
}

void ZQDiscoveryVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().showTabBar();
  // The plan follows at the next reload, not now.
  vcModel()->setHideRead(shouldHideRead());
}

// Collects the app versions in which the function `name` is blocked, as a union over all listed
// channels. If channels lists a and b, a holds read with 1.0 and 1.1, and b holds read with 1.1,
// the result for read is 1.0 and 1.1. Empty text, or text that is not a JSON object, gives no
// value; a valid object that lists nothing for the function gives an empty list. Entries that are
// not strings are skipped.
std::optional<QStringList> ZQDiscoveryVC::checkUmengReadBlackListOfFunction(const QString& name) {
  const QString text = ZQOnlineParams::value(QStringLiteral("function_blacklist")).value_or(QString());
  if (text.isEmpty()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonObject root = document.object();
  QStringList versions;
  for (const QJsonValue& channel : root.value(QLatin1String("channels")).toArray()) {
    if (!channel.isString()) continue;
    const QJsonValue listed = root.value(channel.toString()).toObject().value(name);
    for (const QJsonValue& version : listed.toArray())
      if (version.isString() && !versions.contains(version.toString())) versions.append(version.toString());
  }
  return versions;
}

// The match is on the exact version text, so a listed 1.1 does not cover 1.1.0. No list and an
// empty list both leave the entry shown.
bool ZQDiscoveryVC::hideReadInCurVersion() {
  const auto versions = checkUmengReadBlackListOfFunction(QStringLiteral("read"));
  return versions && versions->contains(Bundle::info().shortVersion);
}

bool ZQDiscoveryVC::shouldHideRead() {
  return hideReadInCurVersion() || compareVersions(Device::profile().systemVersion, QStringLiteral("7.0")) < 0;
}

// Lays out the rows above the groups; row 0, the pictures, is in neither set. With reading shown
// the order is dynamics 1, anchors 2, band 3, reading 4, band 5, groups entry 6. Without it the
// groups entry moves up to 4. m_quickCount is also the row of the first group: with three groups
// they take rows 7 to 9 of 10, or 5 to 7 of 8. A new entry must be added here and in the cell and
// tap methods.
void ZQDiscoveryVC::recomputeRowPlan() {
  if (vcModel()->hideRead()) {
    m_quickEntries = {1, 2, 4};
    m_separators = {3};
    m_quickCount = 5;
  } else {
    m_quickEntries = {1, 2, 4, 6};
    m_separators = {3, 5};
    m_quickCount = 7;
  }
}

// Reads m_vcModel directly because the creating accessor is not const; no model yet counts as no
// groups.
int ZQDiscoveryVC::rowCount() const { return int(m_quickCount) + int(m_vcModel ? m_vcModel->quickGroups().size() : 0); }

int ZQDiscoveryVC::numberOfRowsInSection(ui::TableView*, int) {
  // This is the one place where the plan is renewed, so the rows keep their meaning from one count
  // to the next even if hideRead changes in between.
  recomputeRowPlan();
  return rowCount();
}

double ZQDiscoveryVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // The picture row scales with the screen: a width of 375 gives (375 - 23) / 4 + 17 = 105.
  if (path.row == 0) return (Device::profile().width - 23) / 4 + 17;
  if (m_separators.contains(path.row)) return kSplitHeight;
  if (m_quickEntries.contains(path.row)) return ZQDiscorveryCell::kHeight;
  return ZQDiscoveryGroupCell::kHeight;
}

std::optional<QString> ZQDiscoveryVC::pictureAddressForTag(int tag) {
  if (tag == kLeftPictureTag) return addressFor(tag, QStringLiteral("announcer_recruitment_image_url"), builtInPicture(tag));
  if (tag == kRightPictureTag) return addressFor(tag, QStringLiteral("quarlo_activity_image_url"), builtInPicture(tag));
  return std::nullopt;
}

std::optional<QString> ZQDiscoveryVC::pageAddressForTag(int tag) {
  if (tag == kLeftPictureTag) return addressFor(tag, QStringLiteral("announcer_recruitment_url"), builtInPage(tag));
  if (tag == kRightPictureTag) return addressFor(tag, QStringLiteral("quarlo_activity_url"), builtInPage(tag));
  return std::nullopt;
}

ui::TableViewCell* ZQDiscoveryVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const int row = path.row;
  if (row == 0) {
    // The plain cast relies on each reuse id being used for a single cell class.
    auto* cell = static_cast<ZQActivityCell*>(table->dequeueReusableCell(kActivityId));
    if (!cell) {
      cell = new ZQActivityCell(kActivityId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      QPointer<ZQDiscoveryVC> self(this);
      // The buttons are wired only when the cell is created. Doing it on every reuse would add
      // further targets and open the page several times for one tap.
      const auto wire = [this, self](ui::Button* button, int tag) {
        button->setTag(tag);
        button->addTarget(this, ui::TouchUpInside, [self, tag](ui::Control*) {
          if (self) self->activityButtonClick(tag);
        });
      };
      wire(cell->leftButton(), kLeftPictureTag);
      wire(cell->rightButton(), kRightPictureTag);
    }
    const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("find_defaul"));
    // The addresses are asked for at every display, so a reload picks up changed online
    // parameters. Dereferencing without a check holds because both tags are known ones; only other
    // tags give no address.
    zq_setBackgroudImageWithURLStr(cell->leftButton(), *pictureAddressForTag(kLeftPictureTag), ui::StateNormal, placeholder);
    zq_setBackgroudImageWithURLStr(cell->rightButton(), *pictureAddressForTag(kRightPictureTag), ui::StateNormal,
                                   placeholder);
    return cell;
  }
  if (m_separators.contains(row)) {
    ui::TableViewCell* cell = table->dequeueReusableCell(kSplitId);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kSplitId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      auto* band = new ui::View(QRectF(0, 0, Device::profile().width, kSplitHeight));
      band->setBackgroundColor(style::kPageBackground);
      cell->contentView()->addSubview(band);
    }
    return cell;
  }
  if (m_quickEntries.contains(row)) {
    auto* cell = static_cast<ZQDiscorveryCell*>(table->dequeueReusableCell(kEntryId));
    if (!cell) cell = new ZQDiscorveryCell(kEntryId);
    const bool readShown = !vcModel()->hideRead();
    // The groups entry is the default because its row varies: 6 with reading shown, 4 without.
    const Entry* entry = &kGroups;
    if (row == 1) entry = &kDynamics;
    else if (row == 2) entry = &kAnchors;
    else if (row == 4 && readShown) entry = &kReading;
    cell->setEntry(entry->icon, entry->title, entry->subtitle, entry->info);
    return cell;
  }
  auto* cell = static_cast<ZQDiscoveryGroupCell*>(table->dequeueReusableCell(kGroupId));
  if (!cell) cell = new ZQDiscoveryGroupCell(kGroupId);
  // Group rows follow the fixed ones: with seven fixed rows, row 8 shows the group at index 1. An
  // index outside the list hands the cell a null group.
  const int index = row - int(m_quickCount);
  const auto& groups = vcModel()->quickGroups();
  cell->setGroupDetail(index >= 0 && index < groups.size() ? groups.at(index) : nullptr);
  return cell;
}

void ZQDiscoveryVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  const int row = path.row;
  // The full-width line closes a block, so it goes to a row just above a band and to the last row.
  // With reading shown and two groups, these are rows 2, 4 and 8; row 6 gets the full line only
  // when no group follows it.
  const bool whole = m_separators.contains(row + 1) || row + 1 == rowCount();
  if (auto* entry = qobject_cast<ZQDiscorveryCell*>(cell)) {
    whole ? entry->showTheWholeBottomLine() : entry->showInsetBottomLine();
    const bool readingRow = row == 4 && !vcModel()->hideRead();
    // Set for every entry row, not just the reading one, because a reused cell may still carry the
    // badge state of another row.
    entry->badgeNew()->setHidden(!readingRow || UserDefaults::standard().contains(kBadgeKey));
  } else if (auto* group = qobject_cast<ZQDiscoveryGroupCell*>(cell)) {
    whole ? group->showTheWholeBottomLine() : group->showInsetBottomLine();
  }
}

void ZQDiscoveryVC::activityButtonClick(int tag) {
  // The address is looked up at the tap, so it can be newer than the picture on the button.
  const auto page = pageAddressForTag(tag);
  if (!page) return;
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(ZQShell::shared().webScreen(*page), true);
}

void ZQDiscoveryVC::openReading() {
  ui::NavigationController* nav = navigationController();
  ZQShell& shell = ZQShell::shared();
  // The reader keeps its own stack of navigation controllers, and the current one is put on it
  // before the reader's screen is created and pushed.
  if (shell.readerNavigationStacks() && nav) shell.readerNavigationStacks()->pushNavigationController(nav);
  const auto model = ZQRViewModel::create<ZQRHomeViewModel>(shell.readerServices());
  auto* screen = new ZQRHomeViewController(model);
  if (model->shouldHideBottomBarWhenPush()) screen->setHidesBottomBarWhenPushed(true);
  if (nav) nav->pushViewController(screen, true);
  else delete screen;
  UserDefaults::standard().setBool(true, kBadgeKey);
  UserDefaults::standard().synchronize();
  // The stored key only takes effect when a row is displayed again, so the badge of a cell already
  // on screen is hidden directly. The cast gives null, and nothing happens, if there is no such
  // cell at row 4.
  if (auto* cell = qobject_cast<ZQDiscorveryCell*>(tableView()->cellForRowAtIndexPath(ui::IndexPath{0, 4})))
    cell->badgeNew()->setHidden(true);
  shell.hideTabBadge(kDiscoveryTab);
  Analytics::shared().event(kReadEvent, {{kReadEvent, QStringLiteral("墨鲸阅读——发现页")}});
}

void ZQDiscoveryVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  const int row = path.row;
  ui::NavigationController* nav = navigationController();
  // Takes ownership of the screen: it is either pushed or deleted. An empty title leaves the
  // screen's own title alone.
  const auto push = [nav](ui::ViewController* screen, const QString& title) {
    if (!title.isEmpty()) screen->setTitle(title);
    if (nav) nav->pushViewController(screen, true);
    else delete screen;
  };
  if (row == 0 || m_separators.contains(row)) return;
  if (row == 1) return push(new ZQListenerDynamicVC, kDynamics.title);
  if (row == 2) return push(new ZQHotAnnouncerVC, kAnchors.title);
  // This test must come before the general one below, since row 4 is a fixed entry in both plans
  // and would otherwise open the groups screen. With reading hidden, row 4 is the groups entry and
  // falls through to it.
  if (row == 4 && !vcModel()->hideRead()) return openReading();
  if (m_quickEntries.contains(row)) return push(new ZQPersonCenterActivityVC, kGroups.title);
  const int index = row - int(m_quickCount);
  const auto& groups = vcModel()->quickGroups();
  if (index < 0 || index >= groups.size() || !groups.at(index)) return;
  auto* screen = new ZQListenerGroupTopVC(groups.at(index)->groupId);
  screen->view()->setBackgroundColor(style::kWhite);
  push(screen, QString());
}

}  // namespace zq
