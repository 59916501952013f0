/*
 * Drives a sectioned table from the view model's two lists: rankings fill the first sections and
 * profile lists follow, so a section number below the ranking count is a ranking index and the
 * rest is an index into the profile list. Each section has three rows: header, cover grid and
 * caption. Loads go through requestDataIgnoreCache, which picks the page state and reloads the
 * table. Taps are turned back into a section and from there into the record whose screen is
 * pushed.
 */
#include "store/ui/rankings/ZQListenBarRankVC.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "base/DeviceAddition.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQCustomCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQRanking.h"
#include "models/ZQRecommend.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "store/ui/categories/ZQSubRankingVC.h"
#include "store/ui/home/ZQGroupCellItemModel.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "store/ui/home/ZQGroupCellModel.h"
#include "store/ui/rankings/ZQListenBarRankVM.h"
#include "store/ui/rankings/ZQRanklistViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
const QString kHeaderId = QStringLiteral("RecommendSectionHeaderCell");
const QString kGroupId = QStringLiteral("groupCell");
const QString kBottomId = QStringLiteral("SectionBottomCell");
}  // namespace

ZQListenBarRankVC::ZQListenBarRankVC(QObject* parent)
    : ZQBaseEntityListVC(parent), m_viewModel(new ZQListenBarRankVM(this)) {}

QStringList ZQListenBarRankVC::sectionHeaderTitles() {
  return {QStringLiteral("热门榜"), QStringLiteral("好评榜"), QStringLiteral("下载榜"),
          QStringLiteral("热搜榜"), QStringLiteral("男生必听"), QStringLiteral("女生爱听")};
}

QStringList ZQListenBarRankVC::rankCellTitles() {
  return {QStringLiteral("好听的都在这,猛戳查看全部"), QStringLiteral("这些书热到评论都被刷爆了,不得不看"),
          QStringLiteral("搜索的都是最想听的,看看大家都想听啥"), QStringLiteral("下载收听省流量,去找大家都在下载的书")};
}

QStringList ZQListenBarRankVC::boyAndGrilCellTitles() {
  return {QStringLiteral("男同学、男朋友、爸爸、爷爷...,喜欢听这些"), QStringLiteral("时尚、美食、星座、情感...,常听不OUT")};
}

void ZQListenBarRankVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  ui::TableView* table = tableView();
  table->setFrame(view()->bounds());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(true);
  table->setBackgroundColor(style::kPageBackground);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  QPointer<ZQListenBarRankVC> self(this);
  // Pulling down bypasses the cache, while the error view's button and the first load accept a
  // cached reply.
  zq_addLegendHeaderWithRefreshingBlock(table, [self] {
    if (self) self->requestDataIgnoreCache(true);
  });
  if (errorView())
    errorView()->setButtonTouchEventBlock([self] {
      if (self) self->requestDataIgnoreCache(false);
    });
  requestDataIgnoreCache(false);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ZQDataManager::kCleanCachedDataNotification),
                                                  nullptr, [self](const Notification&) {
                                                    if (self) self->cleanCache();
                                                  });
  // The load started above already serves the first appearance, so viewWillAppear must not start
  // another one.
  m_refreshDataWhenViewWillAppear = false;
}

// Only marks the page: the request waits for the next viewWillAppear, so a page that is on screen
// keeps its present lists until it is shown again.
void ZQListenBarRankVC::cleanCache() { m_refreshDataWhenViewWillAppear = true; }

void ZQListenBarRankVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  tableView()->setFrame(view()->bounds());
  if (m_refreshDataWhenViewWillAppear) {
    // Cleared before the request, so one cache clearing leads to one reload, whether or not that
    // reload succeeds.
    m_refreshDataWhenViewWillAppear = false;
    requestDataIgnoreCache(true);
  }
}

