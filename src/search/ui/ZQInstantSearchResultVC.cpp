/*
 * Serves the table from groups of records in m_dataSource, one section per group, and not from the
 * inherited resultArray(). transationDataSource() fills the groups and also returns them, wrapped,
 * to its caller. The last section has one row more than it has records, so the row methods ask
 * isMoreRow() before they look for a record. For record rows, the kind code from
 * dataSourceTypeForData() decides the height, the cell class and the screen to open. The words to
 * pick out are read from the parent's search bar each time a cell is filled.
 */
#include "search/ui/ZQInstantSearchResultVC.h"

#include "API/ZQAllSearchApi.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQAllSearchResultVC.h"
#include "search/ui/ZQInstantSearchListCell.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchBar.h"
#include "search/ui/ZQSearchNavigation.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kAnnouncerId = QStringLiteral("announcerCell");
const QString kInstantId = QStringLiteral("instantSearchListCell");
const QString kMoreId = QStringLiteral("sectionBottomDetailCell");
}  // namespace

int ZQInstantSearchResultVC::dataSourceTypeForData(const std::shared_ptr<ZQBaseModel>& record) {
  // Shares the kind codes of the combined result page, so the switch on them below has to follow
  // any change made there.
  return ZQAllSearchResultVC::dataSourceTypeForData(record);
}

void ZQInstantSearchResultVC::viewDidLoad() {
  ZQSearchResultBaseVC::viewDidLoad();
  setIsInstantSearch(true);
  // There may be no footer, hence the test. Both calls come after the base class has done its own
  // loading.
  if (ZQRefreshFooter* tail = footer()) {
    tail->setRefreshEnabled(false);
    tail->endRefreshingWithNoMoreData();
  }
}

void ZQInstantSearchResultVC::viewWillLayoutSubviews() {
  ZQSearchResultBaseVC::viewWillLayoutSubviews();
  // The base layout runs first, so the full frame and the zero insets set here have the last word.
  resultTableView()->setFrame(view()->bounds());
  resultTableView()->setContentInset(ui::EdgeInsets());
  resultTableView()->setScrollIndicatorInsets(ui::EdgeInsets());
}

ZQList<ZQBaseModel> ZQInstantSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  // If the parser gives nothing, the groups become an empty list: the table then has no sections
  // and so no bottom row either.
  m_dataSource = ZQAllSearchApi::allItemsWithDicts(*list, true).value_or(QList<ZQList<ZQBaseModel>>());
  ZQList<ZQBaseModel> groups;
  // Each group is wrapped as one record, so the returned list counts groups, not hits: groups of
  // 3, 2 and 1 hits give a list of 3.
  for (const auto& group : m_dataSource) groups.append(std::make_shared<ZQSearchResultGroup>(group));
  return groups;
}

int ZQInstantSearchResultVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section < 0 || section >= m_dataSource.size()) return 0;
  // Groups of 3 and 2 records give 3 rows in section 0 and 2 + 1 = 3 rows in section 1, where row
  // 2 is the extra one.
  return int(m_dataSource[section].size()) + (section == m_dataSource.size() - 1 ? 1 : 0);
}

bool ZQInstantSearchResultVC::isMoreRow(const ui::IndexPath& indexPath) const {
  // The section test stands first and guards the lookup to its right: for an ordinary path, the
  // group is read only when it is the last one.
  return indexPath.section == m_dataSource.size() - 1 && indexPath.row >= m_dataSource[indexPath.section].size();
}

bool ZQInstantSearchResultVC::isLastRecordRow(const ui::IndexPath& indexPath) const {
  // The row just above the extra one: with 2 records in the last group it is row 1, while
  // isMoreRow() holds from row 2 on.
  return indexPath.section == m_dataSource.size() - 1 && indexPath.row == m_dataSource[indexPath.section].size() - 1;
}

std::shared_ptr<ZQBaseModel> ZQInstantSearchResultVC::recordAtPath(const ui::IndexPath& indexPath) const {
  // Any path outside the groups gives null, and so does the extra row, whose index equals the size
  // of its group.
  if (indexPath.section < 0 || indexPath.section >= m_dataSource.size()) return nullptr;
  const auto& group = m_dataSource[indexPath.section];
  if (indexPath.row < 0 || indexPath.row >= group.size()) return nullptr;
  return group[indexPath.row];
}

QString ZQInstantSearchResultVC::typedText() const {
  auto* screen = qobject_cast<ZQNewSearchViewController*>(parentViewController());
  // Empty when the parent is another kind of controller or has no search bar; instant rows then
  // show their names without highlighting.
  return screen && screen->searchBar() ? screen->searchBar()->text() : QString();
}

double ZQInstantSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (isMoreRow(indexPath)) return kMoreRowHeight;
  // Uses the same test for kind 0 as cellForRowAtIndexPath(), so that height and cell class agree.
  // Change both together.
  return dataSourceTypeForData(recordAtPath(indexPath)) == 0 ? kAnnouncerRowHeight : kRowHeight;
}

