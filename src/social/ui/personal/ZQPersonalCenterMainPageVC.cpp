/*
 * Fills the home page from one request: loadMainPageData asks the model, the reply is turned into
 * a list of row heights, and that list then tells the table how many sections and rows it has.
 * Rows 0 and 1 of a section are its gap and its title, so item i stands at row i + 2, and the
 * methods that build, draw and open rows rest on this. What a section holds is found from its
 * title, though the height rule takes the last section for the recent listens. After the model's
 * data changes, the heights have to be worked out again before the table reloads.
 */
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"

#include <QPointer>

#include "account/ZQUserManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQProgramListCell.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/collections/ZQListenFolderListVC.h"
#include "social/ui/collections/ZQListenFolderListVCModel.h"
#include "social/ui/collections/ZQMyListenCollectionCell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/personal/ZQAnnMainPageVCModel.h"
#include "social/ui/personal/ZQPersonalCenterMyProgramVC.h"
#include "social/ui/personal/ZQRecommandViewBottomTitleCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
using Model = ZQAnnMainPageVCModel;
constexpr double kHomeGap = 10, kHomeTitle = 35, kHomeBook = 85, kHomeRow = 70, kHomeMore = 36, kHomeEmpty = 100;
constexpr int kHomeSectionTotal = 48;
// Indexed by the display type, so the order must stay that of the first four section types. Recent
// listens have no entry here, and asking for one would run past the end of the list.
const QStringList& homeMoreTitles() {
  static const QStringList titles{QStringLiteral("查看更多创建的听单"), QStringLiteral("查看更多收藏的听单"),
                                  QStringLiteral("查看全部发布的书籍"), QStringLiteral("查看全部上传的节目")};
  return titles;
}
}  // namespace

// The position in the model's title list is the type, so that list and the Model enum must keep
// the same order. An unknown title gives -1, which no case matches: its item rows are drawn as
// gaps and a tap on them opens nothing.
int ZQPersonalCenterMainPageVC::displayTypeForTitle(const QString& title) {
  return int(Model::sectionTitles().indexOf(title));
}

// Builds one list of heights a section and adds up the total as it goes. Five books give 10, 35,
// 85, 85, 36, while five recent listens in the last section give 10, 35 and five times 70, as that
// section is not cut short.
QList<QList<double>> ZQPersonalCenterMainPageVC::rowHeights(const QStringList& titles, const QList<int>& counts,
                                                            double tableHeight) {
  QList<QList<double>> heights;
  // Only sections with both a title and a count are built, so neither list is read past its end
  // when their lengths differ.
  const int sections = int(std::min(titles.size(), counts.size()));
  qint64 total = qint64(kHomeSectionTotal) * sections;
  bool emptyRow = false;
  for (int s = 0; s < sections; ++s) {
    QList<double> rows{kHomeGap, kHomeTitle};
    const qint64 n = counts.at(s);
    if (s == sections - 1) {
      // The last section is the recent listens.
      if (n == 0) {
        // A stand-by height, left out of the total: the final one depends on all the sections and
        // is set after the loop.
        rows << kHomeEmpty;
        emptyRow = true;
      } else {
        for (qint64 i = 0; i < n; ++i) rows << kHomeRow;
        total += qint64(kHomeRow) * n;
      }
    } else {
      const double item = titles.at(s) == Model::sectionTitles().at(Model::PublishedBooks) ? kHomeBook : kHomeRow;
      // From three items on, two are shown and the view-more row takes row 4.
      // cellForRowAtIndexPath and didSelectRowAtIndexPath test for the same row and the same
      // limit, so all three places must change together.
      if (n >= 3) {
        rows << item << item << kHomeMore;
        total += qint64(2 * item + kHomeMore);
      } else if (n == 1) {
        rows << item;
        total += qint64(item);
      } else {
        rows << item << item;
        total += qint64(2 * item);
      }
    }
    heights << rows;
  }
  // Only the last section sets emptyRow, so the last height of the last list is the one to
  // stretch. With one uploaded programme, no recent listens and a table 500 high, the total is 2 *
  // 48 + 70 = 166 and the row gets 334; a table 200 high would leave 34, which is raised to 100.
  if (emptyRow) heights.last().last() = std::max(kHomeEmpty, tableHeight - double(total));
  return heights;
}

