#include "social/ui/personal/ZQPersonCenterDynamicVC.h"

#include <QPointer>

#include "API/ZQGetDynamicListApi.h"
#include "account/ZQUserManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQDynamic.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/ui/ZQPersonalCenterVC.h"
#include "social/ui/personal/ZQDynamicDetailVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kDynamicTabGone = QStringLiteral("该资源不存在或已被删除");
const QString kDynamicTabDetail = QStringLiteral("通过动态可以查看使用墨鲸听书的历程");

ZQErrorView* dynamicTabStateView(ui::View* parent, const QString& message, const QString& detail) {
  ZQErrorView* v = ZQErrorView::errorViewWithErrorMessage(message, detail);
  v->setCenter(QPointF(v->center().x(), 100));
  v->setHidden(true);
  parent->addSubview(v);
  return v;
}
}  // namespace

ZQPersonCenterDynamicVC::ZQPersonCenterDynamicVC(QObject* parent) : ZQPersonalCenterChildVC(parent) {}

ZQPersonCenterDynamicVC::~ZQPersonCenterDynamicVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQPersonCenterDynamicVC::viewDidLoad() {
  ZQPersonalCenterChildVC::viewDidLoad();
  m_loadingWaitingView = new ZQLoadingWaitingView(QRectF(0, 0, view()->bounds().width(), 300));
  m_loadingWaitingView->setBackgroundColor(myTableView()->backgroundColor());
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  QPointer<ZQPersonCenterDynamicVC> self(this);
  m_errorView = dynamicTabStateView(view(), QString(), QString());
  m_errorView->setReloadBtnTitle(QString(), [self] {
    if (self) self->loadDynamicDataWithReferId(0, kPageSize);
  });
  m_errorView->reloadButton()->setHidden(false);
  m_noLoginView = dynamicTabStateView(view(), QStringLiteral("登录后查看我的动态"), kDynamicTabDetail);
  m_noDataView = dynamicTabStateView(view(), QStringLiteral("暂时没有动态"), kDynamicTabDetail);
  NotificationCenter::defaultCenter().addObserver(this, QStringLiteral("notificationDeleteDynamic"), nullptr,
                                                  [this](const Notification& n) { handleDynamicDelete(n); });
}

void ZQPersonCenterDynamicVC::viewWillAppear(bool animated) {
  ZQPersonalCenterChildVC::viewWillAppear(animated);
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
}

void ZQPersonCenterDynamicVC::setMyTableViewRefreshTailView() {
  QPointer<ZQPersonCenterDynamicVC> self(this);
  zq_addGifFooterWithRefreshingBlock(myTableView(), [self] {
    if (!self || self->loadingMoreDataType() != 2) return;
    self->setNeedUpdateDataSource(true);
    self->requestDataSource();
  });
}

QList<std::shared_ptr<ZQDynamic>> ZQPersonCenterDynamicVC::dynamics() const {
  QList<std::shared_ptr<ZQDynamic>> list;
  for (const QVariant& v : const_cast<ZQPersonCenterDynamicVC*>(this)->dataSourceArray())
    list.append(v.value<std::shared_ptr<ZQDynamic>>());
  return list;
}

std::shared_ptr<ZQDynamic> ZQPersonCenterDynamicVC::dynamicAt(int index) const {
  const QVariantList& list = const_cast<ZQPersonCenterDynamicVC*>(this)->dataSourceArray();
  return index >= 0 && index < list.size() ? list.at(index).value<std::shared_ptr<ZQDynamic>>() : nullptr;
}

void ZQPersonCenterDynamicVC::requestDataSource() {
  if (!needUpdateDataSource()) return;
  const auto last = dynamicAt(int(dataSourceArray().size()) - 1);
  loadDynamicDataWithReferId(last ? last->dy_id : 0, kPageSize);
}

void ZQPersonCenterDynamicVC::showContentWithType(int type) {
  if (!isViewLoaded()) view();
  m_content = type;
  myTableView()->setHidden(type != ContentList);
  m_loadingWaitingView->setHidden(type != ContentLoading);
  m_errorView->setHidden(type != ContentError);
  m_noLoginView->setHidden(type != ContentNoLogin);
  m_noDataView->setHidden(type != ContentNoData);
}