ui::TableViewCell* ZQInstantSearchResultVC::cellForRowAtIndexPath(ui::TableView* table,
                                                                  const ui::IndexPath& indexPath) {
  if (isMoreRow(indexPath)) {
    auto* cell = qobject_cast<ZQSectionBottomCell*>(table->dequeueReusableCell(kMoreId));
    if (!cell) {
      cell = new ZQSectionBottomCell(ui::TableViewCell::Style::Default, kMoreId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    }
    cell->titleLabel()->setText(QStringLiteral("查看更多搜索结果"));
    return cell;
  }
  const auto record = recordAtPath(indexPath);
  if (dataSourceTypeForData(record) == 0) {
    auto* cell = qobject_cast<ZQAnnouncerListCell*>(table->dequeueReusableCell(kAnnouncerId));
    if (!cell) {
      cell = new ZQAnnouncerListCell(ui::TableViewCell::Style::Default, kAnnouncerId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    }
    cell->setType(3);
    cell->setCellDelegate(this, this);
    cell->setKeyWords(typedText());
    // Kind 0 stands for an announcer, which is why the cast is made without a check.
    cell->setupCellAnnouncerWithData(std::static_pointer_cast<ZQAnnouncer>(record));
    return cell;
  }
  // Every other record, of a known kind or not, gets an instant row (empty for the latter).
  auto* cell = qobject_cast<ZQInstantSearchListCell*>(table->dequeueReusableCell(kInstantId));
  if (!cell) {
    cell = new ZQInstantSearchListCell(ui::TableViewCell::Style::Default, kInstantId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  // The words go in first, because setDataSource() builds the highlighted title from them. They
  // are renewed on every use, as a reused cell still holds those of an earlier search.
  cell->setKeyWords(typedText());
  cell->setDataSource(record);
  return cell;
}

void ZQInstantSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // Worked out for every cell and handed on even when false, so a reused cell gives up the full
  // line it had as the last record.
  const bool last = isLastRecordRow(indexPath);
  if (auto* more = qobject_cast<ZQSectionBottomCell*>(cell)) {
    more->setNeedsUpdateConstraints();
  } else if (auto* announcer = qobject_cast<ZQAnnouncerListCell*>(cell)) {
    announcer->hideAllLines();
    announcer->setFullLongBottomLine(last);
  } else if (auto* row = qobject_cast<ZQInstantSearchListCell*>(cell)) {
    row->setFullLongSeparateLine(last);
  }
}

void ZQInstantSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  hideMainTabBar();
  if (isMoreRow(indexPath)) {
    // The suggestions hide, and the parent is called as if its search button had been pressed.
    // Under another kind of parent only the hiding takes place.
    view()->setHidden(true);
    if (auto* screen = qobject_cast<ZQNewSearchViewController*>(parentViewController())) {
      screen->searchBarSearchButtonClicked(screen->searchBar());
    }
  } else {
    const auto record = recordAtPath(indexPath);
    ui::NavigationController* nav = navigationController();
    // The kind code was found from the record, so each case can cast to its class without a check.
    // In cases 0 to 3 the name goes into the history before the screen opens.
    switch (dataSourceTypeForData(record)) {
      case 0: {
        const auto announcer = std::static_pointer_cast<ZQAnnouncer>(record);
        ZQSearchHistoryManager::addSearchHistoryItem(announcer->nickName);
        openPersonalCentre(nav, announcer);
        break;
      }
      case 1: {
        const auto book = std::static_pointer_cast<ZQBookDetail>(record);
        ZQSearchHistoryManager::addSearchHistoryItem(book->name);
        if (nav) nav->pushViewController(new ZQBBookDetailVC(book, 0, nullptr), true);
        break;
      }
      case 2: {
        const auto programme = std::static_pointer_cast<ZQProgramme>(record);
        ZQSearchHistoryManager::addSearchHistoryItem(programme->name);
        if (nav) nav->pushViewController(new ZQLProgrammeDetailVC(programme), true);
        break;
      }
      case 3: {
        const auto collection = std::static_pointer_cast<ZQListenCollection>(record);
        ZQSearchHistoryManager::addSearchHistoryItem(collection->collectionName);
        openListenCollection(nav, collection);
        break;
      }
      // Only the id is passed on, where the other kinds hand over the whole record.
      case 4: openReadBookDetail(nav, std::static_pointer_cast<ZQReadBook>(record)->bookId); break;
      // A record of no known kind opens nothing; its row is merely deselected below.
      default: break;
    }
  }
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQInstantSearchResultVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  // An avatar tap does not pass through didSelectRowAtIndexPath(), so this method adds no name to
  // the history.
  openPersonalCentre(navigationController(), cell->cellData());
}

}  // namespace zq
