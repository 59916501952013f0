/*
 * Lists comment notices from an array the page owns, or shows one of three state views.
 * viewDidLoad builds the views and ends with getLocalComments, which shows stored notices or, if
 * there are none, asks the service. A refresh or a login replaces the array with the newest page,
 * and load-more appends to it. Opening a notice pushes its conversation, marks it read, lowers the
 * unread count behind the container's badge and stores the new state. Every screen opened from
 * here goes through pushScreen, which settles who owns it.
 */
#include "social/ui/messages/ZQMsgCommentListVC.h"

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQComment.h"
#include "models/ZQCommentNotice.h"
#include "models/ZQDynamic.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "models/ZQServerCode.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQDataManagerMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/comments/ZQReplyCommentVC.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

namespace {
constexpr double kCommentListBottomInset = 102;
// The active user id that this page treats as nobody being logged in; both the local and the
// newest load check it before fetching.
constexpr qint64 kCommentListAnonymous = -10000;

bool commentListNobody() { return ZQUserManager::shareUserManager().activeUserId() == kCommentListAnonymous; }
}  // namespace

ZQMsgCommentListVC::ZQMsgCommentListVC(QObject* parent) : ZQBaseVC(parent) {}

// The login observer captures a bare this, so it has to be removed before the page is destroyed.
ZQMsgCommentListVC::~ZQMsgCommentListVC() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQMsgCommentListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  const QRectF bounds = view()->bounds();
  m_commentTable = new ui::TableView;
  m_commentTable->setFrame(QRectF(0, 0, bounds.width(), bounds.height() - kCommentListBottomInset));
  m_commentTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_commentTable->setBackgroundColor(style::kSoftBackground);
  m_commentTable->registerCellClass(QString::fromLatin1(ZQMsgCommentCell::kNoticeReuseIdentifier),
                                    [](const QString& id) -> ui::TableViewCell* {
                                      auto* cell = new ZQMsgCommentCell(ui::TableViewCell::Style::Default, id);
                                      cell->setCellType(ZQMsgCommentCell::NoticeMode);
                                      return cell;
                                    });
  m_commentTable->setDataSource(this, this);
  m_commentTable->setDelegate(this, this);
  view()->addSubview(m_commentTable);

  QPointer<ZQMsgCommentListVC> self(this);
  const QRectF stateFrame(0, 42, bounds.width(), 170);
  m_noLoginView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_noLoginView->errorImageView()->setHidden(true);
  m_noLoginView->setErrorMessage(QStringLiteral("尚未登录"), QStringLiteral("登录后查看其他听友对我的评论和回复"));
  m_noLoginView->setReloadButtonTitie(QStringLiteral("登录"));
  m_noLoginView->setButtonTouchEventBlock([self] {
    if (self) checkloginWithVC(self.data());
  });
  m_noDataView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_noDataView->errorImageView()->setHidden(true);
  m_noDataView->setErrorMessage(QStringLiteral("暂无评论或回复"), QStringLiteral("可以在应用设置中设置新消息的提醒方式"));
  m_noDataView->reloadButton()->setHidden(true);
  m_noNetworkView = ZQErrorView::errorViewWithFrame(stateFrame);
  m_noNetworkView->setButtonTouchEventBlock([self] {
    if (self) self->getRecentCommentsFromServer();
  });
  // Needs the table's frame, so it follows the table's setup. The state views are added after the
  // table and start hidden, leaving the empty table visible until a load decides.
  const QPointF centre(m_commentTable->bounds().width() / 2, m_commentTable->bounds().height() / 2);
  for (ZQErrorView* state : {m_noLoginView, m_noDataView, m_noNetworkView}) {
    view()->addSubview(state);
    state->setHidden(true);
    state->setCenter(centre);
  }
  zq_addLegendHeaderWithRefreshingBlock(m_commentTable, [self] {
    if (self) self->getRecentCommentsFromServer();
  });
  zq_addGifFooterWithRefreshingBlock(m_commentTable, [self] {
    if (!self) return;
    // The last notice is the oldest one held, and its msgId tells the service where to continue.
    // An empty list has no back(), so 0 is sent instead.
    self->loadMoreCommentWithReferId(self->m_commentNotiList.isEmpty() ? 0 : self->m_commentNotiList.back()->msgId);
  });
  // Logging in while the page exists fetches at once, which replaces the login view without the
  // user having to pull.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kZQNotifyLoginSuccess), nullptr,
                                                  [this](const Notification&) { getRecentCommentsFromServer(); });
  // Comes last because it may show a view or reload the table straight away, and those must exist
  // by then.
  getLocalComments();
}

void ZQMsgCommentListVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  ZQRefreshFooter* more = footer(m_commentTable);
  if (!more) return;
  // Stored notices are shown without touching the footer, so its state is set here: 7 notices
  // close it, 10 or more open it for load-more.
  if (m_commentNotiList.size() < kPageSize) {
    more->endRefreshingWithNoMoreData();
  } else {
    more->resetNoMoreData();
  }
}

// The four setHidden calls leave exactly one view visible. A type outside 0 to 3 is dropped, as it
// would otherwise hide them all.
void ZQMsgCommentListVC::showViewWithViewType(qint64 type) {
  if (type < TableShown || type > ErrorShown) return;
  m_commentTable->setHidden(type != TableShown);
  m_noLoginView->setHidden(type != NoLoginShown);
  m_noDataView->setHidden(type != NoDataShown);
  m_noNetworkView->setHidden(type != ErrorShown);
}

// Stored notices spare a request: the service is asked only when the database has none for the
// first page. Newer notices then wait for a refresh or a login.
void ZQMsgCommentListVC::getLocalComments() {
  if (commentListNobody()) {
    showViewWithViewType(NoLoginShown);
    return;
  }
  const ZQList<ZQCommentNotice> stored = ZQDBManager::shareDBManager().queryCommentMsgListWithId(0, kPageSize);
  if (stored.isEmpty()) {
    getNewestCommentMsgFromSever();
    return;
  }
  m_commentNotiList = stored;
  showViewWithViewType(TableShown);
  m_commentTable->reloadData();
}

void ZQMsgCommentListVC::getNewestCommentMsgFromSever() { getRecentCommentsFromServer(); }

void ZQMsgCommentListVC::getRecentCommentsFromServer() {
  QPointer<ZQMsgCommentListVC> self(this);
  // Called on every path that still has a page, so the header stops whether the load was refused,
  // succeeded or failed. The work goes to the main queue and tests the page again there, since it
  // may be gone by then.
  auto endHeader = [self] {
    dispatchMain([self] {
      if (self && self->m_commentTable)
        if (ZQRefreshHeader* head = header(self->m_commentTable)) head->endRefreshing();
    });
  };
  if (commentListNobody()) {
    showViewWithViewType(NoLoginShown);
    endHeader();
    return;
  }
  // Refer id 0 with "H" asks for the newest page; loadMoreCommentWithReferId sends a notice's id
  // with "T" for older ones.
  getMsgCommentNotiListWithReferId(
      0, kPageSize, QStringLiteral("H"),
      [self, endHeader](const ZQOptionalList<ZQCommentNotice>& page) {
        if (!self) return;
        // A missing page and an empty one are treated alike: neither replaces the notices already
        // held.
        const bool came = page && !page->isEmpty();
        if (came) {
          // Replaces the whole list, so older pages loaded before are dropped and load-more
          // continues from the end of this page.
          self->m_commentNotiList = *page;
          self->showViewWithViewType(TableShown);
          self->m_commentTable->reloadData();
        } else if (self->m_commentNotiList.isEmpty()) {
          self->showViewWithViewType(NoDataShown);
        }
        endHeader();
        if (came) {
          for (const auto& notice : *page)
            if (notice && notice->readState == 0) ++self->m_commmentCount;
        }
        if (self->m_commmentCount != 0) self->updateCommentCountWithCount(self->m_commmentCount);
      },
      [self, endHeader](const ZQErrorPtr& error) {
        if (!self) return;
        // With no network, or no error object, the view keeps the message it already has;
        // otherwise the service's text becomes its title.
        if (error && error->errorCode() != ZQErrorCodeNoNetwork)
          self->m_noNetworkView->setErrorMessage(error->errorMessage(), QStringLiteral("网络请求失败，请检查您的网络设置是否正确"));
        // Notices on screen are worth more than an error page, so a failure then shows only a
        // passing tip. The error view appears when there is nothing else to show.
        if (!self->m_commentNotiList.isEmpty()) {
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
        } else {
          self->showViewWithViewType(ErrorShown);
        }
        endHeader();
      });
}

