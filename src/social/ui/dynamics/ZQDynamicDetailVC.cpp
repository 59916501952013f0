/*
 * Shows one dynamic as a table header with its comments in the sections below. The dynamic is
 * either present already or fetched when the screen appears, and setUpheadWithDynamic builds the
 * header from it. ZQCommentHelper supplies the comment rows, and the table callbacks mostly
 * forward to it. Taps in the header cell lead to the writer's page, to the entity the dynamic is
 * about, or to deletion after a confirmation. Callbacks that can outlive the screen hold it
 * through a QPointer and check it before use. A free function beside the class keeps the comment
 * counts of other owners' lists current.
 */
#include "social/ui/dynamics/ZQDynamicDetailVC.h"

#include <QSet>
#include <QVariantMap>
#include <limits>


#include "API/ZQDeleteDynamicApi.h"
#include "API/ZQDynamicDetailApi.h"
#include "API/ZQProgramDetailApi.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "detail/ZQDataManagerDetail.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDynamic.h"
#include "models/ZQEntityType.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQCommentNotifications.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

// Listens for successful replies under the owner's key. On each one it asks shown for the current
// list, so the caller need not register again when its list changes.
void dynamicFollowComments(QObject* owner, std::function<QList<std::shared_ptr<ZQDynamic>>()> shown,
                           std::function<void()> changed) {
  if (!owner || !shown) return;
  NotificationCenter::defaultCenter().addObserver(
      owner, QString::fromLatin1(kReplySuccessNotification), nullptr,
      [shown = std::move(shown), changed = std::move(changed)](const Notification& n) {
        const QVariantMap info = n.userInfo.value_or(QVariantMap());
        if (info.value(QStringLiteral("entityType")).toLongLong() != EntityTypeDynamic) return;
        const qint64 id = info.value(QStringLiteral("entityId")).toLongLong();
        QSet<ZQDynamic*> counted;
        for (const auto& d : shown()) {
          // A list may hold the same object twice, and the set keeps it from being raised twice
          // for one reply. Separate objects with the same id are each raised.
          if (!d || d->dy_id != id || counted.contains(d.get())) continue;
          counted.insert(d.get());
          // Stops at the largest value, as signed overflow is undefined.
          if (d->dy_commentCount < std::numeric_limits<qint64>::max()) ++d->dy_commentCount;
        }
        // Runs once per reply however many objects were raised, and not at all when none matched.
        if (!counted.isEmpty() && changed) changed();
      });
}

namespace {
}

ZQDynamicDetailVC::ZQDynamicDetailVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

ZQDynamicDetailVC::ZQDynamicDetailVC(qint64 dynamicID, QObject* parent)
    : ZQBaseEntityListVC(parent), m_dynamicID(dynamicID) {}

// The id of the loaded dynamic wins; until one is there, the id given to the constructor stands
// in.
qint64 ZQDynamicDetailVC::shownId() const { return m_curDynamic ? m_curDynamic->dy_id : m_dynamicID; }

double ZQDynamicDetailVC::headHeightForText(const QString& raw) {
  QString t = raw.trimmed();
  // Line breaks are dropped before measuring, so the text counts as one wrapped paragraph.
  t.remove(QLatin1Char('\n'));
  if (t.isEmpty()) return 150;
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kBodyFontSize);
  const double h = ui::TextMetrics::shared()
                       .boundingRect(ui::AttributedString(t, attributes), QSizeF(Device::profile().width - 24, 1000),
                                     ui::LineBreakMode::WordWrap)
                       .height();
  // A text 18 high gives 150 + 40 = 190 and one 60 high gives 150 + 80 = 230; blank text has
  // already returned 150.
  return 150 + (h < 40 ? 40 : h + 20);
}

void ZQDynamicDetailVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  addDetailBarAndTable(style::kPageBackground);
  ui::TableView* table = tableView();
  // Does nothing until a dynamic is known. The helper does not exist yet either, so the comment
  // total reaches it through a later call, from viewWillAppear or after the fetch.
  setUpheadWithDynamic();
  m_commentHelper = new ZQCommentHelper(this, table, EntityTypeDynamic, shownId(), this);
  bringNavigationBarToFront(this);
}

void ZQDynamicDetailVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{shownId()};
  ZQShell::shared().hiddenTabBar();
  // Rebuilding the header on each appearance picks up changes made to the shared dynamic
  // meanwhile, such as a higher comment count. A failed fetch leaves m_curDynamic unset, so the
  // next appearance asks again.
  if (m_curDynamic) {
    setUpheadWithDynamic();
    return;
  }
  requestDetail();
}

