/*
 * Runs one comment section of a host's table: it loads pages, arranges hot and newest comments as
 * rows, builds their cells and keeps the comment total in step. A load goes from
 * loadCommentsSuccess through requestCommentType to pageArrived, which merges the page and reloads
 * the table, then leaves the footer and the total to footerWorkAfterPage. Rows are not stored:
 * ZQCommentRowPlan derives them from the list sizes at each call, so a changed list needs a
 * reload. Sections made by the first constructor also follow reply, delete and reward
 * notifications.
 */
#include "social/ui/comments/ZQCommentHelper.h"

#include <QSet>
#include <QVariantMap>
#include <algorithm>

#include "API/ZQCommentListApi.h"
#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/Saturated.h"
#include "data/ZQDataManager.h"
#include "models/ReplyReading.h"
#include "models/ZQComment.h"
#include "models/ZQUser.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "reader/framework/ui/base/ZQMiddleTextCell.h"
#include "social/ZQCommentNotifications.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentListCell.h"
#include "social/ui/comments/ZQNewestCommentHead.h"
#include "social/ui/comments/ZQSeparateTitleHeadCell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kCommentHelperWriteCellId = QStringLiteral("ZQBookWriteCommentCell");
const QString kCommentHelperWriteRowId = QStringLiteral("identityWriteCommentCell");
const QString kCommentHelperCommentCellId = QStringLiteral("ZQCommentListCell");
const QString kCommentHelperTitleCellId = QStringLiteral("ZQSeparateTitleHeadCellId");
const QString kCommentHelperMoreCellId = QStringLiteral("ZQMoreListCell");
const QString kCommentHelperHeadCellId = QStringLiteral("ZQNewestCommentHeadId");
// Both the cap on hot comments in the mixed list and the count from which the "more" row appears;
// with fewer there is no such row.
constexpr qsizetype kCommentHelperHotShown = 3;

// A missing or non-numeric value reads as 0.
qint64 commentHelperNumber(const QVariantMap& info, const char* key) {
  return info.value(QString::fromLatin1(key)).toLongLong();
}
}  // namespace

// ---- the row plan ----

int ZQCommentRowPlan::rowCount() const {
  // Three hot comments take four rows, the fourth being the "more" row. With 5 newest and the
  // heading that makes 4 + 5 + 1 = 10 rows; with 2 hot it is 2 + 5 + 1 = 8.
  const qsizetype hot = type == 0 && good >= kCommentHelperHotShown ? kCommentHelperHotShown + 1 : good;
  // The heading divides hot from newest, so it is left out when there is nothing hot above it.
  const bool head = hot != 0 && type == 0 && !replyChain;
  return int(hot + newest + (head ? 1 : 0));
}

// Must agree with rowCount and firstNewestRow. With 2 hot comments, row 2 is the heading and row 3
// is newest 0 (3 - 2 - 1). With 3 hot, row 3 is "more", row 4 the heading and row 5 is newest 0 (5
// - 3 - 2).
ZQCommentRowPlan::Row ZQCommentRowPlan::rowAt(int row) const {
  if (row < 0) return {};
  if (type == 1) return row < good ? Row{Kind::Hot, row} : Row{};
  if (type != 0) return {};
  qsizetype index = -1;
  Kind kind = Kind::Newest;
  if (good == 0) {
    index = row;
  } else if (row < good) {
    return {Kind::Hot, row};
  } else if (good >= kCommentHelperHotShown) {
    if (row == good) return {Kind::More, -1};
    if (row == good + 1) return {Kind::Head, -1};
    index = row - good - 2;
  } else {
    if (row == good) return {Kind::Head, -1};
    index = row - good - 1;
  }
  // Rows past the end are allowed and hold no comment; the cell code relies on this when it asks
  // about the row after the last.
  if (index < 0 || index >= newest) return {};
  return {kind, index};
}

