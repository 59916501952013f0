/*
 * Fills a table with one person's dynamics, page by page, and opens what a row or its inner item
 * refers to. Loads go through loadDynamicDataWithReferId(), which appends to the base class's data
 * source and hands the result to finishPage() or failPage() for the page state. The table has a
 * gap row on top, so row r shows the dynamic at r - 1. Row heights are cached by data index, and
 * the cache has to be emptied whenever those indices shift.
 */
#include "social/ui/personal/ZQPersonCenterDynamicVC.h"

#include <QPointer>

#include "API/ZQGetDynamicListApi.h"
#include "account/ZQUserManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/dynamics/ZQDynamicDetailVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kDynamicTabGone = QStringLiteral("该资源不存在或已被删除");
const QString kDynamicTabDetail = QStringLiteral("通过动态可以查看使用墨鲸听书的历程");
}  // namespace

ZQPersonCenterDynamicVC::ZQPersonCenterDynamicVC(QObject* parent) : ZQPersonalCenterChildVC(parent) {}

// The delete observer below captures a plain this, so it must be removed before the object goes.
ZQPersonCenterDynamicVC::~ZQPersonCenterDynamicVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQPersonCenterDynamicVC::viewDidLoad() {
  ZQPersonalCenterChildVC::viewDidLoad();
  QPointer<ZQPersonCenterDynamicVC> self(this);
  // The reload block starts again from the first page and calls the loader directly, so the
  // needUpdateDataSource() check does not hold it back.
  addStateViews(QStringLiteral("登录后查看我的动态"), kDynamicTabDetail, QStringLiteral("暂时没有动态"), kDynamicTabDetail, [self] {
    if (self) self->loadDynamicDataWithReferId(0, kPageSize);
  });
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kNotificationDeleteDynamic), nullptr,
                                                  [this](const Notification& n) { handleDynamicDelete(n); });
  // The list is handed over as a function, so each call reads the dynamics held at that moment and
  // not a copy from load time. Both blocks do nothing harmful once the page is gone: one gives an
  // empty list, the other returns.
  dynamicFollowComments(
      this, [self] { return self ? self->dynamics() : QList<std::shared_ptr<ZQDynamic>>(); },
      [self] {
        if (self) self->myTableView()->reloadData();
      });
}

void ZQPersonCenterDynamicVC::viewWillAppear(bool animated) {
  ZQPersonalCenterChildVC::viewWillAppear(animated);
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

QList<std::shared_ptr<ZQDynamic>> ZQPersonCenterDynamicVC::dynamics() const {
  QList<std::shared_ptr<ZQDynamic>> list;
  for (const QVariant& v : const_cast<ZQPersonCenterDynamicVC*>(this)->dataSourceArray())
    list.append(v.value<std::shared_ptr<ZQDynamic>>());
  return list;
}

// Gives null for an index out of range, which callers use for an empty list (index -1) and for the
// gap row.
std::shared_ptr<ZQDynamic> ZQPersonCenterDynamicVC::dynamicAt(int index) const {
  const QVariantList& list = const_cast<ZQPersonCenterDynamicVC*>(this)->dataSourceArray();
  return index >= 0 && index < list.size() ? list.at(index).value<std::shared_ptr<ZQDynamic>>() : nullptr;
}

void ZQPersonCenterDynamicVC::requestDataSource() {
  if (!needUpdateDataSource()) return;
  // The last dynamic's id is where the next page continues. With an empty list the index is -1,
  // the result null and the id 0, which asks for the first page.
  const auto last = dynamicAt(int(dataSourceArray().size()) - 1);
  loadDynamicDataWithReferId(last ? last->dy_id : 0, kPageSize);
}

void ZQPersonCenterDynamicVC::loadDynamicDataWithReferId(qint64 referId, qint64 pageSize) {
  const qint64 userId = personId();
  // Also reached when no centre or announcer is set, as personId() then gives the anonymous id. No
  // request is sent.
  if (userId == kAnonymousUserId) {
    showContentWithType(ContentNoLogin);
    return;
  }
  // The loading view appears only when there is nothing to show; with rows present they stay
  // visible during the load.
  if (dataSourceArray().isEmpty()) showContentWithType(ContentLoading);
  QPointer<ZQPersonCenterDynamicVC> self(this);
  auto api = ZQGetDynamicListApi::initDynamicListApiWithType(3, userId, pageSize, referId, QStringLiteral("T"));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, referId, pageSize](ZQRequest& request) {
        if (!self) return;
        const auto page = static_cast<ZQGetDynamicListApi&>(request).dynamicList.value_or(ZQList<ZQDynamic>());
        if (!page.isEmpty()) {
          // A first page replaces the list, and the cached heights go with it because the indices
          // now mean other dynamics. A later page only appends, so heights already stored remain
          // right.
          if (referId == 0) {
            self->dataSourceArray().clear();
            self->m_cellHeightDic.clear();
          }
          for (const auto& d : page) self->dataSourceArray().append(QVariant::fromValue(d));
          self->myTableView()->reloadData();
        }
        // Must come after the append, as finishPage() looks at the data source to choose between
        // the list and the empty view. It gets the page's own count, not the total: 7 of 10 means
        // the end is reached.
        self->finishPage(page.size(), pageSize);
      },
      [self](ZQRequest& request) {
        if (self) self->failPage(request);
      });
}

