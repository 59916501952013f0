/*
 * Shows the reply of a combined search as one table section per group of records, each closed by
 * an extra row that either leads to the kind's own segment or is just a gap. transationDataSource
 * fills the groups and counts that the table callbacks read. A section's kind is not stored but
 * worked out from the class of its first record: codes 0 to 4 index kKinds, and 5 stands for none
 * of them. Rows, heights, cells and taps all tell the closing row from a record through
 * isBottomRow.
 */
#include "search/ui/ZQAllSearchResultVC.h"

#include "API/ZQAllSearchApi.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQReadBookCell.h"
#include "search/ui/ZQSearchNavigation.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {

// `title` heads the section, `bottom` is the closing row's text with %1 for the count, and
// `segment` is the place in the container's segment bar. The order of kKinds must match the codes
// of dataSourceTypeForData.
struct KindInfo {
  const char* title;
  const char* bottom;
  int segment;
};
// By kind code 0 to 4.
const KindInfo kKinds[] = {{"主播", "全部%1位主播", 4},
                           {"书籍", "全部%1本书籍", 1},
                           {"节目", "全部%1个节目", 2},
                           {"听单", "全部%1个听单", 5},
                           {"阅读", "全部%1本阅读", 3}};

const QString kHeaderId = QStringLiteral("ZQRecommendSectionHeaderCell");
const QString kBottomId = QStringLiteral("sectionBottomDetailCell");

// The grey selection and `made` apply to a new cell only. A reused one arrives as its last row
// left it, so callers must set whatever varies on each call.
template <class Cell>
Cell* rowOf(ui::TableView* table, const QString& id, const std::function<void(Cell*)>& made = {}) {
  auto* cell = qobject_cast<Cell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new Cell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    if (made) made(cell);
  }
  return cell;
}

}  // namespace

// A null record fails every cast and gives 5. Since the class itself is tested, callers can
// static-cast the record once they have switched on the code.
int ZQAllSearchResultVC::dataSourceTypeForData(const std::shared_ptr<ZQBaseModel>& record) {
  if (std::dynamic_pointer_cast<ZQAnnouncer>(record)) return 0;
  if (std::dynamic_pointer_cast<ZQBookDetail>(record)) return 1;
  if (std::dynamic_pointer_cast<ZQProgramme>(record)) return 2;
  if (std::dynamic_pointer_cast<ZQListenCollection>(record)) return 3;
  if (std::dynamic_pointer_cast<ZQReadBook>(record)) return 4;
  return 5;
}

// Kind and segment are different numberings: e-books are kind 4 but segment 3, listen collections
// kind 3 but segment 5. Kind 5 gives −1.
int ZQAllSearchResultVC::segmentIndexForKind(int kind) { return kind >= 0 && kind < 5 ? kKinds[kind].segment : -1; }

void ZQAllSearchResultVC::viewDidLoad() {
  ZQSearchResultBaseVC::viewDidLoad();
  // The flag is process-wide, so this also holds for combined searches started elsewhere
  // afterwards. It matches the false passed to allItemsWithDicts below.
  setIsInstantSearch(false);
  // A combined search has no further pages to ask for, so the footer is switched off and left in
  // its end state.
  if (ZQRefreshFooter* tail = footer()) {
    tail->setRefreshEnabled(false);
    tail->endRefreshingWithNoMoreData();
  }
}

void ZQAllSearchResultVC::viewWillLayoutSubviews() {
  ZQSearchResultBaseVC::viewWillLayoutSubviews();
  // Follows the base call, so that these zero insets replace any that it sets.
  resultTableView()->setContentInset(ui::EdgeInsets());
  resultTableView()->setScrollIndicatorInsets(ui::EdgeInsets());
}

// Does more than convert: it also replaces the groups and counts the table reads. With no list it
// returns before touching either.
ZQList<ZQBaseModel> ZQAllSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  m_dataSource = ZQAllSearchApi::allItemsWithDicts(*list, false).value_or(QList<ZQList<ZQBaseModel>>());
  // Counts come from the raw reply, because the parsed groups hold only the records it brought.
  m_itemCounts = ZQAllSearchApi::itemCountsByKindWithDicts(*list);
  ZQList<ZQBaseModel> groups;
  for (const auto& group : m_dataSource) groups.append(std::make_shared<ZQSearchResultGroup>(group));
  return groups;
}