// Tells the two special rows apart by the row above. With 3 hot comments, row 3 follows a comment
// and is the "more" row, while row 4 follows "more" and is the heading.
double ZQCommentRowPlan::heightWithoutComment(int row) const {
  return good >= kCommentHelperHotShown && hasComment(row - 1) ? kMoreRowHeight : kHeadRowHeight;
}

int ZQCommentRowPlan::firstNewestRow() const {
  // Three hot rows, "more" and the heading fill rows 0 to 4. The row returned need not exist when
  // there are no newest comments.
  if (good >= kCommentHelperHotShown) return 5;
  if (good > 0) return int(good + 1);
  return 0;
}

// ---- creation ----

ZQCommentHelper::ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType,
                                 qint64 entityId, bool requestImmediately, QObject* parent)
    : QObject(parent), m_controller(controller), m_table(tableView), m_entityType(entityType), m_entityId(entityId) {
  if (m_table) {
    m_table->registerCellClass<ZQBookWriteCommentCell>(kCommentHelperWriteCellId);
    m_table->registerCellClass<ZQCommentListCell>(kCommentHelperCommentCellId);
  }
  // The footer must be on the table before the lookup below can find it; its refreshing block is
  // what loads a page.
  addRefresh();
  if (requestImmediately && m_table)
    if (ZQRefreshFooter* more = footer(m_table)) more->beginRefreshing();
  observeNotifications();
}

ZQCommentHelper::ZQCommentHelper(ui::ViewController* controller, ui::TableView* tableView, qint64 entityType,
                                 qint64 entityId, ReplyId replyId, QObject* parent)
    : QObject(parent),
      m_controller(controller),
      m_table(tableView),
      m_entityType(entityType),
      m_entityId(entityId),
      m_forceNoDialogue(true),
      m_replyId(replyId.value) {
  if (m_table) m_table->registerCellClass<ZQCommentListCell>(kCommentHelperCommentCellId);
  // A reply chain registers no write bar cell and observes no notifications, and its owner starts
  // the first load.
  addRefresh();
}

ZQCommentHelper::~ZQCommentHelper() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQCommentHelper::addRefresh() {
  if (!m_table) return;
  // The block is kept by the table's footer, which may outlive this section, so it holds the
  // section weakly.
  QPointer<ZQCommentHelper> self(this);
  zq_addGifFooterWithRefreshingBlock(m_table, [self] {
    if (!self) return;
    // Without a network no request is made, so no completion would stop the footer; it is stopped
    // here by hand.
    if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
      dispatchMain([self] {
        ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
        if (self && self->m_table)
          if (ZQRefreshFooter* more = footer(self->m_table)) more->endRefreshing();
      });
      return;
    }
    self->loadCommentsSuccess(nullptr, nullptr);
  });
}

// The notifications can concern other entities, so each handler first asks isOwnEntity.
void ZQCommentHelper::observeNotifications() {
  auto& center = NotificationCenter::defaultCenter();
  QPointer<ZQCommentHelper> self(this);
  center.addObserver(this, QString::fromLatin1(kReplySuccessNotification), nullptr, [self](const Notification& n) {
    if (self) self->handleReplySuccess(n);
  });
  center.addObserver(this, QString::fromLatin1(kDeleteSuccessNotification), nullptr, [self](const Notification& n) {
    if (self) self->handleDeleteSuccess(n);
  });
  center.addObserver(this, QString::fromLatin1(kZQRewardViewModelDidRewardEntity), nullptr,
                     [self](const Notification& n) {
                       if (self) self->handleRewardEntity(n);
                     });
}

// ---- settings ----

void ZQCommentHelper::setClearStyle(bool clear) {
  // Cells take the style when they are built or reused, so rows on screen keep the old one until a
  // reload; an existing empty-state footer changes at once.
  m_clearStyle = clear;
  if (m_footerView) m_footerView->setHidden(clear);
}