// The model is made here and not in viewDidLoad, so vcModel() can be used before the view exists.
// As a child of the page it is deleted with it.
ZQPersonalCenterMainPageVC::ZQPersonalCenterMainPageVC(QObject* parent) : ZQPersonalCenterChildVC(parent) {
  m_vcModel = new ZQAnnMainPageVCModel(this);
}

// Builds the page's own loading, error and login views, all hidden, above the table. They must
// exist before showViewDisplayState touches them, which is why that method loads the view first.
void ZQPersonalCenterMainPageVC::viewDidLoad() {
  ZQPersonalCenterChildVC::viewDidLoad();
  const QRectF b = view()->bounds();
  m_loadingWaitingView = new ZQLoadingWaitingView(QRectF(0, 0, b.width(), 300));
  m_loadingWaitingView->setBackgroundColor(myTableView()->backgroundColor());
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);

  // The button's block may outlive the page, so it holds a guarded pointer that turns null when
  // the page is destroyed.
  QPointer<ZQPersonalCenterMainPageVC> self(this);
  m_errorView = ZQErrorView::errorViewWithErrorMessage(QString(), QString());
  m_errorView->setReloadBtnTitle(QString(), [self] {
    if (self) self->loadMainPageData();
  });
  m_errorView->setCenter(QPointF(m_errorView->center().x(), 100));
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);

  m_noLoginView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("登录后查看我关注的人"),
                                                         QStringLiteral("关注主播可以订阅主播的最新发布动态"));
  m_noLoginView->setCenter(QPointF(m_noLoginView->center().x(), 100));
  m_noLoginView->setHidden(true);
  view()->addSubview(m_noLoginView);
}

void ZQPersonalCenterMainPageVC::viewWillAppear(bool animated) {
  ZQPersonalCenterChildVC::viewWillAppear(animated);
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

// Shows exactly one of the table and the three state views for a known state. The table reloads
// only when it becomes the content, so the data and the row heights have to be ready before
// StateContent is asked for.
void ZQPersonalCenterMainPageVC::showViewDisplayState(int state) {
  if (!isViewLoaded()) view();
  m_state = state;
  myTableView()->setHidden(state != StateContent);
  m_loadingWaitingView->setHidden(state != StateLoading);
  m_errorView->setHidden(state != StateError);
  m_noLoginView->setHidden(state != StateNoLogin);
  if (state == StateContent) myTableView()->reloadData();
}

// Without a centre or a person it returns and leaves the state as it was. Otherwise it ends in the
// login state at once, or shows the loading state until the reply turns it into content or error.
void ZQPersonalCenterMainPageVC::loadMainPageData() {
  ZQPersonalCenterVC* centre = superVC();
  if (!centre || !centre->curAnnouncer()) return;
  const qint64 person = centre->curAnnouncer()->aId;
  const auto active = ZQUserManager::shareUserManager().activeUser();
  const qint64 activeId = active ? active->userId : kAnonymousUserId;
  // Both ids are the anonymous one only when a viewer without an account looks at their own page,
  // so there is nobody to ask for. An anonymous viewer still gets the page of another person.
  if (person == activeId && activeId == kAnonymousUserId) {
    showViewDisplayState(StateNoLogin);
    return;
  }
  showViewDisplayState(StateLoading);
  m_vcModel->setAnnouncerId(person);
  // The reply can arrive after the page was closed; the guarded pointer makes both blocks do
  // nothing then.
  QPointer<ZQPersonalCenterMainPageVC> self(this);
  m_vcModel->requestDataSuccess(
      [self] {
        if (!self) return;
        // The heights come first, because showing the content reloads the table and the table
        // takes its sections and rows from them.
        self->caculateCellHeight();
        self->showViewDisplayState(StateContent);
      },
      [self](const ZQErrorPtr&) {
        if (self) self->showViewDisplayState(StateError);
      });
}

// Reads the table's height as it is now, so the stretched row for empty recent listens does not
// follow a later change of size until this runs again.
void ZQPersonalCenterMainPageVC::caculateCellHeight() {
  QList<int> counts;
  for (const auto& items : m_vcModel->dataSource()) counts << int(items.size());
  m_cellHeightDic = rowHeights(m_vcModel->topTitles(), counts, myTableView()->bounds().height());
}

// Counts the items the model holds, not the rows on show: a section of 8 books answers 8 although
// it has 5 rows. A section out of range counts as empty.
int ZQPersonalCenterMainPageVC::itemCount(int section) const {
  const auto& data = m_vcModel->dataSource();
  return section >= 0 && section < data.size() ? int(data.at(section).size()) : 0;
}

// Rows are counted from the heights, so the gap, title, view-more and empty rows are included and
// the count always agrees with heightForRowAtIndexPath.
int ZQPersonalCenterMainPageVC::numberOfRowsInSection(ui::TableView*, int section) {
  return section >= 0 && section < m_cellHeightDic.size() ? int(m_cellHeightDic.at(section).size()) : 0;
}

double ZQPersonalCenterMainPageVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section < 0 || path.section >= m_cellHeightDic.size()) return 0;
  const auto& rows = m_cellHeightDic.at(path.section);
  return path.row >= 0 && path.row < rows.size() ? rows.at(path.row) : 0;
}