// Option 0 is shown while a load starts with both lists empty, 1 once there is something to list,
// and 2 when a load ends with nothing. A reload over existing lists leaves them visible. The
// success block may run for cached data and again for the server's, so it has to stay repeatable.
void ZQListenBarRankVC::requestDataIgnoreCache(bool ignoreCache) {
  const auto nothing = [](ZQListenBarRankVM* vm) { return vm->rankList().isEmpty() && vm->boyAndGirlLoveList().isEmpty(); };
  if (nothing(m_viewModel)) showEntityViewWithOption(0);
  QPointer<ZQListenBarRankVC> self(this);
  m_viewModel->loadDataWithSuccessBlock(
      [self, nothing](const QVariant&) {
        if (!self) return;
        self->showEntityViewWithOption(nothing(self->m_viewModel) ? 2 : 1);
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
        self->tableView()->reloadData();
      },
      [self, nothing](const std::shared_ptr<const ZQError>& error) {
        if (!self) return;
        // A failed refresh keeps the lists already on screen; only an empty page switches to
        // option 2, and the tip below appears in both cases.
        if (nothing(self->m_viewModel)) self->showEntityViewWithOption(2);
        // The error may be null, which is how the view model reports a reply without results; the
        // default message then stands in.
        if (ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
        else
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
        if (ZQRefreshHeader* h = header(self->tableView())) h->endRefreshing();
      },
      ignoreCache);
}

int ZQListenBarRankVC::numberOfSectionsInTableView(ui::TableView*) {
  return int(m_viewModel->rankList().size() + m_viewModel->boyAndGirlLoveList().size());
}

// Subtracting the ranking count gives the profile index: with 4 rankings and only the girl list
// loaded, section 4 becomes index 0 and yields type 6. Sections outside the profile part yield 0,
// which callers treat like the boy type because they test only for kGirlType.
qint64 ZQListenBarRankVC::profileTypeOfSection(int section) const {
  const int i = section - int(m_viewModel->rankList().size());
  const auto& types = m_viewModel->boyAndGirlLoveTypes();
  return i >= 0 && i < types.size() ? types.at(i) : 0;
}

QString ZQListenBarRankVC::titleOfSection(int section) const {
  const int r = int(m_viewModel->rankList().size());
  if (section < r) return m_viewModel->rankList().at(section) ? m_viewModel->rankList().at(section)->name : QString();
  // A profile list is titled by the reply that carried it, also when it stands alone.
  return profileTypeOfSection(section) == ZQListenBarRankVM::kGirlType ? QStringLiteral("女生爱听")
                                                                        : QStringLiteral("男生必听");
}

QString ZQListenBarRankVC::captionOfSection(int section) const {
  const int r = int(m_viewModel->rankList().size());
  if (section < r) {
    const QStringList captions = rankCellTitles();
    // Rankings past the fourth repeat the first caption.
    return section < captions.size() ? captions.at(section) : captions.first();
  }
  // Chosen by type and not by position, so a girl list standing alone still gets the second
  // caption.
  return boyAndGrilCellTitles().at(profileTypeOfSection(section) == ZQListenBarRankVM::kGirlType ? 1 : 0);
}

// Brings both kinds of section to one list of base records, books for a ranking and entities for a
// profile list. The height and the cell are both built from this result. A null record or a
// profile index out of range gives an empty grid.
ZQList<ZQBaseModel> ZQListenBarRankVC::gridOfSection(int section) const {
  const int r = int(m_viewModel->rankList().size());
  if (section < r) {
    const auto& ranking = m_viewModel->rankList().at(section);
    return ranking ? ZQList<ZQBaseModel>(ranking->bookList.begin(), ranking->bookList.end()) : ZQList<ZQBaseModel>();
  }
  const int i = section - r;
  if (i < 0 || i >= m_viewModel->boyAndGirlLoveList().size() || !m_viewModel->boyAndGirlLoveList().at(i)) return {};
  const auto& entries = m_viewModel->boyAndGirlLoveList().at(i)->entityList;
  return ZQList<ZQBaseModel>(entries.begin(), entries.end());
}

double ZQListenBarRankVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row == 0) return currentResolution() == 5 ? 52 : 50;
  if (path.row == 2) return 60;
  // The grid's height with the type its cell model takes for these records.
  const ZQList<ZQBaseModel> records = gridOfSection(path.section);
  // The cell model is built here just to learn its type. cellForRowAtIndexPath builds its model
  // from the same records, so the height and the drawn grid agree.
  const ZQGroupCellModel model(records);
  const double grid = ZQGroupCell::caculateGroupCellHeightWithDataSource(records, model.type());
  // A grid of 300 points becomes a 280-point row from system 7.0 on and 290 before it; a grid
  // lower than the deduction gives 0 instead of a negative height.
  const double less = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 20 : 10;
  return std::max(0.0, grid - less);
}