void ZQCommentHelper::setComment(const std::shared_ptr<ZQComment>& comment) {
  m_comment = comment;
  if (!comment) return;
  // Appends rather than replaces, so a second call adds a second row.
  m_comments.append(comment);
  reloadTable();
  if (m_table)
    if (ZQRefreshFooter* more = footer(m_table)) {
      // Disabled so that a pull cannot ask for further comments below the one given.
      more->setRefreshEnabled(false);
      more->endRefreshingWithNoMoreData();
    }
}

ZQCommentRowPlan ZQCommentHelper::rowPlan() const {
  return ZQCommentRowPlan{m_type, m_goodComments.size(), m_comments.size(), m_replyId.has_value()};
}

// Null for the "more" row, the heading and rows out of range; height and cell code both take null
// to mean a special row.
std::shared_ptr<ZQComment> ZQCommentHelper::commentForIndexRow(int row) const {
  const ZQCommentRowPlan::Row r = rowPlan().rowAt(row);
  if (r.kind == ZQCommentRowPlan::Kind::Hot) return m_goodComments.value(r.index);
  if (r.kind == ZQCommentRowPlan::Kind::Newest) return m_comments.value(r.index);
  return nullptr;
}

// ---- loading ----

void ZQCommentHelper::requestCommentType(quint64 listKind, CommentsSuccess success, CommentsFailure failure) {
  QVariantMap params{{QStringLiteral("entityType"), m_entityType},
                     {QStringLiteral("entityId"), m_entityId},
                     {QStringLiteral("pageSize"), kCommentPageSize}};
  if (listKind == 0) {
    // The newest list pages by the id of its last comment: an empty list sends "H" with 0, a list
    // ending in comment 812 sends "T" with 812. Comments prepended at the top therefore do not
    // shift the next page.
    const bool first = m_comments.isEmpty();
    params.insert(QStringLiteral("opType"), first ? QStringLiteral("H") : QStringLiteral("T"));
    params.insert(QStringLiteral("referId"), first || !m_comments.last() ? qint64(0) : m_comments.last()->cId);
    if (m_replyId) params.insert(QStringLiteral("replyId"), *m_replyId);
  } else {
    params.insert(QStringLiteral("opType"), QStringLiteral("SC"));
    // The hot list pages by number; pageArrived moves it on.
    params.insert(QStringLiteral("pageNum"), m_pageNumber);
  }
  auto api = std::make_shared<ZQCommentListApi>(params);
  api->startWithProcessedCompletionBlockWithSuccess(
      [success = std::move(success)](ZQRequest& done) {
        // A reply without a "list" array is an empty page.
        const ZQList<ZQComment> page =
            ZQComment::getCommentListWithDatasource(done.responseJSONObject().value_or(QJsonValue()))
                .value_or(ZQList<ZQComment>());
        if (success) success(page);
      },
      [failure = std::move(failure)](ZQRequest& done) {
        // A failure that carries no error of its own is reported as the default network error.
        if (failure) failure(done.error() ? done.error() : ZQError::defaultNetworkError());
      });
}

void ZQCommentHelper::loadGoodCommentOnce() {
  if (m_goodCommentsLoaded) return;
  // Set before the request, because every page load of the mixed list comes through here and a
  // second one may start before the reply. It stays set after a failed or empty reply, too.
  m_goodCommentsLoaded = true;
  QPointer<ZQCommentHelper> self(this);
  requestCommentType(1, [self](const ZQList<ZQComment>& page) {
    if (!self || page.isEmpty()) return;
    // Replaces the list with at most three comments, which keeps the fixed rows of firstNewestRow
    // right: a page of 20 gives 3, a page of 2 gives 2.
    self->m_goodComments = page.mid(0, kCommentHelperHotShown);
    self->reloadTable();
  }, nullptr);
}

void ZQCommentHelper::loadCommentsSuccess(CommentsSuccess success, CommentsFailure fail) {
  if (m_type == 0 && !m_replyId) loadGoodCommentOnce();
  QPointer<ZQCommentHelper> self(this);
  requestCommentType(
      m_type,
      [self, success = std::move(success)](const ZQList<ZQComment>& page) {
        // The section takes the page before the host hears of it, so the host's block sees the
        // lists already updated. The host's block runs even if the section is gone.
        if (self) self->pageArrived(page);
        if (success) success(page);
      },
      [self, fail = std::move(fail)](const ZQErrorPtr& error) {
        if (self && self->m_table)
          if (ZQRefreshFooter* more = footer(self->m_table)) more->endRefreshing();
        if (fail) fail(error);
      });
}