void ZQPersonCenterDynamicVC::loadDynamicDataWithReferId(qint64 referId, qint64 pageSize) {
  ZQPersonalCenterVC* centre = superVC();
  const qint64 userId = centre && centre->curAnnouncer() ? centre->curAnnouncer()->aId : kAnonymousUserId;
  if (userId == kAnonymousUserId) {
    showContentWithType(ContentNoLogin);
    return;
  }
  if (dataSourceArray().isEmpty()) showContentWithType(ContentLoading);
  QPointer<ZQPersonCenterDynamicVC> self(this);
  auto api = ZQGetDynamicListApi::initDynamicListApiWithType(3, userId, pageSize, referId, QStringLiteral("T"));
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, referId](ZQRequest& request) {
        if (!self) return;
        const auto page = static_cast<ZQGetDynamicListApi&>(request).dynamicList.value_or(ZQList<ZQDynamic>());
        if (!page.isEmpty()) {
          if (referId == 0) {
            self->dataSourceArray().clear();
            self->m_cellHeightDic.clear();
          }
          for (const auto& d : page) self->dataSourceArray().append(QVariant::fromValue(d));
          self->myTableView()->reloadData();
        } else {
          self->setLoadingMoreDataType(1);
        }
        self->setNeedUpdateDataSource(false);
        self->showContentWithType(self->dataSourceArray().isEmpty() ? ContentNoData : ContentList);
        if (ZQRefreshFooter* f = footer(self->myTableView())) {
          f->endRefreshing();
          if (page.size() > 9) {
            f->resetNoMoreData();
            self->setLoadingMoreDataType(2);
          } else {
            f->endRefreshingWithNoMoreData();
            self->setLoadingMoreDataType(1);
          }
        }
      },
      [self](ZQRequest& request) {
        if (!self) return;
        ZQRefreshFooter* f = footer(self->myTableView());
        if (f) f->endRefreshing();
        if (!self->dataSourceArray().isEmpty()) {
          if (f) f->resetNoMoreData();
          const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
        } else {
          self->showContentWithType(ContentError);
        }
      });
}

int ZQPersonCenterDynamicVC::numberOfRowsInSection(ui::TableView*, int) {
  const int n = int(dataSourceArray().size());
  return n == 0 ? 0 : n + 1;
}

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
  if (path.row == 0) {
    const QString id = QStringLiteral("gap");
    ui::TableViewCell* cell = table->dequeueReusableCell(id);
    if (!cell) {
      cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    }
    cell->setBackgroundColor(view()->backgroundColor());
    cell->contentView()->setBackgroundColor(view()->backgroundColor());
    return cell;
  }
  const QString id = QStringLiteral("commentCell");
  auto* cell = static_cast<ZQMsgCommentCell*>(table->dequeueReusableCell(id));
  if (!cell) {
    cell = new ZQMsgCommentCell(ui::TableViewCell::Style::Default, id);
    cell->setDelegate(this, this);
    cell->setCellType(ZQMsgCommentCell::DynamicPersonalCentre);
  }
  cell->setCellDataWithDynamic(dynamicAt(path.row - 1));
  return cell;
}

void ZQPersonCenterDynamicVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.row < 1) return;
  const auto d = dynamicAt(path.row - 1);
  if (!d) return;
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

void ZQPersonCenterDynamicVC::didClickEntityCoverInCell(ZQMsgCommentCell* cell) {
  const auto d = cell ? cell->dynamic() : nullptr;
  ui::NavigationController* nav = navigationController();
  if (!d || !nav) return;
  if (d->dy_entityType == 4) {
    auto book = std::make_shared<ZQBook>();
    book->bId = d->dy_entityId;
    book->setCover(d->dy_entityCover);
    book->setName(d->dy_entityName);
    book->setAnnouncer(d->dy_entityAnnouncer);
    nav->pushViewController(new ZQBBookDetailVC(book), true);
  } else if (d->dy_entityType == 1 || d->dy_entityType == 2) {
    auto programme = std::make_shared<ZQProgramme>();
    programme->pId = d->dy_entityId;
    programme->setCover(d->dy_entityCover);
    programme->setName(d->dy_entityName);
    programme->setAnnouncer(d->dy_entityAnnouncer);
    nav->pushViewController(new ZQLProgrammeDetailVC(programme), true);
  }
}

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
    if (d && d->dy_id == deleted->dy_id) {
      list.removeAt(i);
      break;
    }
  }
  if (!list.isEmpty()) {
    m_cellHeightDic.clear();
    myTableView()->reloadData();
  } else {
    showContentWithType(ContentNoData);
  }
}

}  // namespace zq