// Also serves as the harmless fallback for a row whose section title is unknown. Taps are switched
// off, since there is nothing behind it.
ui::TableViewCell* ZQPersonalCenterMainPageVC::getSpaceCellWithTableView(ui::TableView* table) {
  const QString id = QStringLiteral("gap");
  ui::TableViewCell* cell = table->dequeueReusableCell(id);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setUserInteractionEnabled(false);
  }
  cell->setBackgroundColor(view()->backgroundColor());
  cell->contentView()->setBackgroundColor(view()->backgroundColor());
  return cell;
}

// The cast is unchecked and relies on this reuse id being kept for this one cell class; the same
// holds for the other typed cells below.
ui::TableViewCell* ZQPersonalCenterMainPageVC::getTopicCellWithTableView(ui::TableView* table, const QString& title) {
  const QString id = QStringLiteral("topTitlecell");
  auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, id, false);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setUserInteractionEnabled(false);
    cell->setBottomTitle(true);
  }
  cell->setTitleText(title);
  return cell;
}

// Unlike the gap and title cells it keeps user interaction on: it shows no selection, but a tap
// has to reach didSelectRowAtIndexPath.
ui::TableViewCell* ZQPersonalCenterMainPageVC::getViewMoreCellWithTableView(ui::TableView* table, const QString& title) {
  const QString id = QStringLiteral("bottomTitle");
  auto* cell = static_cast<ZQRecommandViewBottomTitleCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQRecommandViewBottomTitleCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  cell->setItemTitle(title);
  return cell;
}

// Its texts are fixed, so a reused cell is returned as it is. The labels take the width of the
// view at the time the cell is made.
ui::TableViewCell* ZQPersonalCenterMainPageVC::getEmptyRecentListenCellWithTableView(ui::TableView* table) {
  const QString id = QStringLiteral("recentListenBlankUpload");
  if (ui::TableViewCell* cell = table->dequeueReusableCell(id)) return cell;
  auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
  cell->setUserInteractionEnabled(false);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kWhite);
  const double w = view()->bounds().width();
  auto* title = new ui::Label;
  title->setTag(1025);
  title->setFrame(QRectF(0, 32, w, 18));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  title->setTextColor(style::kTextGrey);
  title->setText(QStringLiteral("没有，没有，居然没有"));
  cell->contentView()->addSubview(title);
  auto* detail = new ui::Label;
  detail->setTag(1026);
  detail->setFrame(QRectF(0, 60, w, 15));
  detail->setTextAlignment(ui::TextAlignment::Center);
  detail->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  detail->setTextColor(style::kTextLightGrey);
  detail->setText(QStringLiteral("TA最近可能就没有认认真真收听过"));
  cell->contentView()->addSubview(detail);
  return cell;
}