void ZQCommentHelper::pageArrived(const ZQList<ZQComment>& page) {
  // Moves on only when a page arrives, so a retry after a failure asks for the same number.
  if (m_type == 1) ++m_pageNumber;
  if (!page.isEmpty()) {
    if (m_type == 1) {
      // Numbered pages can shift between requests and bring back a comment already held. With 5
      // and 6 held, a page of 6 and 7 adds only 7.
      QSet<qint64> known;
      for (const auto& c : std::as_const(m_goodComments))
        if (c) known.insert(c->cId);
      for (const auto& c : page)
        if (c && !known.contains(c->cId)) m_goodComments.append(c);
    } else {
      m_comments.append(page);
    }
    reloadTable();
  }
  // After the host's success block and the reload.
  QPointer<ZQCommentHelper> self(this);
  // The page is a reference that may be gone when the block runs, so only its size is carried
  // along.
  const qsizetype size = page.size();
  dispatchMain([self, size] {
    if (self) self->footerWorkAfterPage(size);
  });
}

void ZQCommentHelper::footerWorkAfterPage(qsizetype pageSize) {
  ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr;
  if (more) {
    more->endRefreshing();
    // A short page makes the footer loadable again.
    if (pageSize < kCommentPageSize) more->resetNoMoreData();
  }
  const qsizetype shown = m_type == 1 ? m_goodComments.size() : m_comments.size();
  if (shown != 0) {
    // Must follow the reset above, since an empty page is also a short one and the reset would
    // undo this mark. A short page with comments leaves the footer ready for another pull; only an
    // empty one ends the list.
    if (more && pageSize == 0) more->endRefreshingWithNoMoreData();
    // Replaces an empty-state footer left from before.
    setTableFooter(new ui::View);
  } else {
    showEmptyFooter();
  }
  // Comes last because it reads the footer state set above.
  correctTotalCommentCount();
}

void ZQCommentHelper::showEmptyFooter() {
  ZQCommentTableFooter* empty = footerView();
  empty->changeFooterDisplayWithType(0);
  setTableFooter(empty);
  if (ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr) {
    // A disabled footer also counts as the end of the list in correctTotalCommentCount, so an
    // empty newest list brings a stale total down to 0.
    more->setRefreshEnabled(false);
    more->setHidden(true);
  }
}

void ZQCommentHelper::refreshCommentsSuccess(CommentsSuccess success, CommentsFailure fail) {
  // An empty list makes the next request a first page again. The hot comments are kept and not
  // asked for again.
  m_comments.clear();
  // Reloaded at once, so the table does not ask for rows that have just been dropped.
  reloadTable();
  loadCommentsSuccess(std::move(success), std::move(fail));
}

void ZQCommentHelper::correctTotalCommentCount() {
  ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr;
  const bool atEnd = more && (more->state() == ZQRefreshFooter::State::NoMoreData || !more->isRefreshEnabled());
  // A stale total below the comments already shown is raised to them, wherever the list is.
  const bool below = m_comments.size() > totalCommentCount();
  // With 40 comments loaded, a total of 57 is left alone in mid-list and becomes 40 at the end.
  // With 12 loaded, a total of 10 becomes 12 anywhere. A reply chain holds only part of the
  // entity's comments, so it does not touch the total.
  if ((!atEnd && !below) || m_replyId || m_comments.size() == totalCommentCount()) return;
  setTotalCommentCount(m_comments.size());
  storeTotal();
  reloadTable();
}