ui::TableViewCell* ZQListenBarRankVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const int r = int(m_viewModel->rankList().size());
  if (path.row == 0) {
    // The cast is unchecked, so each reuse identifier must stay bound to a single cell class.
    auto* cell = static_cast<ZQRecommendSectionHeaderCell*>(table->dequeueReusableCell(kHeaderId));
    if (!cell) {
      cell = new ZQRecommendSectionHeaderCell(ui::TableViewCell::Style::Default, kHeaderId, false);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
      cell->contentView()->setBackgroundColor(style::kWhite);
    }
    cell->setShowBottomLine(false);
    cell->setTitleText(titleOfSection(path.section));
    // Set on each pass, since a header reused from a ranking section would otherwise bring its
    // period buttons into a profile section.
    cell->setupRankButtonsWithShow(path.section < r);
    QPointer<ZQListenBarRankVC> self(this);
    QPointer<ui::TableView> tablePtr(table);
    // The section is looked up when the button is tapped, not captured here, because the cell may
    // have been reused for another section by then. A cell that is no longer in the table gives a
    // negative section and the tap is dropped.
    cell->setRankBtnTapBlock([self, tablePtr](ZQRecommendSectionHeaderCell* tapped, qint64 period) {
      if (!self || !tablePtr) return;
      const ui::IndexPath at = tablePtr->indexPathForCell(tapped);
      if (at.section >= 0) self->onTouchRankButtonWithType(period, at);
    });
    return cell;
  }
  if (path.row == 1) {
    auto* cell = static_cast<ZQGroupCell*>(table->dequeueReusableCell(kGroupId));
    if (!cell) {
      cell = new ZQGroupCell(ui::TableViewCell::Style::Default, kGroupId);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    auto model = std::make_shared<ZQGroupCellModel>(gridOfSection(path.section));
    if (path.section < r) {
      model->groupTitle = titleOfSection(path.section);
    } else {
      // This index is not range-checked, so the table must be reloaded whenever the lists change;
      // otherwise an old section number could point past the end.
      const int i = path.section - r;
      const auto& recommend = m_viewModel->boyAndGirlLoveList().at(i);
      model->groupTitle = recommend && recommend->recommendEntity ? recommend->recommendEntity->et_name : QString();
    }
    cell->setModel(model);
    cell->setDelegate(this, this);
    return cell;
  }
  auto* cell = static_cast<ZQSectionBottomCell*>(table->dequeueReusableCell(kBottomId));
  if (!cell) cell = new ZQSectionBottomCell(ui::TableViewCell::Style::Default, kBottomId);
  cell->titleLabel()->setText(captionOfSection(path.section));
  return cell;
}

void ZQListenBarRankVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  if (path.row == 2 && cell) cell->updateConstraints();
}

void ZQListenBarRankVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, true);
  // The caption row acts like the first period button, type 0; for a profile section the type has
  // no effect.
  if (path.row == 2) onTouchRankButtonWithType(0, path);
}

// Takes over the screen it is given. It uses this controller's navigation controller, or else the
// parent's when the page is embedded in another one; with neither, the screen is deleted, so
// callers must not touch it after this call.
void ZQListenBarRankVC::push(ui::ViewController* vc) {
  ui::NavigationController* nav = navigationController();
  if (!nav && parentViewController()) nav = parentViewController()->navigationController();
  if (nav) nav->pushViewController(vc, true);
  else delete vc;
}

// Opens the screen behind a section: the periodic ranking for a ranking, the topic list for a
// profile. Null records, and profile lists without a head entity, open nothing.
void ZQListenBarRankVC::onTouchRankButtonWithType(qint64 type, const ui::IndexPath& path) {
  const int r = int(m_viewModel->rankList().size());
  if (path.section < 0) return;
  if (path.section < r) {
    const auto& ranking = m_viewModel->rankList().at(path.section);
    if (!ranking) return;
    auto* screen = new ZQSubRankingVC;
    screen->setRankName(ranking->name);
    screen->setRankCategory(ranking->rankType);
    // The ranking screen counts periods from 1, so the buttons' 0, 1 and 2 become 1, 2 and 3.
    screen->setDefalutRankingType(type + 1);
    push(screen);
    return;
  }
  const int i = path.section - r;
  if (i >= m_viewModel->boyAndGirlLoveList().size()) return;
  const auto& recommend = m_viewModel->boyAndGirlLoveList().at(i);
  if (!recommend || !recommend->recommendEntity) return;
  auto category = std::make_shared<ZQCustomCategory>();
  category->ccType = 2;
  category->ccOther = recommend->recommendEntity->idAsInt64();
  category->cName = recommend->recommendEntity->et_name;
  // These are the list screen's own numbers, not recommend types: 5 here means the girl list,
  // although kBoyType is also 5.
  const qint64 viewType = profileTypeOfSection(path.section) == ZQListenBarRankVM::kGirlType ? 5 : 4;
  push(new ZQRanklistViewController(category, viewType));
}

void ZQListenBarRankVC::ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) {
  // Only items of type 1 lead to a book detail; others are ignored.
  if (!item || !item->itemModel() || item->itemModel()->type() != 1) return;
  const auto& source = item->itemModel()->dataSource();
  std::shared_ptr<ZQBook> book = std::dynamic_pointer_cast<ZQBook>(source);
  // Ranking grids carry books, which are passed on as they are. Profile grids carry entities, so a
  // book is built holding just the id, name and cover.
  if (!book) {
    auto entity = std::dynamic_pointer_cast<ZQEntity>(source);
    if (!entity) return;
    book = std::make_shared<ZQBook>();
    book->bId = entity->idAsInt64();
    book->setName(entity->et_name);
    book->setCover(entity->et_cover);
  }
  push(new ZQBBookDetailVC(book));
}

}  // namespace zq
