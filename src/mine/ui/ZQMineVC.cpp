/*
 * Shows the account's entries, recent listens and own collections in one table whose section and
 * row counts come from the model's indexPathDic, keyed by section. Notices, pulls and each
 * appearance change the model first and then reload the table, and the cell methods read the
 * model's lists at that moment. In sections 1 and 2 row 0 is a header, so list item n sits at row
 * n + 1, and the row methods subtract one accordingly. The model is created in viewDidLoad, so
 * code that can run earlier checks for it. Callbacks that may outlive the screen hold it through a
 * QPointer.
 */
#include "mine/ui/ZQMineVC.h"

#include <QPointer>
#include <cmath>

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/AudioHistorySave.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "download/ui/ZQDownloadVC.h"
#include "mine/ui/ZQMineArt.h"
#include "mine/ui/tab/ZQContinueListening.h"
#include "mine/ui/tab/ZQHistoryListVC.h"
#include "mine/ui/tab/ZQHistoryListView.h"
#include "mine/ui/tab/ZQMineRelativeCell.h"
#include "mine/ui/tab/ZQMineVCModel.h"
#include "models/ZQListenCollection.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQMineBuyBookVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "record/ui/ZQMinePublishVC.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQMyListenCollectionCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq {

namespace {
const QString kMineRelativeCellId = QStringLiteral("MineRelativeCell");
const QString kMineHistoryHeaderId = QStringLiteral("HistoryMoreHeaderCell");
const QString kMineHistoryCellId = QStringLiteral("historyCell");
const QString kMineFolderHeaderId = QStringLiteral("FolderMoreHeaderCell");
const QString kMineFolderCellId = QStringLiteral("ZQMyListenCollectionCell");
constexpr double kMineEntryHeight = 50;
constexpr double kMineHeaderHeight = 45;
constexpr double kMineListRowHeight = 70;
const QString kMineCollectedTitle = QStringLiteral("我收藏的听单");
const QString kMineBoughtTitle = QStringLiteral("我购买的书籍");

ui::ViewController* minePublishScreen(int segmentIndex) { return ZQMinePublishVC::initWithSegmentIndex(segmentIndex); }

// The title is set here because the same list screen class is given its content by the number
// passed to it.
ui::ViewController* mineCollectedScreen() {
  auto* screen = new ZQListenFolderListVC(4);
  screen->setTitle(kMineCollectedTitle);
  return screen;
}

ui::ViewController* mineBoughtScreen() {
  auto* screen = new ZQMineBuyBookVC;
  screen->setTitle(kMineBoughtTitle);
  return screen;
}

}  // namespace

// Registers the pictures before a cell can ask for them by name; registering again does nothing.
ZQMineVC::ZQMineVC(QObject* parent) : ZQBaseVC(parent) { registerMineArt(); }

// The observers are registered under this object's address, so they are withdrawn before that
// address becomes invalid.
ZQMineVC::~ZQMineVC() { NotificationCenter::defaultCenter().removeObserver(this); }

bool ZQMineVC::isLogin() const { return ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId; }

QRectF ZQMineVC::tableFrame() {
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  // The table fills the space between the navigation bar and the custom tab bar: with a view 800
  // high and a bar of 64, 800 - 64 - 52 = 684. The max keeps the height from going negative while
  // the view is still smaller than the two bars.
  return QRectF(0, bar, b.width(), std::max(0.0, b.height() - bar - kTabBarHeight));
}

// Builds the table on first call and returns the same one afterwards, so callers need not care
// whether viewDidLoad has reached it. Each identifier registered here must stay paired with the
// cell class that cellForRowAtIndexPath dequeues under it.
ui::TableView* ZQMineVC::contentTV() {
  if (m_table) return m_table;
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(tableFrame());
  m_table->setBackgroundColor(view()->backgroundColor());
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->registerCellClass(kMineRelativeCellId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQMineRelativeCell(ui::TableViewCell::Style::Default, id);
  });
  m_table->registerCellClass(kMineHistoryHeaderId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQMoreHeaderCell(ui::TableViewCell::Style::Default, id);
  });
  // The two headers share a class but not an identifier. Only the history header is given a
  // delegate, and the separate identifier keeps such a cell from being reused for the collections.
  m_table->registerCellClass(kMineFolderHeaderId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQMoreHeaderCell(ui::TableViewCell::Style::Default, id);
  });
  m_table->registerCellClass(kMineHistoryCellId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQBooklistCell(ui::TableViewCell::Style::Default, id, ZQBooklistCellTypeMineHistory);
  });
  m_table->registerCellClass(kMineFolderCellId, [](const QString& id) -> ui::TableViewCell* {
    return new ZQMyListenCollectionCell(ui::TableViewCell::Style::Default, id);
  });
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  return m_table;
}

void ZQMineVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // Comes first because the notice handlers, the pull and the table's counts all depend on the
  // model.
  m_model = std::make_unique<ZQMineVCModel>();
  addNotices();
  setupNaviBar();
  view()->addSubview(contentTV());
  addRefresh();
  // Done last, since the table was added after the bar and would otherwise lie above it.
  bringNavigationBarToFront(this);
}

void ZQMineVC::viewDidLayoutSubviews() {
  ZQBaseVC::viewDidLayoutSubviews();
  // Tests the member instead of calling contentTV(), so a layout pass does not create the table.
  if (m_table) m_table->setFrame(tableFrame());
}

void ZQMineVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().showTabBar();
  if (!m_model) return;
  // The counts are fetched again on every appearance because the screens pushed from here can
  // change them; the reload inside refreshBadgeUpdateState then shows them.
  m_model->refreshMineRelativeCount();
  refreshBadgeUpdateState();
}

void ZQMineVC::refreshBadgeUpdateState() {
  // Must run before the reload: the table takes its section and row counts from this dictionary,
  // and they have to match the lists the cells are filled from.
  m_model->refreshIndexPathDic();
  if (m_model->needShowTabarBadge()) {
    ZQShell::shared().showTabBadge(1);
  } else {
    ZQShell::shared().hideTabBadge(1);
  }
  contentTV()->reloadData();
}

// Subscribes to the events that change what the table shows while it may be off screen. Each
// handler checks both the screen and its model, because a notice can arrive when either is gone or
// not yet made.
void ZQMineVC::addNotices() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQMineVC> self(this);
  center.addObserver(this, QString::fromLatin1(kZQPlayManagerNotificationPlayHistoryChanged), nullptr,
                     [self](const Notification&) {
                       if (!self || !self->m_model) return;
                       self->m_model->refreshHistoryPlayDataSources();
                       self->contentTV()->reloadData();
                     });
  // Shared by the return to the foreground and the change of a local book's update state: both can
  // alter the entry counts as well as the tab badge, so both are recomputed.
  const auto recount = [self](const Notification&) {
    if (!self || !self->m_model) return;
    self->m_model->refreshMineRelativeCount();
    self->refreshBadgeUpdateState();
  };
  center.addObserver(this, QString::fromLatin1(kApplicationWillEnterForegroundNotification), nullptr, recount);
  center.addObserver(this, QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr, recount);
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (!self || !self->m_model) return;
    // The count of new listens belongs to the previous user, so it is cleared before the badge is
    // worked out for the new one.
    self->m_model->refreshMoreHistoryPlayBadgeWithCount(0);
    self->m_model->refreshIndexPathDic();
    self->refreshBadgeUpdateState();
  });
}

void ZQMineVC::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("我的"));
  m_searchBarItem = ZQNavigationBarPlayingButton::instanceSearchItemWithFrame(
      QRectF(0, 0, 50, 30), [](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        if (nav) nav->pushViewController(new ZQNewSearchViewController, true);
      });
  m_searchBarItem->setNavigationController(navigationController());
  setRightNaviPlayingBarItem(this, m_searchBarItem);
}

void ZQMineVC::addRefresh() {
  QPointer<ZQMineVC> self(this);
  zq_addLegendHeaderWithRefreshingBlock(contentTV(), [self] {
    if (self) self->headerRefresh();
  });
}

void ZQMineVC::headerRefresh() {
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    // The pull has already started the header, so this early exit must end it too, or it would
    // keep showing as refreshing.
    if (ZQRefreshHeader* head = header(contentTV())) head->endRefreshing();
    return;
  }
  QPointer<ZQMineVC> self(this);
  m_model->getFolderDataSourceFromServerWithBackBlock([self](int ok) {
    if (!self) return;
    // A zero result keeps the rows as they are; the header is ended in both cases.
    if (ok != 0) self->contentTV()->reloadData();
    if (ZQRefreshHeader* head = header(self->contentTV())) head->endRefreshing();
  });
}

void ZQMineVC::moreBtnTouch(ZQMoreHeaderCell*, ui::Button*) {
  // Opening the full history counts as having seen it. Nothing is redrawn here: the dot and the
  // tab badge are worked out again when this screen next appears.
  m_model->refreshMoreHistoryPlayBadgeWithCount(0);
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(new ZQHistoryListVC, true);
}

// Without a model there are no sections, so the row and cell methods that use the model unchecked
// are not asked for anything.
int ZQMineVC::numberOfSectionsInTableView(ui::TableView*) { return m_model ? int(m_model->indexPathDic().size()) : 0; }

int ZQMineVC::numberOfRowsInSection(ui::TableView*, int section) {
  return m_model ? m_model->indexPathDic().value(section, 0) : 0;
}

double ZQMineVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) return kMineEntryHeight;
  return indexPath.row == 0 ? kMineHeaderHeight : kMineListRowHeight;
}

// Picks the cell by position: section 0 holds entries, row 0 of the others is a header, and the
// remaining rows are listens in section 1 or collections in section 2. Cells are reused, so
// properties that differ between rows are set again on each pass.
ui::TableViewCell* ZQMineVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    auto* cell = table->dequeueReusableCell<ZQMineRelativeCell>(kMineRelativeCellId, indexPath);
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->contentView()->setBackgroundColor(style::kWhite);
    const auto& entries = m_model->relativeDataSurces();
    if (indexPath.row < entries.size()) cell->refreshCellWithDataSource(entries[indexPath.row]);
    return cell;
  }
  if (indexPath.row == 0) {
    const bool history = indexPath.section == 1;
    auto* cell = table->dequeueReusableCell<ZQMoreHeaderCell>(history ? kMineHistoryHeaderId : kMineFolderHeaderId,
                                                              indexPath);
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->contentView()->setBackgroundColor(style::kPageBackground);
    cell->titleLabel()->setText(history ? QStringLiteral("最近收听") : QStringLiteral("我创建的听单"));
    cell->moreButton()->setHidden(!history);
    // The dot needs both the history section and unseen listens; the collections header never
    // shows it.
    cell->badgeImgV()->setHidden(!(history && m_model->needShowMoreHistoryPlayBadge()));
    if (history) cell->setDelegate(this, this);
    return cell;
  }
  if (indexPath.section == 1) {
    auto* cell = table->dequeueReusableCell<ZQBooklistCell>(kMineHistoryCellId, indexPath);
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->contentView()->setBackgroundColor(style::kWhite);
    // Row 1 is item 0. value() gives an empty pointer for an index outside the list instead of
    // failing, which is why the history is tested before it is dereferenced.
    const auto history = m_model->historyDataSources().value(indexPath.row - 1);
    cell->setupCellDataWithHistory(history);
    if (history && cell->listenTimeLabel()) {
      // The label keeps this function and can call it later, so it captures a copy of the record
      // and does not depend on the model's list staying unchanged.
      cell->listenTimeLabel()->setTimedText([h = *history]() -> QString {
        return ZQHistoryListView::listenTimeText(h);
      });
    }
    return cell;
  }
  auto* cell = table->dequeueReusableCell<ZQMyListenCollectionCell>(kMineFolderCellId, indexPath);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  cell->contentView()->setBackgroundColor(style::kWhite);
  const auto& folders = m_model->folderDataSources();
  const auto folder = folders.value(indexPath.row - 1);
  if (!folder) return cell;
  cell->hiddenIntoImage();
  // The last row draws its line across the full width, the others start it at 77. With three
  // collections, row 3 equals the size and gets 0.
  cell->resetBottomLineWithLeftMargin(indexPath.row == folders.size() ? 0 : 77);
  // For this type the cover and the item count are taken from the collection manager each time the
  // row is made, and stored in the model's own folder object before the cell reads it.
  if (folder->colectionType == 1) {
    folder->collectionCover = ZQListenCollectionManager::getListenCollectionCoverWithId(folder->folderId);
    folder->itemsCount = ZQListenCollectionManager::getItemsCountInListenCollection(folder->folderId);
  }
  // Both types must be 1 for the default collection's picture; every other collection falls back
  // to the general placeholder.
  const bool isDefault = folder->backFolderType == 1 && folder->colectionType == 1;
  cell->setCellWithListenCollection(*folder, isDefault ? QStringLiteral("mine_love_book") : QStringLiteral("deficiency_photo"),
                                    isDefault ? 3 : 2);
  return cell;
}

void ZQMineVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  if (indexPath.section == 0) {
    if (auto* row = qobject_cast<ZQMineRelativeCell*>(cell)) {
      // Entries have no header row, so the last one is size - 1 here, while the history rows below
      // compare with the size itself.
      row->showBottomLineWithLeftMargin(indexPath.row == m_model->relativeDataSurces().size() - 1 ? 0 : 50);
    }
  } else if (indexPath.section == 1 && indexPath.row > 0) {
    if (auto* row = qobject_cast<ZQBooklistCell*>(cell)) {
      row->setButtomLineLeftMargin(indexPath.row == m_model->historyDataSources().size() ? 0 : 78);
    }
  }
}