void ZQCommentHelper::scrollToNewComment() {
  if (!m_table || m_section < 0 || m_section >= m_table->numberOfSections()) return;
  const int row = rowPlan().firstNewestRow();
  // With 2 hot comments and no newest, the target is row 3 while the section has only rows 0 to 2.
  if (row >= m_table->numberOfRowsInSection(m_section)) return;
  m_table->scrollToRowAtIndexPath({m_section, row}, ui::TableViewScrollPosition::Top, true);
}

ZQCommentTableFooter* ZQCommentHelper::footerView() {
  if (!m_footerView) {
    const double width = m_table ? m_table->bounds().width() : 0;
    m_footerView = new ZQCommentTableFooter(QRectF(0, 0, width, ZQCommentTableFooter::kEmptyHeight));
    m_footerView->setDelegate(this, this);
  }
  // Applied on each call, so a kept footer follows the current style.
  m_footerView->setHidden(m_clearStyle);
  return m_footerView;
}

void ZQCommentHelper::setTableFooter(ui::View* view) {
  if (!m_table) {
    // With no table to take the view over, it is deleted here, except the empty-state footer that
    // this section still holds.
    if (view && view != m_footerView) delete view;
    return;
  }
  // The table deletes the view it lets go; the empty-state footer is then made anew.
  if (m_table->tableFooterView() == m_footerView && view != m_footerView) m_footerView = nullptr;
  if (m_table->tableFooterView() != view) m_table->setTableFooterView(view);
}

void ZQCommentHelper::reloadTable() {
  if (m_table) m_table->reloadData();
}

void ZQCommentHelper::storeTotal() {
  ZQDataManager::shareDataManger().updateCachedCommentCountWithEntityId(m_entityId, m_entityType, totalCommentCount());
}

// ---- the host's table calls ----

int ZQCommentHelper::numbersOfRowsInCommentSection(int section) {
  // The section number is learnt from this call and used later for scrolling and for reloading
  // after a deletion, so the host has to pass its row-count call on.
  m_section = section;
  return rowPlan().rowCount();
}

double ZQCommentHelper::heightForFirstHeaderInSection(int) const { return ZQSeparateTitleHeadCell::referenceHeight(); }

ui::View* ZQCommentHelper::viewForFirstHeaderInSection(int) {
  auto* cell = m_table ? qobject_cast<ZQSeparateTitleHeadCell*>(m_table->dequeueReusableCell(kCommentHelperTitleCellId))
                       : nullptr;
  if (!cell) cell = new ZQSeparateTitleHeadCell(ui::TableViewCell::Style::Default, kCommentHelperTitleCellId);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->titleHeadLabel()->setText(QStringLiteral("评论"));
  return cell;
}

double ZQCommentHelper::heightForHeaderInSection(int) const { return ZQBookWriteCommentCell::referenceHeight(); }

ui::View* ZQCommentHelper::viewForHeaderInSection(int section) {
  return writeCommentCellWithIndexPath(m_table, {section, 0});
}

// A negative total still reads as the first comment: -5 becomes -4 and is raised to 1, while 41
// gives 42.
QString ZQCommentHelper::writeCommentText(qint64 total) {
  // The count comes from a reply: the next number stops at the end of the range.
  return QStringLiteral("我来发表第%1条评论").arg(std::max<qint64>(saturatedAdd(total, 1), 1));
}