// Three dynamics give four rows, the first being the gap; an empty list gives no gap either.
int ZQPersonCenterDynamicVC::numberOfRowsInSection(ui::TableView*, int) {
  const int n = int(dataSourceArray().size());
  return n == 0 ? 0 : n + 1;
}

// Row 0 is the 10 high gap. Row 3 uses key 2: 190 if that dynamic has a description, otherwise
// 150, stored for later calls.
double ZQPersonCenterDynamicVC::calculateCellHeightWithIndexRow(int row) {
  if (row <= 0) return 10;
  const int key = row - 1;
  if (const auto it = m_cellHeightDic.constFind(key); it != m_cellHeightDic.constEnd()) return *it;
  const auto d = dynamicAt(key);
  const double h = d && !d->dy_des.isEmpty() ? 190 : 150;
  m_cellHeightDic.insert(key, h);
  return h;
}

ui::TableViewCell* ZQPersonCenterDynamicVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row == 0) return gapCell(table);
  const QString id = QStringLiteral("commentCell");
  // The cast holds because this page registers only ZQMsgCommentCell objects under this id; the
  // gap row uses another one.
  auto* cell = static_cast<ZQMsgCommentCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQMsgCommentCell(ui::TableViewCell::Style::Default, id);
    cell->setDelegate(this, this);
    cell->setCellType(ZQMsgCommentCell::DynamicPersonalCentre);
  }
  // Set on reused cells too, which otherwise would keep the dynamic of their former row. Delegate
  // and type stay the same, so they are set once at creation.
  cell->setCellDataWithDynamic(dynamicAt(path.row - 1));
  return cell;
}

void ZQPersonCenterDynamicVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row < 1) return;
  const auto d = dynamicAt(path.row - 1);
  if (!d) return;
  // An empty entity name is taken as the sign that the item no longer exists, so a tip replaces
  // the detail page.
  if (d->dy_entityName.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(kDynamicTabGone, QString());
    return;
  }
  auto* detail = new ZQDynamicDetailVC;
  detail->setCurDynamic(d);
  detail->setTitle(QStringLiteral("动态详情"));
  if (ui::NavigationController* nav = navigationController()) nav->pushViewController(detail, true);
  else delete detail;
}

// The detail pages are opened with a partial record made from the dynamic's own fields: id, cover,
// name and announcer. Albums and programmes share one page. An entity type outside these branches
// opens nothing.
void ZQPersonCenterDynamicVC::didClickEntityCoverInCell(ZQMsgCommentCell* cell) {
  const auto d = cell ? cell->dynamic() : nullptr;
  ui::NavigationController* nav = navigationController();
  if (!d || !nav) return;
  if (d->dy_entityType == EntityTypeBook) {
    auto book = std::make_shared<ZQBook>();
    book->bId = d->dy_entityId;
    book->setCover(d->dy_entityCover);
    book->setName(d->dy_entityName);
    book->setAnnouncer(d->dy_entityAnnouncer);
    nav->pushViewController(new ZQBBookDetailVC(book), true);
  } else if (d->dy_entityType == EntityTypeAlbum || d->dy_entityType == EntityTypeProgramme) {
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = d->dy_entityId;
    programme->setCover(d->dy_entityCover);
    programme->setName(d->dy_entityName);
    programme->setAnnouncer(d->dy_entityAnnouncer);
    nav->pushViewController(new ZQLProgrammeDetailVC(programme), true);
  } else if (d->dy_entityType == EntityTypeGroupPost) {
    nav->pushViewController(new ZQLGDynamicDetailVC(d->dy_entityId), true);  // a listener's group post
  }
}

// Adds the check for a vanished item, then follows the cover's route. A null cell or dynamic
// passes this test and is stopped by the checks there.
void ZQPersonCenterDynamicVC::didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) {
  if (cell && cell->dynamic() && cell->dynamic()->dy_entityName.isEmpty()) {
    ZQTranslucenceView::showTipsWithTitle(kDynamicTabGone, QString());
    return;
  }
  didClickEntityCoverInCell(cell);
}

void ZQPersonCenterDynamicVC::handleDynamicDelete(const Notification& notification) {
  if (!notification.userInfo || !notification.userInfo->contains(QStringLiteral("delDynamic"))) return;
  const auto deleted = notification.userInfo->value(QStringLiteral("delDynamic")).value<std::shared_ptr<ZQDynamic>>();
  if (!deleted) return;
  QVariantList& list = dataSourceArray();
  for (qsizetype i = list.size() - 1; i >= 0; --i) {
    const auto d = list.at(i).value<std::shared_ptr<ZQDynamic>>();
    // Compared by id, because the notification may carry a different object for the same dynamic.
    // At most one entry is removed.
    if (d && d->dy_id == deleted->dy_id) {
      list.removeAt(i);
      break;
    }
  }
  if (!list.isEmpty()) {
    // Removing index 2 moves the dynamic at 3 to key 2, where the height of the removed one is
    // cached.
    m_cellHeightDic.clear();
    myTableView()->reloadData();
  } else {
    showContentWithType(ContentNoData);
  }
}

}  // namespace zq