int ZQAllSearchResultVC::numberOfRowsInSection(ui::TableView*, int section) {
  if (section < 0 || section >= m_dataSource.size()) return 0;
  // The extra one is the closing row: with 3 records, rows 0 to 2 are records and row 3 closes the
  // section.
  return int(m_dataSource[section].size()) + 1;
}

bool ZQAllSearchResultVC::isBottomRow(const ui::IndexPath& indexPath) const {
  return indexPath.section >= 0 && indexPath.section < m_dataSource.size() &&
         indexPath.row >= m_dataSource[indexPath.section].size();
}

// Gives null for the closing row as well as for a path outside the data; dataSourceTypeForData
// turns that into 5.
std::shared_ptr<ZQBaseModel> ZQAllSearchResultVC::recordAtPath(const ui::IndexPath& indexPath) const {
  if (indexPath.section < 0 || indexPath.section >= m_dataSource.size()) return nullptr;
  const auto& group = m_dataSource[indexPath.section];
  if (indexPath.row < 0 || indexPath.row >= group.size()) return nullptr;
  return group[indexPath.row];
}

// A group of fewer than three records answers 5 even when its kind is known, which makes its
// closing row a gap that leads nowhere.
int ZQAllSearchResultVC::bottomKind(int section) const {
  if (section < 0 || section >= m_dataSource.size()) return 5;
  const auto& group = m_dataSource[section];
  if (group.size() < 3) return 5;
  return dataSourceTypeForData(group.first());
}

QString ZQAllSearchResultVC::bottomRowText(int section) const {
  const int kind = bottomKind(section);
  // Kind 5 has no entry in kKinds, and it also covers a section out of range, so both lookups
  // below depend on this return.
  if (kind == 5) return QString();
  // A kind whose reply gave no positive count shows how many records it brought.
  const qint64 count = m_itemCounts.value(kind, m_dataSource[section].size());
  // For books with a count of 12 this reads "全部12本书籍".
  return QString::fromUtf8(kKinds[kind].bottom).arg(count);
}

ui::View* ZQAllSearchResultVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = qobject_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kHeaderId));
  if (!header) {
    header = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kHeaderId, false);
    header->setBottomTitle(true);
  }
  // The first record speaks for the whole group, so a group is expected to hold one kind.
  if (section >= 0 && section < m_dataSource.size() && !m_dataSource[section].isEmpty()) {
    const int kind = dataSourceTypeForData(m_dataSource[section].first());
    if (kind < 5) header->setTitleText(QString::fromUtf8(kKinds[kind].title));
  }
  return header;
}

double ZQAllSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // The limit of three must stay in step with bottomKind, which hides the row's text and icon
  // below it: 2 records give a 10-point gap, 3 a 50-point row.
  if (isBottomRow(indexPath)) return m_dataSource[indexPath.section].size() < 3 ? 10 : 50;
  const int kind = dataSourceTypeForData(recordAtPath(indexPath));
  // Books and e-books get the taller row; a record of no known kind falls in with the 85-point
  // ones.
  return kind == 1 || kind == 4 ? 118 : 85;
}