void ZQDynamicDetailVC::requestDetail() {
  // The option follows the request: 0 while it runs, 1 once the header is in place, 2 on failure,
  // and 4 for a reply whose dynamic has no entity name.
  showEntityViewWithOption(0);
  auto api = std::make_shared<ZQDynamicDetailApi>(QVariantMap{{QStringLiteral("contentId"), m_dynamicID}});
  QPointer<ZQDynamicDetailVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        self->m_curDynamic = ZQDynamic::dynamicWithDictinoary(reply.toObject().value(QLatin1String("data")));
        if (self->m_curDynamic->dy_entityName.isEmpty()) {
          self->showEntityViewWithOption(4);
          return;
        }
        self->setUpheadWithDynamic();
        self->showEntityViewWithOption(1);
      },
      [self](ZQRequest&) {
        if (self) self->showEntityViewWithOption(2);
      });
}

// Builds a new cell on each call and replaces the whole table header, so it can be repeated
// whenever the dynamic changes.
void ZQDynamicDetailVC::setUpheadWithDynamic() {
  if (!m_curDynamic) return;
  const double w = Device::profile().width;
  const double h = headHeightForText(m_curDynamic->dy_des);
  auto* cell = new ZQMsgCommentCell(ui::TableViewCell::Style::Default, QString());
  cell->setFrame(QRectF(0, 0, w, h));
  // The cell sits in a plain container instead of a table row, so cell, content view and container
  // all get the same size by hand.
  cell->contentView()->setFrame(QRectF(0, 0, w, h));
  cell->setDelegate(this, this);
  cell->setCellType(ZQMsgCommentCell::DynamicDetailHead);
  cell->setBackgroundColor(style::kWhite);
  cell->contentView()->setBackgroundColor(style::kWhite);
  cell->setCellDataWithDynamic(m_curDynamic);
  // Only the writer of the dynamic, compared by user id, sees the delete button and the line
  // beside it.
  const bool author = ZQUserManager::shareUserManager().activeUserId() == m_curDynamic->dy_userId;
  cell->deleteButton()->setHidden(!author);
  cell->middlieLine()->setHidden(!author);
  QPointer<ZQDynamicDetailVC> self(this);
  cell->setHeadTouchBlock([self](const std::shared_ptr<ZQDynamic>& d) {
    if (!d) return;
    auto author = std::make_shared<ZQAnnouncer>();
    author->aId = d->dy_userId;
    author->nickName = d->dy_nickName;
    author->cover = d->dy_userCover;
    // The push is deferred, so screen and navigation controller are checked when it runs, and the
    // new page is created only after that check.
    dispatchMain([self, author] {
      if (!self || !self->navigationController()) return;
      auto* centre = new ZQPersonalCenterVC(1);
      centre->setCurAnnouncer(author);
      self->navigationController()->pushViewController(centre, true);
    });
  });
  auto* container = new ui::View(QRectF(0, 0, w, h));
  container->addSubview(cell);
  m_headCell = cell;
  tableView()->setTableHeaderView(container);
  // Null during viewDidLoad, where the header is built before the helper.
  if (m_commentHelper) m_commentHelper->setTotalCommentCount(m_curDynamic->dy_commentCount);
}

void ZQDynamicDetailVC::didClickEntityCoverInCell(ZQMsgCommentCell*) {
  if (!m_curDynamic) return;
  const qint64 id = m_curDynamic->dy_entityId;
  QPointer<ZQDynamicDetailVC> self(this);
  // Takes over the new screen. It is copied into network callbacks that may run after this screen
  // has gone, and then deletes what it cannot push.
  auto push = [self](ui::ViewController* next) {
    if (self && self->navigationController()) self->navigationController()->pushViewController(next, true);
    else delete next;
  };
  if (m_curDynamic->dy_entityType == EntityTypeBook) {
    // A stored detail opens at once; without one, the request needs a book that carries just the
    // id.
    if (auto stored = ZQDataManager::shareDataManger().getOneBookDetailInfoWithBookId(id)) {
      push(new ZQBBookDetailVC(stored));
      return;
    }
    auto book = std::make_shared<ZQBook>();
    book->bId = id;
    getBookDetailDataWithBook(
        book, [push](std::shared_ptr<ZQBookDetail> detail, ZQList<ZQAnnouncer>) { if (detail) push(new ZQBBookDetailVC(detail)); },
        [](ZQErrorPtr error) {
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
        });
  } else if (m_curDynamic->dy_entityType == EntityTypeAlbum || m_curDynamic->dy_entityType == EntityTypeProgramme) {
    // Albums and programmes share this path: the local database first, then the network.
    if (auto stored = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(id)) {
      push(new ZQLProgrammeDetailVC(stored));
      return;
    }
    auto api = ZQProgramDetailApi::initWithProgramId(id);
    api->startWithProcessedCompletionBlockWithSuccess(
        [push](ZQRequest& request) {
          const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
          // The key is matched letter for letter as written here. If no programme comes out of the
          // reply, nothing opens.
          if (auto programme = ZQProgramme::getProgrammeDetailWithDataSource(reply.toObject().value(QLatin1String("ablumn"))))
            push(new ZQLProgrammeDetailVC(programme));
        },
        [](ZQRequest& request) {
          // The request may carry no error object; the default network error keeps the next line
          // from dereferencing null.
          const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
        });
  } else if (m_curDynamic->dy_entityType == EntityTypeGroupPost) {
    // This screen is built from the id alone, so no lookup comes first. Entity types outside these
    // branches do nothing.
    push(new ZQLGDynamicDetailVC(id));  // a listener's group post
  }
}