// Header rows do nothing, a listen continues where it stopped, and a collection opens its detail.
// The row is deselected first so that the highlight does not remain on any of these paths.
void ZQMineVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section == 0) {
    openEntry(indexPath.row);
    return;
  }
  if (indexPath.row == 0) return;
  if (indexPath.section == 1) {
    const auto history = m_model->historyDataSources().value(indexPath.row - 1);
    ZQContinueListening::continueWithHistory(this, navigationController(), history, true);
    return;
  }
  const auto folder = m_model->folderDataSources().value(indexPath.row - 1);
  ui::NavigationController* nav = navigationController();
  if (!folder || !nav) return;
  auto* detail = new ZQListenCollectionDetailVC(folder);
  detail->setDetailViewType(0);
  nav->pushViewController(detail, true);
  // Opening a collection marks its updates as seen, both in the object the model holds and through
  // the manager. With no navigation controller the method has already returned, so the count
  // survives.
  if (folder->updateCount != 0) {
    folder->updateCount = 0;
    ZQListenCollectionManager::cleanUpdateCountForListenCollection(folder->folderId);
  }
}

// Row 0, the downloads, opens without an account; any other row asks for a login and stops there,
// without remembering the row. An announcer has one more entry than other users, which moves the
// later rows down by one: row 2 is a publish screen for an announcer but the collected collections
// for others, and row 3 is the collected or the bought screen. This order must match the entries
// the model lists for the same user.
void ZQMineVC::openEntry(int row) {
  if (row != 0 && !isLogin()) {
    checkloginWithVC(this);
    return;
  }
  ui::NavigationController* nav = navigationController();
  if (!nav) return;
  const auto user = ZQUserManager::shareUserManager().activeUser();
  const bool announcer = user && user->isAnnounce();
  ui::ViewController* screen = nullptr;
  if (row == 0) {
    screen = new ZQDownloadVC;
  } else if (row == 1) {
    screen = minePublishScreen(announcer ? 1 : 0);
  } else if (row == 2) {
    screen = announcer ? minePublishScreen(0) : mineCollectedScreen();
  } else if (row == 3) {
    screen = announcer ? mineCollectedScreen() : mineBoughtScreen();
  } else {
    screen = mineBoughtScreen();
  }
  nav->pushViewController(screen, true);
}

bool ZQMineVC::canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (indexPath.section != 2 || indexPath.row == 0) return false;
  const auto folder = m_model->folderDataSources().value(indexPath.row - 1);
  // Collections whose backFolderType is 1 cannot be deleted; neither can a row whose folder is no
  // longer in the list.
  return folder && folder->backFolderType != 1;
}

ui::TableViewCellEditingStyle ZQMineVC::editingStyleForRowAtIndexPath(ui::TableView* table,
                                                                      const ui::IndexPath& indexPath) {
  return canEditRowAtIndexPath(table, indexPath) ? ui::TableViewCellEditingStyle::Delete
                                                 : ui::TableViewCellEditingStyle::None;
}

void ZQMineVC::commitEditingStyle(ui::TableView*, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath) {
  if (style != ui::TableViewCellEditingStyle::Delete || indexPath.section != 2 || indexPath.row == 0) return;
  // The alert is answered later, possibly after this screen is gone, so the block holds a QPointer
  // and a plain row number, not the index path reference.
  QPointer<ZQMineVC> self(this);
  const int row = indexPath.row;
  auto* alert = new ZQAlertView(QString(), QStringLiteral("确定删除该听单？"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self, row](qint64 index) {
                                  // Index 1 is the second title, the confirmation; cancelling
                                  // gives 0 and changes nothing.
                                  if (index == 1 && self) self->deleteOwnCollectionAtRow(row);
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQMineVC::deleteOwnCollectionAtRow(int row) {
  // Taken by reference: takeAt below has to shorten the model's own list, not a copy.
  auto& folders = m_model->folderDataSources();
  // Row 0 is the header and row n is item n - 1, so the valid rows run from 1 to the size,
  // inclusive.
  if (row < 1 || row > folders.size()) return;
  const int before = m_model->indexPathDic().value(2, 0);
  const auto folder = folders.takeAt(row - 1);
  ZQListenCollectionManager::batchDeleteListenCollections({folder});
  // Must precede the table update: between beginUpdates and endUpdates the table compares its old
  // counts with those the data source now reports.
  m_model->refreshIndexPathDic();
  const int after = m_model->indexPathDic().value(2, 0);
  ui::TableView* table = contentTV();
  // One row fewer is the plain case. A section that lost its last collection loses its
  // header row too, and a list that gained the stand-in default collection keeps its
  // count: the section is then redrawn whole, so the table's counts always agree.
  table->beginUpdates();
  if (after == before - 1) {
    table->deleteRows({ui::IndexPath(2, row)}, ui::TableViewRowAnimation::Automatic);
  } else {
    table->reloadSections({2}, ui::TableViewRowAnimation::Automatic);
  }
  table->endUpdates();
}

}  // namespace zq