// Settles the gap and title rows first, then picks the cell class by the section's type. Each type
// has its own reuse id, except that created and collected collections share one, as their rows
// look alike.
ui::TableViewCell* ZQPersonalCenterMainPageVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const QStringList& titles = m_vcModel->topTitles();
  const QString title = path.section < titles.size() ? titles.at(path.section) : QString();
  const int type = displayTypeForTitle(title);
  const int r = path.row;
  const int n = itemCount(path.section);
  if (r == 0) return getSpaceCellWithTableView(table);
  if (r == 1) return getTopicCellWithTableView(table, title);
  const auto& items = m_vcModel->dataSource().at(path.section);
  // Row 2 holds item 0. The item is null for a row past the data, such as the single row that
  // stands in for empty recent listens.
  const auto item = r - 2 < items.size() ? items.at(r - 2) : nullptr;
  switch (type) {
    case Model::PublishedBooks: {
      // Has to come before the book cell is built: with three or more books, row 4 would otherwise
      // show the third one.
      if (r == 4 && n >= 3) return getViewMoreCellWithTableView(table, homeMoreTitles().at(type));
      const QString id = QStringLiteral("booklistCell");
      auto* cell = static_cast<ZQBooklistCell*>(table->dequeueReusableCell(id));
      if (!cell) {
        cell = new ZQBooklistCell(ui::TableViewCell::Style::Default, id, 9);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
      }
      if (auto detail = std::dynamic_pointer_cast<ZQBookDetail>(item)) cell->setupCellDataWithBookDetail(detail);
      return cell;
    }
    case Model::UploadedProgrammes: {
      if (r == 4 && n >= 3) return getViewMoreCellWithTableView(table, homeMoreTitles().at(type));
      const QString id = QStringLiteral("programCellmainPage");
      auto* cell = static_cast<ZQProgramListCell*>(table->dequeueReusableCell(id));
      if (!cell) {
        cell = new ZQProgramListCell(ui::TableViewCell::Style::Default, id, 1);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
      }
      if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item)) cell->setUpCellWithData(programme);
      return cell;
    }
    case Model::CreatedCollections:
    case Model::CollectedCollections: {
      if (r == 4 && n >= 3) return getViewMoreCellWithTableView(table, homeMoreTitles().at(type));
      const QString id = QStringLiteral("listenCollectionListCell");
      auto* cell = static_cast<ZQMyListenCollectionCell*>(table->dequeueReusableCell(id));
      if (!cell) cell = new ZQMyListenCollectionCell(ui::TableViewCell::Style::Default, id);
      cell->hiddenIntoImage();
      cell->contentView()->setBackgroundColor(style::kWhite);
      if (auto collection = std::dynamic_pointer_cast<ZQListenCollection>(item)) cell->setCellWithListenCollection(*collection);
      if (ui::View* badge = cell->viewWithTag(ZQMyListenCollectionCell::kBadgeTag)) badge->setHidden(true);
      return cell;
    }
    case Model::RecentListens: {
      if (n == 0) return getEmptyRecentListenCellWithTableView(table);
      const QString id = QStringLiteral("recentListenCell");
      auto* cell = static_cast<ZQRecentListenCell*>(table->dequeueReusableCell(id));
      if (!cell) {
        cell = new ZQRecentListenCell(ui::TableViewCell::Style::Default, id);
        // The page has to be the delegate of each new cell, though its handler for a tap on the
        // cover's play icon does nothing.
        cell->setCellDelegate(this, this);
        cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
      }
      cell->setUpCellWithData(item);
      // Clears the lines a reused cell had in its former row; willDisplayCell then draws those
      // that fit the new one.
      cell->hideAllLines();
      return cell;
    }
    default: return getSpaceCellWithTableView(table);
  }
}