void ZQMsgCommentListVC::loadMoreCommentWithReferId(qint64 referId) {
  QPointer<ZQMsgCommentListVC> self(this);
  getMsgCommentNotiListWithReferId(
      referId, kPageSize, QStringLiteral("T"),
      [self](const ZQOptionalList<ZQCommentNotice>& page) {
        if (!self) return;
        // Taken here and captured by value, because page is only a reference and need not outlive
        // this callback. A missing page gives 0.
        const qsizetype n = page ? page->size() : 0;
        if (page) self->m_commentNotiList.append(*page);
        dispatchMain([self, n] {
          if (!self || !self->m_commentTable) return;
          self->m_commentTable->reloadData();
          ZQRefreshFooter* more = footer(self->m_commentTable);
          if (!more) return;
          more->endRefreshing();
          // Judged by what this request brought: 4 notices mean the end was reached, 10 mean there
          // may be more. It follows endRefreshing so that the mark is the footer's final state.
          if (n < kPageSize) {
            more->endRefreshingWithNoMoreData();
          } else {
            more->resetNoMoreData();
          }
        });
      },
      [self](const ZQErrorPtr& error) {
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
        dispatchMain([self] {
          if (self && self->m_commentTable)
            if (ZQRefreshFooter* more = footer(self->m_commentTable)) more->endRefreshing();
        });
      });
}

// Changes the notices in memory and the count, then redraws; it writes neither the database nor
// the badge.
void ZQMsgCommentListVC::clearAllUnreadComMsg() {
  for (const auto& notice : m_commentNotiList)
    if (notice) notice->readState = 1;
  m_commmentCount = 0;
  if (m_commentTable) m_commentTable->reloadData();
}

// The container is held by a guarded pointer and may be unset or gone, in which case the badge is
// skipped. A count of 0 is passed on as well, so the badge follows when the last unread notice is
// opened.
void ZQMsgCommentListVC::updateCommentCountWithCount(qint64 count) {
  if (m_myMsgVC && m_myMsgVC->segementView()) m_myMsgVC->segementView()->changeBadge(count, 2);
}

// Takes charge of the screen: it is either pushed or, without a navigation controller, deleted
// later. Callers create it just before and must not use it afterwards.
void ZQMsgCommentListVC::pushScreen(ui::ViewController* screen) {
  ui::ViewController* holder = parentViewController() ? parentViewController() : this;
  if (holder->navigationController()) {
    holder->navigationController()->pushViewController(screen, true);
  } else {
    screen->deleteLater();
  }
}

ui::TableViewCell* ZQMsgCommentListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQMsgCommentCell>(
      QString::fromLatin1(ZQMsgCommentCell::kNoticeReuseIdentifier), indexPath);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setDelegate(this, this);
  // Cells are recycled, so mode, delegate, notice and head block are all set again for each row.
  cell->setCellType(ZQMsgCommentCell::NoticeMode);
  cell->setComment(m_commentNotiList.value(indexPath.row));
  QPointer<ZQMsgCommentListVC> self(this);
  // The block uses the notice the cell passes in, not one captured here, so a reused cell can't
  // lead to a former row's author. The author record is filled from the notice alone, without a
  // request.
  cell->setNoticeHeadTouchBlock([self](const std::shared_ptr<ZQCommentNotice>& notice) {
    if (!notice) return;
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = notice->userId;
    person->nickName = notice->userNickName;
    person->cover = notice->userCover;
    dispatchMain([self, person] {
      if (!self) return;
      auto* centre = new ZQPersonalCenterVC(1);
      centre->setCurAnnouncer(person);
      self->pushScreen(centre);
    });
  });
  return cell;
}

// Rows differ in height with their notice, so it is computed per row; a row without a notice gets
// the base height.
double ZQMsgCommentListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const auto& notice = m_commentNotiList.value(indexPath.row);
  return notice ? ZQMsgCommentCell::heightForNotice(*notice) : ZQMsgCommentCell::kNoticeBaseHeight;
}

void ZQMsgCommentListVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  if (cell) cell->contentView()->setBackgroundColor(style::kWhite);
}

void ZQMsgCommentListVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  openNotice(m_commentNotiList.value(indexPath.row));
}

// A tap on the item view or its cover acts like a tap on the row: all three end in openNotice.
void ZQMsgCommentListVC::didClickWholeEntityViewInCell(ZQMsgCommentCell* cell) {
  if (cell) openNotice(cell->comment());
}