void ZQDynamicDetailVC::didClickDeleteButtonWithCell(ZQMsgCommentCell*) {
  QPointer<ZQDynamicDetailVC> self(this);
  auto* alert = new ZQAlertView(QString(), QStringLiteral("是否确认删除这条动态信息？"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
                                  // Index 1 is the second title, the confirming one. The alert may
                                  // outlast the screen, hence the check.
                                  if (index == 1 && self) self->deleteDynamic();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQDynamicDetailVC::deleteDynamic() {
  if (!m_curDynamic) return;
  auto api = std::make_shared<ZQDeleteDynamicApi>(QVariantMap{{QStringLiteral("id"), m_curDynamic->dy_id}});
  QPointer<ZQDynamicDetailVC> self(this);
  // Keeps the dynamic alive for the notification even if the screen has been destroyed when the
  // answer comes.
  const auto deleted = m_curDynamic;
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, deleted](ZQRequest&) {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("动态已删除"), QString());
        dispatchMain([self, deleted] {
          // Posted whether or not this screen still exists, so that listeners learn of the
          // deletion; going back comes afterwards and needs the screen.
          NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotificationDeleteDynamic), nullptr,
                                                   QVariantMap{{QStringLiteral("delDynamic"), QVariant::fromValue(deleted)}});
          if (self && self->navigationController()) self->navigationController()->popViewController(true);
        });
      },
      [](ZQRequest& request) {
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
      });
}

int ZQDynamicDetailVC::numberOfRowsInSection(ui::TableView*, int section) {
  // The table is created before the helper in viewDidLoad, so a query in between must find an
  // empty list.
  if (!m_commentHelper) return 0;
  if (section == 0) return m_commentHelper->numbersOfRowsInFirstSection(section);
  if (section == 1) return m_commentHelper->numbersOfRowsInCommentSection(section);
  return 0;
}

double ZQDynamicDetailVC::heightForHeaderInSection(ui::TableView*, int section) {
  if (!m_commentHelper) return 0;
  if (section == 0) return m_commentHelper->heightForFirstHeaderInSection(section);
  if (section == 1) return m_commentHelper->heightForHeaderInSection(section);
  return 0;
}

ui::View* ZQDynamicDetailVC::viewForHeaderInSection(ui::TableView*, int section) {
  if (!m_commentHelper) return nullptr;
  if (section == 0) return m_commentHelper->viewForFirstHeaderInSection(section);
  if (section == 1) return m_commentHelper->viewForHeaderInSection(section);
  return new ui::View;
}

double ZQDynamicDetailVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // The path goes on unchecked, so the helper has to tell the two sections apart itself.
  return m_commentHelper ? m_commentHelper->cellHeightForIndexPath(path) : 0;
}

ui::TableViewCell* ZQDynamicDetailVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (m_commentHelper) {
    // When the helper has no cell for a path, the base class supplies one.
    if (ui::TableViewCell* cell = m_commentHelper->cellForIndexPath(path)) return cell;
  }
  return ZQBaseEntityListVC::cellForRowAtIndexPath(table, path);
}

void ZQDynamicDetailVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // Selection counts in the comment section alone; taps on rows of section 0 are ignored here.
  if (path.section == 1 && m_commentHelper) m_commentHelper->didSelectCellForIndexPath(path);
}

}  // namespace zq