ZQBookWriteCommentCell* ZQCommentHelper::writeCommentCellWithIndexPath(ui::TableView* tableView,
                                                                      const ui::IndexPath&) {
  auto* cell = tableView ? qobject_cast<ZQBookWriteCommentCell*>(tableView->dequeueReusableCell(kCommentHelperWriteRowId))
                         : nullptr;
  // The tap is attached only when the cell is made; adding it on each reuse would pile up
  // recognizers, and one tap would then open the write screen several times.
  if (!cell) {
    cell = new ZQBookWriteCommentCell(ui::TableViewCell::Style::Default, kCommentHelperWriteRowId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    auto* tap = new ui::TapGestureRecognizer;
    QPointer<ZQCommentHelper> self(this);
    tap->addTarget([self](ui::GestureRecognizer*) {
      if (self) self->didselectWriteComment();
    });
    cell->contentView()->addGestureRecognizer(tap);
  }
  // Set outside the branch, since a reused cell still carries its earlier style and count.
  cell->setClearStyle(m_clearStyle);
  cell->commentCountLabel()->setText(writeBarText());
  return cell;
}

double ZQCommentHelper::cellHeightForIndexPath(const ui::IndexPath& indexPath) const {
  // Uses the same row lookup as the cell code, so height and cell agree on what the row is.
  if (const auto c = commentForIndexRow(indexPath.row)) return ZQCommentListCell::heightWithCommentData(c);
  return rowPlan().heightWithoutComment(indexPath.row);
}

ui::TableViewCell* ZQCommentHelper::cellForIndexPath(const ui::IndexPath& indexPath) {
  return normalCommentCellWithIndexPath(m_table, indexPath);
}

ui::TableViewCell* ZQCommentHelper::normalCommentCellWithIndexPath(ui::TableView* tableView,
                                                                   const ui::IndexPath& indexPath) {
  if (!tableView) return nullptr;
  const ZQCommentRowPlan plan = rowPlan();
  const int row = indexPath.row;
  if (const auto comment = commentForIndexRow(row)) {
    auto* cell = tableView->dequeueReusableCell<ZQCommentListCell>(kCommentHelperCommentCellId, indexPath);
    if (!cell) return nullptr;
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->setJumpVC(m_controller);
    cell->setClearStyle(m_clearStyle);
    cell->setupCommentData(comment);
    // The cell may outlive the section, so its blocks hold it weakly.
    QPointer<ZQCommentHelper> self(this);
    cell->setHeadTouchBlock([self](const std::shared_ptr<ZQComment>& c) {
      if (self) self->openAuthorOfComment(c);
    });
    cell->setAtAnnouncerTouchBlock([self](const std::shared_ptr<ZQComment>& c) {
      if (self) self->openReplyUserOfComment(c);
    });
    const qsizetype good = plan.good;
    // With the full three hot comments, the line goes from a comment that has no comment below it:
    // the third hot one, above "more", and the last newest one. Otherwise only the last newest
    // comment loses it.
    if (good >= kCommentHelperHotShown && !plan.hasComment(row + 1)) {
      cell->bottomLine()->setHidden(true);
    } else {
      cell->bottomLine()->setHidden(!m_comments.isEmpty() && m_comments.last() == comment);
    }
    // The last hot comment is marked to close its block with a full-width line.
    cell->setFullBottomLine(good > 0 && row == good - 1);
    return cell;
  }
  // In a hot-only list row 3 is a comment and has already been returned above, so this is the
  // mixed list's "more" row.
  if (plan.good >= kCommentHelperHotShown && row == kCommentHelperHotShown) {
    auto* cell = qobject_cast<ZQMiddleTextCell*>(tableView->dequeueReusableCell(kCommentHelperMoreCellId));
    if (!cell) cell = new ZQMiddleTextCell(ui::TableViewCell::Style::Default, kCommentHelperMoreCellId);
    cell->bottomWholeLine()->setHidden(false);
    cell->setClearStyle(m_clearStyle);
    cell->middleLabel()->setText(QStringLiteral("查看更多精彩评论"));
    return cell;
  }
  // What remains is the heading above the newest comments.
  auto* head = qobject_cast<ZQNewestCommentHead*>(tableView->dequeueReusableCell(kCommentHelperHeadCellId));
  if (!head) head = new ZQNewestCommentHead(ui::TableViewCell::Style::Default, kCommentHelperHeadCellId);
  head->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  head->setClearStyle(m_clearStyle);
  return head;
}

// ---- what the section follows ----

bool ZQCommentHelper::isOwnEntity(const Notification& notification) const {
  // Only the mixed list follows notifications; a hot-only list and a reply chain refuse them even
  // for the same entity. Absent user info reads as id 0 and type 0.
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  return commentHelperNumber(info, "entityId") == m_entityId && commentHelperNumber(info, "entityType") == m_entityType &&
         m_type == 0 && !m_replyId;
}

void ZQCommentHelper::handleReplySuccess(const Notification& notification) {
  if (!isOwnEntity(notification)) return;
  const auto comment = commentOfNotification(notification);
  if (!comment) return;
  // A comment already in the list is skipped, so neither the row nor the total is counted twice.
  const bool present = std::any_of(m_comments.cbegin(), m_comments.cend(),
                                   [&](const auto& c) { return c && c->cId == comment->cId; });
  if (present) return;
  m_comments.prepend(comment);
  setTotalCommentCount(totalCommentCount() + 1);
  // Everything there is has been loaded, so the footer is marked as ended. A first reply to an
  // empty section takes this path, 1 against 1, and drops the empty-state footer.
  if (totalCommentCount() == m_comments.size()) {
    if (ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr) more->endRefreshingWithNoMoreData();
    setTableFooter(nullptr);
  }
  reloadTable();
  storeTotal();
}

void ZQCommentHelper::handleDeleteSuccess(const Notification& notification) {
  if (!isOwnEntity(notification)) return;
  // The total goes down whether or not this section had loaded the comment.
  setTotalCommentCount(totalCommentCount() - 1);
  storeTotal();
  // A notification without a comment still lowers the total but removes no row.
  if (const auto deleted = commentOfNotification(notification)) {
    const auto same = [&](const auto& c) { return c && c->cId == deleted->cId; };
    // One comment can stand in both lists, so each is searched. Losing one of 3 hot comments also
    // removes the "more" row: with 5 newest, 10 rows become 8.
    if (const auto it = std::find_if(m_comments.begin(), m_comments.end(), same); it != m_comments.end())
      m_comments.erase(it);
    if (const auto it = std::find_if(m_goodComments.begin(), m_goodComments.end(), same); it != m_goodComments.end())
      m_goodComments.erase(it);
  }
  // The remembered section may no longer exist in the table; then the whole table is reloaded.
  if (m_table && m_section >= 0 && m_section < m_table->numberOfSections())
    m_table->reloadSections({m_section}, ui::TableViewRowAnimation::None);
  else
    reloadTable();
}

void ZQCommentHelper::handleRewardEntity(const Notification& notification) {
  if (!isOwnEntity(notification)) return;
  const QVariantMap info = notification.userInfo.value_or(QVariantMap());
  // Whole units only: an amount of 1250 shows as 12.
  const qint64 yuan = commentHelperNumber(info, "rewardAmount") / 100;
  QString message = info.value(QStringLiteral("leaveMsg")).toString();
  if (message.isEmpty()) message = QStringLiteral("支持墨鲸听书，加油！");
  auto tip = std::make_shared<ZQComment>();
  // This row is made locally, not loaded, and lasts until a refresh clears the newest list.
  tip->cId = kLocalTipCommentId;
  // The message goes in last, so a "%1" typed in it is left as it stands.
  tip->cContent = QStringLiteral("打赏%1元！%2").arg(yuan).arg(message);
  // Without an active user the row is still added, with its author fields unset.
  if (const auto user = ZQUserManager::shareUserManager().activeUser()) {
    tip->cNickName = user->nickname;
    tip->cCover = user->cover;
    tip->cUserId = user->userId;
    tip->isV = user->isV;
    tip->isMember = user->isVipMember() ? 1 : 0;
  }
  tip->cLastModify = read::nowSeconds();
  m_comments.prepend(tip);
  setTotalCommentCount(totalCommentCount() + 1);
  // As with a reply, equal counts mean that nothing is left to load.
  if (totalCommentCount() == m_comments.size())
    if (ZQRefreshFooter* more = m_table ? footer(m_table) : nullptr) more->endRefreshingWithNoMoreData();
  if (totalCommentCount() > 0) setTableFooter(nullptr);
  reloadTable();
  storeTotal();
}

}  // namespace zq