// Sets the separators by the row's place in its section. A left margin as wide as the screen
// leaves the line no room, so the last item shows none, and with two items only the first has an
// indented line. Gap, title, view-more and empty cells match no branch and stay as they are.
void ZQPersonalCenterMainPageVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  const int rows = numberOfRowsInSection(nullptr, path.section);
  const double w = Device::profile().width;
  // Three rows are the gap, the title and a single item, which needs no line to part it from a
  // next one.
  const bool oneItem = rows == 3;
  if (auto* recent = qobject_cast<ZQRecentListenCell*>(cell)) {
    recent->showBottomLineWithLeftMargin(path.row == rows - 1 ? w : 70);
    recent->showBottomPartLine();
  } else if (auto* programme = qobject_cast<ZQProgramListCell*>(cell)) {
    programme->hideAllLines();
    programme->showBottomLineWithLeftMargin(!oneItem && path.row == 2 ? 70 : w);
  } else if (auto* book = qobject_cast<ZQBooklistCell*>(cell)) {
    book->resetBottomLineLeftMargin(!oneItem && path.row == 2 ? 67 : w);
  } else if (auto* collection = qobject_cast<ZQMyListenCollectionCell*>(cell)) {
    collection->resetBottomLineWithLeftMargin(!oneItem && path.row == 2 ? 70 : w);
  }
}

// Opens a tapped item's detail or, from a view-more row, the full list. Gap and title rows are
// turned away first, so the row less 2 is never negative below.
void ZQPersonalCenterMainPageVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row < 2) return;
  table->deselectRowAtIndexPath(path, false);
  ZQPersonalCenterVC* centre = superVC();
  ui::NavigationController* nav = navigationController();
  if (!centre || !nav || !centre->curAnnouncer()) return;
  const QStringList& titles = m_vcModel->topTitles();
  if (path.section >= titles.size()) return;
  const int type = displayTypeForTitle(titles.at(path.section));
  const int n = itemCount(path.section);
  const QString nick = centre->curAnnouncer()->nickName;
  const qint64 person = centre->curAnnouncer()->aId;
  const auto& items = m_vcModel->dataSource().at(path.section);
  // With three or more items, row 4 also maps to a real item, the third, so this flag is tested
  // before the item in the branches below. Recent listens are left out because their row 4 truly
  // is the third item.
  const bool more = path.row == 4 && n >= 3 && type != Model::RecentListens;
  const auto item = path.row - 2 < items.size() ? items.at(path.row - 2) : nullptr;
  ui::ViewController* next = nullptr;
  switch (type) {
    case Model::CreatedCollections:
    case Model::CollectedCollections:
      if (more) {
        auto* list = new ZQListenFolderListVC(type == Model::CreatedCollections ? 1 : 2);
        list->vcModel()->folderUserId = person;
        list->setTitle(nick + titles.at(path.section));
        next = list;
      } else if (auto collection = std::dynamic_pointer_cast<ZQListenCollection>(item)) {
        auto* detail = new ZQListenCollectionDetailVC(collection);
        // The viewer's own collection opens as type 0, one by somebody else as type 1.
        detail->setDetailViewType(collection->authorId == ZQUserManager::shareUserManager().activeUserId() ? 0 : 1);
        next = detail;
      }
      break;
    case Model::PublishedBooks:
    case Model::UploadedProgrammes:
      if (more) {
        auto* list = new ZQPersonalCenterMyProgramVC;
        // The person and the content type are set before the push, because the list asks for its
        // first page as soon as its view loads.
        list->setCurId(person);
        const bool books = type == Model::PublishedBooks;
        list->setTitle(nick + (books ? QStringLiteral("的书籍") : QStringLiteral("的节目")));
        list->setContentType(books ? 0 : 1);
        next = list;
      } else if (auto book = std::dynamic_pointer_cast<ZQBook>(item)) {
        next = new ZQBBookDetailVC(book);
      } else if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item)) {
        next = new ZQLProgrammeDetailVC(programme);
      }
      break;
    case Model::RecentListens:
      // A recent listen opens its detail; nothing plays from here.
      if (auto programme = std::dynamic_pointer_cast<ZQProgramme>(item)) next = new ZQLProgrammeDetailVC(programme);
      else if (auto book = std::dynamic_pointer_cast<ZQBook>(item)) next = new ZQBBookDetailVC(book);
      break;
    default: break;
  }
  // Stays null for an unknown type or an item of an unexpected class, and then the tap opens
  // nothing.
  if (next) nav->pushViewController(next, true);
}

}  // namespace zq