ui::TableViewCell* ZQAllSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  if (isBottomRow(indexPath)) {
    auto* cell = rowOf<ZQSectionBottomCell>(table, kBottomId);
    // Hidden state and selection style are set both ways each time, since a reused cell may have
    // served as the other sort of closing row.
    const bool gap = bottomKind(indexPath.section) == 5;
    cell->titleLabel()->setHidden(gap);
    cell->iconImage()->setHidden(gap);
    cell->setSelectionStyle(gap ? ui::TableViewCell::SelectionStyle::None : ui::TableViewCell::SelectionStyle::Gray);
    cell->titleLabel()->setText(bottomRowText(indexPath.section));
    return cell;
  }
  const auto record = recordAtPath(indexPath);
  switch (dataSourceTypeForData(record)) {
    case 0: {
      auto* cell = rowOf<ZQNewAnnouncerListCell>(table, QStringLiteral("announcerCell"));
      cell->setType(3);
      // This is how a tap on the avatar, as opposed to the row, gets to
      // didTapAnnouncerAvatarWithCell.
      cell->setCellDelegate(this, this);
      cell->setupCellAnnouncerWithData(std::static_pointer_cast<ZQAnnouncer>(record));
      return cell;
    }
    case 1: {
      auto* cell = rowOf<ZQNewBookListCell>(table, QStringLiteral("bookdetailCell"));
      cell->setDataSource(record);
      return cell;
    }
    case 2: {
      auto* cell = rowOf<ZQNewProgramListCell>(table, QStringLiteral("programmedetailCell"));
      cell->setUpCellWithData(std::static_pointer_cast<ZQProgramme>(record));
      return cell;
    }
    case 3: {
      auto* cell = rowOf<ZQBigListenCollectionCell>(table, QStringLiteral("listenCollectiondetailCell"));
      cell->setListenCollection(std::static_pointer_cast<ZQListenCollection>(record));
      return cell;
    }
    case 4: {
      auto* cell = rowOf<ZQReadBookCell>(table, QStringLiteral("readBookCell"));
      cell->setDataSource(record);
      return cell;
    }
    default: return ZQSearchResultBaseVC::cellForRowAtIndexPath(table, indexPath);
  }
}

void ZQAllSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  if (auto* bottom = qobject_cast<ZQSectionBottomCell*>(cell)) {
    bottom->setNeedsUpdateConstraints();
    return;
  }
  if (indexPath.section < 0 || indexPath.section >= m_dataSource.size()) return;
  // The last record, not the closing row: row 2 of 3 records. The value is passed on when false
  // too, so a reused cell loses the line it had.
  const bool last = indexPath.row == m_dataSource[indexPath.section].size() - 1;
  if (auto* row = qobject_cast<ZQNewAnnouncerListCell*>(cell)) row->setFullLongBottomLine(last);
  else if (auto* book = qobject_cast<ZQNewBookListCell*>(cell)) book->setShowWholeBottomLine(last);
  else if (auto* programme = qobject_cast<ZQNewProgramListCell*>(cell)) programme->setShowWholeBottomLine(last);
  else if (auto* readBook = qobject_cast<ZQReadBookCell*>(cell)) readBook->setShowWholeBottomLine(last);
  else if (auto* collection = qobject_cast<ZQBigListenCollectionCell*>(cell)) collection->setFullLongBottomLine(last);
}

void ZQAllSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  hideMainTabBar();
  if (isBottomRow(indexPath)) {
    const int kind = bottomKind(indexPath.section);
    // Null when this screen is not inside the main result screen; a tap on the closing row then
    // switches nothing.
    auto* container = qobject_cast<ZQMainSearchResultVC*>(parentViewController());
    if (kind < 5 && container) {
      const int index = segmentIndexForKind(kind);
      // The bar's selection and the page shown are set by separate calls, and both need the same
      // index.
      container->searchResultSegment()->setSelectedIndex(index, false);
      container->switchSegmentToIndex(index);
    }
  } else {
    const auto record = recordAtPath(indexPath);
    ui::NavigationController* nav = navigationController();
    switch (dataSourceTypeForData(record)) {
      case 0: openPersonalCentre(nav, std::static_pointer_cast<ZQAnnouncer>(record)); break;
      case 1:
        // The navigation controller is checked before the screen is built, so no screen is created
        // without an owner to take it.
        if (nav) nav->pushViewController(new ZQBBookDetailVC(std::static_pointer_cast<ZQBookDetail>(record), 0, nullptr), true);
        break;
      case 2:
        if (nav) nav->pushViewController(new ZQLProgrammeDetailVC(std::static_pointer_cast<ZQProgramme>(record)), true);
        break;
      case 3: openListenCollection(nav, std::static_pointer_cast<ZQListenCollection>(record)); break;
      case 4: openReadBookDetail(nav, std::static_pointer_cast<ZQReadBook>(record)->bookId); break;
      default: break;
    }
  }
  // Runs for records and closing rows alike, so that no row stays highlighted.
  table->deselectRowAtIndexPath(indexPath, true);
}

// Takes the record from the cell, not from an index path, and opens the same page as a tap on the
// announcer's row.
void ZQAllSearchResultVC::didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell* cell) {
  openPersonalCentre(navigationController(), cell->cellData());
}

}  // namespace zq