void ZQMsgCommentListVC::didClickEntityCoverInCell(ZQMsgCommentCell* cell) { didClickWholeEntityViewInCell(cell); }

void ZQMsgCommentListVC::openNotice(const std::shared_ptr<ZQCommentNotice>& notice) {
  if (!notice) return;
  // A removed item stops here, so the notice keeps its read state and the count doesn't change.
  if (notice->checkRemove()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("对象不存在"), QString());
    return;
  }
  handleCellSelectedWithComment(notice);
  notice->readState = 1;
  // Opening counts down whether or not the notice was unread.
  if (m_commmentCount != 0) {
    // Three unread become 2, and the last one becomes 0; the lower bound keeps the badge from
    // going negative.
    m_commmentCount = std::max<qint64>(0, m_commmentCount - 1);
    updateCommentCountWithCount(m_commmentCount);
  }
  // Must follow the readState change above, since the notice itself is handed over and would
  // otherwise carry the old state.
  ZQDBManager::shareDBManager().updateUnreadState(*notice);
}

// The notice must not be null; openNotice checks that before calling.
void ZQMsgCommentListVC::handleCellSelectedWithComment(const std::shared_ptr<ZQCommentNotice>& notice) {
  // Tests for a null string, not an empty one, so a parent comment with empty text still counts as
  // present. The tip comes after a delay and captures nothing, while the conversation opens
  // regardless.
  if (notice->commentType == 1 && notice->pContent.isNull()) {
    dispatchAfter(2000, [] { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("评论不存在或已被删除"), QString()); });
  }
  auto* dialogue = new ZQCommentDialogueVC;
  // Type 0 carries enough to build the comment itself. Other types hand over the item's id and
  // type plus the comment id, for the dialogue to work from.
  if (notice->commentType == 0) {
    dialogue->setComment(notice->commentModel());
  } else {
    dialogue->setEntityId(notice->entityId);
    dialogue->setEntityType(notice->entityType);
    dialogue->setReplyId(notice->commentId);
  }
  pushScreen(dialogue);
}

void ZQMsgCommentListVC::didTouchReplyButtonOfCell(ZQMsgCommentCell* cell) {
  if (!cell || !cell->comment()) return;
  const auto& notice = *cell->comment();
  auto* reply = new ZQReplyCommentVC;
  // Stays true for types 1, 2 and 4 to 7. Other types set neither an item nor a reply target.
  bool known = true;
  // The commented thing is where the reply goes: every record is made with its id.
  switch (notice.cEntityType) {
    case 5: {
      auto dynamic = std::make_shared<ZQDynamic>();
      dynamic->dy_id = notice.cEntityId;
      reply->setCurDynamic(dynamic);
      break;
    }
    case 4: {
      // Prefers the full local record; if there is none, a bare one with only the id is enough to
      // address the reply. Programmes below work the same way.
      auto book = ZQDataManager::shareDataManger().getOneBookDetailInfoWithBookId(notice.cEntityId);
      if (!book) {
        book = std::make_shared<ZQBookDetail>();
        book->bId = notice.cEntityId;
      }
      reply->setCurBook(book);
      break;
    }
    case 1:
    case 2: {
      auto programme = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(notice.cEntityId);
      if (!programme) {
        programme = std::make_shared<ZQProgramme>();
        programme->pId = notice.cEntityId;
      }
      reply->setCurProgramme(programme);
      break;
    }
    case 6: {
      auto post = std::make_shared<ZQListenerGroupDynamic>();
      post->contentId = notice.cEntityId;
      reply->setCurLGDynamic(post);
      break;
    }
    case 7: {
      auto folder = std::make_shared<ZQListenCollectionDetail>();
      folder->folderId = notice.cEntityId;
      reply->setCurListenCollection(folder);
      break;
    }
    default:
      known = false;
      break;
  }
  if (known) {
    auto target = std::make_shared<ZQComment>();
    target->cId = notice.commentId;
    target->cNickName = notice.userNickName;
    // The removed case is tested first, so it wins when both hold: a removed notice gives 0, and
    // one whose parent comment is missing gives -1. Otherwise the target keeps the notice's
    // commentId, and the nickname stays in all three cases.
    if (notice.checkRemove()) {
      target->cId = 0;
    } else if (notice.commentType == 1 && notice.pContent.isNull()) {
      target->cId = -1;
    }
    reply->setReplyComment(target);
  }
  pushScreen(reply);
}

}  // namespace zq
