/*
 * Shows one post at the top of a table with its comments below, and carries out the taps on it:
 * like, report, share, open links, delete, pin and recommend. The screen starts either from a post
 * in hand or from an id, in which case the post is fetched first and its group after it. Setting
 * the post also builds its layout, and the row, its height and the header placement all read that
 * layout. A comment helper, created once a post exists, supplies the comment headers and rows.
 * Results of delete, pin, recommend and like are written to the shared post object or sent as
 * notices, so other holders of the post can follow.
 */
#include "social/ui/groups/ZQLGDynamicDetailVC.h"

#include <QVariantMap>
#include <algorithm>
#include <limits>

#include "API/ZQAddTopGroupApi.h"
#include "API/ZQDeleteDynamicApi.h"
#include "API/ZQGetGroupContentDetailApi.h"
#include "API/ZQGetGroupDetailApi.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupDynamic.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/WebViewUrl.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQDataManagerComment.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "social/ui/groups/ZQLGRectButton.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/controls/ZQFullScreenImageView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {

const QString kLGDetailPostCellId = QStringLiteral("LGDynamicCell");
// Space kept between the end of the name and member icon and the left edge of the recommend
// button.
constexpr double kLGDetailNameGap = 5;

void lgDetailTip(const QString& text) { ZQTranslucenceView::showTipsWithTitle(text, QString()); }

// The detail writes its like count in plain digits ("赞" for none), on every drawing of the
// row as after a like, so a reload of the table does not turn 10001 into "1.0万".
void lgDetailShowLikes(ZQLGActionCell* bar, qint64 count) {
  bar->likeButton()->setTitle(count == 0 ? QStringLiteral("赞") : QString::number(count));
}

// A request that failed without an error object gets the default network error, so the callers
// have an error to take a message from.
QString lgDetailErrorText(ZQRequest& request) {
  const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
  return error->errorMessage();
}

}  // namespace

// The post is absent until viewWillAppear loads it by this id. A non-zero id also turns off the
// officer buttons, see officerButtonsFor.
ZQLGDynamicDetailVC::ZQLGDynamicDetailVC(qint64 contentId, QObject* parent)
    : ZQBaseEntityListVC(parent), m_curContentId(contentId) {
  setTitle(QStringLiteral("帖子详情"));
}

// The id stays 0 here, which is how decideOfficerButtons tells a screen opened with a post from
// one opened by id. Setting the post before the screen appears keeps viewWillAppear from fetching
// it.
ZQLGDynamicDetailVC* ZQLGDynamicDetailVC::initWithLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  auto* screen = new ZQLGDynamicDetailVC(0);
  screen->setCurLGDynamic(std::move(dynamic));
  return screen;
}

// Pairs with the addObserver call in viewDidLoad.
ZQLGDynamicDetailVC::~ZQLGDynamicDetailVC() { NotificationCenter::defaultCenter().removeObserver(this); }

// The post's own id comes first because m_curContentId stays 0 on a screen opened with a post; the
// stored id serves until the fetch has delivered one.
qint64 ZQLGDynamicDetailVC::contentId() const { return m_curLGDynamic ? m_curLGDynamic->contentId : m_curContentId; }

// Post and layout change together, so a non-null m_detailFrame implies a non-null m_curLGDynamic,
// and the row code relies on that. A null post clears both and leaves the post section with no
// row.
void ZQLGDynamicDetailVC::setCurLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  m_curLGDynamic = std::move(dynamic);
  m_detailFrame.reset();
  if (!m_curLGDynamic) return;
  // The rich text is measured once per post; every height query reads this.
  auto frame = std::make_shared<ZQLGDynamicFrame>();
  frame->setIsForDetail(true);
  frame->setDynamic(m_curLGDynamic);
  m_detailFrame = frame;
}

// ---- opening ----

void ZQLGDynamicDetailVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  addDetailBarAndTable(style::kPageBackground);
  QPointer<ZQLGDynamicDetailVC> self(this);
  // Which officer buttons show depends on the login state and the active user, and both are read
  // while the row is built, so a user change needs a reload.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self) self->tableView()->reloadData();
                                                  });
  // A touch on the error view's button repeats the fetch by id.
  if (ZQErrorView* error = errorView())
    error->setButtonTouchEventBlock([self] {
      if (self) self->loadLGDynamicDetail();
    });
  bringNavigationBarToFront(this);
}

void ZQLGDynamicDetailVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  if (m_curCroup) pageTrackingState(this).trackingParams = QVariantList{m_curCroup->groupId};
  // A post already held is not fetched again when the screen comes back. After a failed or empty
  // fetch the post is still null, so the next appearance tries again.
  if (!m_curLGDynamic) loadLGDynamicDetail();
  if (screensPlayManager().isAboutPlay())
    if (ZQNavigationBarPlayingButton* playing = rightPlayingItem(this)) playing->setHidden(true);
  // For a screen opened with a post this is where the helper is first made. For one opened by id
  // it does nothing yet, and the success branch of the fetch calls it again.
  setupCommentHelper();
}

// The view option is 0 while the request runs, 1 once a post is set, 4 when the server finds no
// data, and 2 for a deleted post or another failure.
void ZQLGDynamicDetailVC::loadLGDynamicDetail() {
  showEntityViewWithOption(0);
  auto api = std::make_shared<ZQGetGroupContentDetailApi>(QVariantMap{{QStringLiteral("contentId"), m_curContentId}});
  QPointer<ZQLGDynamicDetailVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        // The reply can arrive after the screen is destroyed; the QPointer is then null and the
        // reply is dropped.
        if (!self) return;
        // A successful reply may still carry no post, which the branch below reports as a deleted
        // one.
        self->setCurLGDynamic(static_cast<ZQGetGroupContentDetailApi&>(request).dynamic);
        if (self->m_curLGDynamic) {
          // The helper has to exist before the reload, since without it the comment sections
          // report no rows and headers of height 0.
          self->setupCommentHelper();
          self->tableView()->reloadData();
          self->showEntityViewWithOption(1);
        } else {
          self->tableView()->setHidden(true);
          self->showEntityViewWithOption(2);
          lgDetailTip(QStringLiteral("该帖子已被删除"));
        }
        // The group can be asked for only now, because its id comes from the post.
        if (!self->m_curCroup && self->m_curLGDynamic) self->loadGroupDetail();
      },
      [self](ZQRequest& request) {
        if (!self) return;
        const QString message = lgDetailErrorText(request);
        // Matched against the server's exact text; a change in its wording or final full stop
        // would send this case to the general branch.
        if (message == QLatin1String("Data not found.")) {
          lgDetailTip(QStringLiteral("对象不存在"));
          self->showEntityViewWithOption(4);
        } else {
          lgDetailTip(message);
          self->showEntityViewWithOption(2);
        }
      });
}

// The flag keeps one group request in flight at a time, for instance when share is tapped
// repeatedly. Both outcomes clear it, so a failed request can be followed by another.
void ZQLGDynamicDetailVC::loadGroupDetail() {
  if (!m_curLGDynamic || m_loadingGroup) return;
  m_loadingGroup = true;
  auto api = ZQGetGroupDetailApi::initWithGroupId(m_curLGDynamic->groupID);
  QPointer<ZQLGDynamicDetailVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        self->m_loadingGroup = false;
        // Kept, not drawn: the row follows the group at its next reload.
        if (auto group = static_cast<ZQGetGroupDetailApi&>(request).groupDetail) self->m_curCroup = group;
      },
      [self](ZQRequest& request) {
        if (!self) return;
        self->m_loadingGroup = false;
        lgDetailTip(lgDetailErrorText(request));
      });
}

void ZQLGDynamicDetailVC::setupCommentHelper() {
  // Makes at most one helper, so the method can be called on each appearance and after a fetch.
  // The helper is bound to the id of the post held at that moment.
  if (m_commentHelper || !m_curLGDynamic) return;
  m_commentHelper = new ZQCommentHelper(this, tableView(), EntityTypeGroupPost, m_curLGDynamic->contentId, this);
  // The total starts from the count stored in the post.
  m_commentHelper->setTotalCommentCount(m_curLGDynamic->commentCount.get());
}

// ---- table ----

int ZQLGDynamicDetailVC::numberOfRowsInSection(ui::TableView*, int section) {
  // The post row exists exactly when there is a post, so a screen still fetching shows none.
  if (section == kSectionPost) return m_curLGDynamic ? 1 : 0;
  if (section == kSectionComments && m_commentHelper) return m_commentHelper->numbersOfRowsInCommentSection(section);
  return 0;
}

double ZQLGDynamicDetailVC::heightForHeaderInSection(ui::TableView*, int section) {
  // Without a helper the height is 0 and viewForHeaderInSection returns null; keep the section
  // tests of the two methods alike.
  if (!m_commentHelper) return 0;
  if (section == kSectionCommentTitle) return m_commentHelper->heightForFirstHeaderInSection(section);
  if (section == kSectionComments) return m_commentHelper->heightForHeaderInSection(section);
  return 0;
}

ui::View* ZQLGDynamicDetailVC::viewForHeaderInSection(ui::TableView*, int section) {
  if (!m_commentHelper) return nullptr;
  if (section == kSectionCommentTitle) return m_commentHelper->viewForFirstHeaderInSection(section);
  if (section == kSectionComments) return m_commentHelper->viewForHeaderInSection(section);
  return nullptr;
}

double ZQLGDynamicDetailVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  // The height was computed with the layout, so asking for it repeatedly measures no text.
  if (path.section == kSectionPost) return m_detailFrame ? m_detailFrame->cellHeight : 0;
  if (path.section == kSectionComments && m_commentHelper) return m_commentHelper->cellHeightForIndexPath(path);
  return 0;
}

ui::TableViewCell* ZQLGDynamicDetailVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // Testing the layout is enough to use m_curLGDynamic below, because setCurLGDynamic sets the two
  // together.
  if (path.section == kSectionPost && m_detailFrame) {
    auto* cell = qobject_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(kLGDetailPostCellId));
    if (!cell) {
      cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, kLGDetailPostCellId);
      // Set at creation only, since a dequeued cell keeps its delegate.
      cell->setDelegate(this, this);
    }
    cell->actionCell()->setType(ZQLGActionCell::kTypeDetail);
    cell->setRoleType(m_curCroup ? m_curCroup->role : 0);
    cell->setDynamicFrame(m_detailFrame);
    // Has to follow setDynamicFrame, which fills the bar from the post and would otherwise leave
    // its shortened count in place of the plain digits.
    lgDetailShowLikes(cell->actionCell(), m_curLGDynamic->entity->likeCount.get());
    // Also after setDynamicFrame, since that call puts every part back at the layout's places and
    // this one then adjusts the header.
    decideOfficerButtons(cell);
    m_postCell = cell;
    return cell;
  }
  if (path.section == kSectionComments && m_commentHelper)
    if (ui::TableViewCell* cell = m_commentHelper->cellForIndexPath(path)) return cell;
  // Reached for other sections and when the helper returns no cell, so the table still gets the
  // base class's answer.
  return ZQBaseEntityListVC::cellForRowAtIndexPath(table, path);
}

// Works from its arguments alone, and later rules override earlier ones. With viewer role 2 and
// author role 1, pin and recommend show, delete does not, and packed is true. If that viewer is
// also an admin, delete shows and packed becomes false. If logged out or opened by id, all the
// buttons are off whatever the roles.
ZQLGDynamicDetailVC::OfficerButtons ZQLGDynamicDetailVC::officerButtonsFor(quint64 viewerRole, quint64 authorRole,
                                                                           bool admin, bool author, bool loggedIn,
                                                                           bool openedById) {
  OfficerButtons b;
  if (viewerRole == 1 || viewerRole == 2) {
    b.upTopShown = b.recommendShown = true;
    b.deleteShown = !(viewerRole == 2 && authorRole == 1);
    b.packed = !b.deleteShown;
  }
  // Independent of the group role: an admin or the post's author may delete even when the pin and
  // recommend buttons are not shown.
  if (admin || author) b.deleteShown = true;
  // Stands after the grants above because it cancels them all, including the author's own delete
  // button.
  if (!loggedIn || openedById) b = OfficerButtons{};
  // Packing moves the pin and recommend buttons only while the delete button is away.
  b.packed = b.packed && !b.deleteShown && b.upTopShown;
  return b;
}

void ZQLGDynamicDetailVC::decideOfficerButtons(ZQLGDynamicCell* cell) {
  const auto& post = m_curLGDynamic;
  auto& users = ZQUserManager::shareUserManager();
  const bool loggedIn = users.clientIsLogin();
  const OfficerButtons b =
      officerButtonsFor(m_curCroup ? m_curCroup->role : 0, post->userRoleType, ZQCommentHelper::checkUserIsAdmin(),
                        loggedIn && users.activeUserId() == post->userId, loggedIn, m_curContentId != 0);
  // The icon stays hidden on this screen; the recommend button's selected state carries the mark
  // instead.
  cell->recommendIcon()->setHidden(true);
  cell->deleteButton()->setHidden(!b.deleteShown);
  cell->upTopButton()->setHidden(!b.upTopShown);
  cell->recommendButton()->setHidden(!b.recommendShown);
  // Both states come from the single contentType, so a post counts as pinned or recommended, not
  // both.
  cell->upTopButton()->setSelected(post->contentType == ZQListenerGroupDynamic::kContentPinned);
  cell->recommendButton()->setSelected(post->contentType == ZQListenerGroupDynamic::kContentRecommended);
  // Comes last because the placement reads which buttons are hidden.
  placeHeaderOfCell(cell);
}

void ZQLGDynamicDetailVC::willDisplayCell(ui::TableView*, ui::TableViewCell* c, const ui::IndexPath& path) {
  if (path.section != kSectionPost) return;
  // The header is placed again just before display; placeHeaderOfCell starts from the layout's
  // frames, so the repeat does not shift anything further.
  if (auto* cell = qobject_cast<ZQLGDynamicCell*>(c)) placeHeaderOfCell(cell);
}

// Closes the gap of a missing delete button, then shortens the name if the member icon would run
// under the recommend button. With that button at 200, the name starting at 60 and a visible icon
// 20 wide that reaches past 200, the name gets 200 - 5 - 20 - 60 = 115. It ends at 175, and the
// icon takes 175 to 195.
void ZQLGDynamicDetailVC::placeHeaderOfCell(ZQLGDynamicCell* cell) {
  if (!m_detailFrame || !m_curLGDynamic) return;
  const ZQLGDynamicFrame& f = *m_detailFrame;
  // Start from the layout's places, so that placing twice gives the same result.
  cell->deleteButton()->setFrame(f.deleteButtonFrame);
  cell->upTopButton()->setFrame(f.upTopButtonFrame);
  cell->recommendButton()->setFrame(f.recommendButtonFrame);
  cell->nickNameLabel()->setFrame(f.userNameFrame);
  cell->memberIcon()->setFrame(f.memberIconFrame);
  const bool vicePresidentOnPresident = m_curCroup && m_curCroup->role == 2 && m_curLGDynamic->userRoleType == 1;
  // The roles alone do not decide this: an admin or the author still has the delete button, and
  // then its place is taken. Otherwise pin moves to the delete place and recommend to the pin
  // place.
  if (vicePresidentOnPresident && cell->deleteButton()->isHidden()) {
    cell->upTopButton()->setFrame(f.deleteButtonFrame);
    cell->recommendButton()->setFrame(f.upTopButtonFrame);
  }
  ZQLGRectButton* recommend = cell->recommendButton();
  // With no recommend button on show the name keeps its full layout width.
  if (recommend->isHidden()) return;
  ui::ImageView* member = cell->memberIcon();
  ui::Label* name = cell->nickNameLabel();
  if (member->frame().right() <= recommend->frame().left()) return;
  QRectF nameFrame = name->frame();
  const double memberWidth = member->isHidden() ? 0 : member->frame().width();
  // A hidden member icon takes no width, so the name may run up to the gap. The lower bound of 0
  // keeps the width from going negative when the name starts too far right.
  nameFrame.setWidth(std::max(0.0, recommend->frame().left() - kLGDetailNameGap - memberWidth - nameFrame.left()));
  name->setFrame(nameFrame);
  QRectF memberFrame = member->frame();
  // Moves the icon without changing its width, so it follows directly after the shortened name.
  memberFrame.moveLeft(nameFrame.right());
  member->setFrame(memberFrame);
}

void ZQLGDynamicDetailVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (path.section == kSectionComments && m_commentHelper) m_commentHelper->didSelectCellForIndexPath(path);
}

// ---- the post row ----

void ZQLGDynamicDetailVC::pushScreen(ui::ViewController* screen) {
  // Takes over the screen passed in: it is pushed, or deleted when there is no navigation
  // controller to receive it.
  if (navigationController())
    navigationController()->pushViewController(screen, true);
  else
    delete screen;
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*,
                                                            const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  lgOpenEntityOfPost(navigationController(), post);
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickEntiyView(ZQLGDynamicCell* cell,
                                                          const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  LGDynamicCell_didClickEntityCover(cell, post);
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickActionCell(ZQLGDynamicCell* cell, ZQLGActionCell* bar,
                                                           quint64 actionType) {
  // The tap names only the cell, the bar and the button, so the post is taken from the cell's
  // layout; without a cell or a layout it is null.
  const auto post = cell && cell->dynamicFrame() ? cell->dynamicFrame()->dynamic() : nullptr;
  if (actionType == ZQLGDynamicCell::kActionLike)
    ZQLGActionCell_didClickLikeButtonWithDynamic(bar, post);
  else if (actionType == ZQLGDynamicCell::kActionMiddle)
    ZQLGActionCell_didClickMiddleButtonWithDynamic(bar, post);
  else if (actionType == ZQLGDynamicCell::kActionShare)
    ZQLGActionCell_didClickShareButtonWithDynamic(bar, post);
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickContentImage(ZQLGDynamicCell* cell,
                                                             const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  // Hands over the picture the row already holds along with the post.
  ZQFullScreenImageView::showWithDynamic(post, cell->contentImage()->image());
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) {
  // Post texts are written by users: only topics and web addresses open anything.
  const ZQPostLinkTarget target = classifyPostLink(address);
  if (target.kind == ZQPostLinkTarget::Kind::Topic) {
    // The topic list is opened with a group. If none has been loaded, one holding just the post's
    // group id is made and kept as the current group.
    if (!m_curCroup && m_curLGDynamic) {
      auto group = std::make_shared<ZQListenerGroupDetail>();
      group->groupId = m_curLGDynamic->groupID;
      m_curCroup = group;
    }
    lgPushTopicList(navigationController(), m_curCroup, target.keyword);
  } else if (target.kind == ZQPostLinkTarget::Kind::Web) {
    pushScreen(ZQShell::shared().webScreen(converToWebViewUrl(target.address)));
  }
}

// ---- delete, pin and recommend ----

void ZQLGDynamicDetailVC::LGDynamicCell_didClickDeleteButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) {
  // The alert can outlast the screen, hence the guarded pointer. Index 1 is the second title, the
  // confirming one; another index deletes nothing.
  QPointer<ZQLGDynamicDetailVC> self(this);
  auto* alert = new ZQAlertView(QString(), QStringLiteral("确认删除这条帖子？"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
                                  if (index == 1 && self) self->deleteDynamic();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void ZQLGDynamicDetailVC::deleteDynamic() {
  if (!m_curLGDynamic) return;
  // The callbacks hold their own reference, so the notice can still name the post if the screen
  // has gone or its post has been replaced.
  const auto post = m_curLGDynamic;
  auto api = std::make_shared<ZQDeleteDynamicApi>(QVariantMap{{QStringLiteral("id"), post->contentId},
                                                              {QStringLiteral("type"), 1},
                                                              {QStringLiteral("groupId"), m_curCroup ? m_curCroup->groupId : post->groupID}});
  QPointer<ZQLGDynamicDetailVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, post](ZQRequest&) {
        lgDetailTip(QStringLiteral("帖子已删除"));
        dispatchMain([self, post] {
          // Posted even when the screen no longer exists, so that lists can drop the post; only
          // the pop depends on the screen.
          NotificationCenter::defaultCenter().post(QString::fromLatin1(kNotificationDeleteDynamic), nullptr,
                                                   QVariantMap{{QStringLiteral("delLGDynamic"), lgDynamicVariant(post)}});
          if (self && self->navigationController()) self->navigationController()->popViewController(true);
        });
      },
      [](ZQRequest& request) { lgDetailTip(lgDetailErrorText(request)); });
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickUpTopButton(ZQLGDynamicCell* cell, const std::shared_ptr<ZQListenerGroupDynamic>&) {
  upTopDynamic(cell);
}

void ZQLGDynamicDetailVC::LGDynamicCell_didClickRecommendButton(ZQLGDynamicCell* cell,
                                                                const std::shared_ptr<ZQListenerGroupDynamic>&) {
  recommendDynamic(cell);
}

void ZQLGDynamicDetailVC::upTopDynamic(ZQLGDynamicCell* cell) { sendTopRequest(cell, false); }

void ZQLGDynamicDetailVC::recommendDynamic(ZQLGDynamicCell* cell) { sendTopRequest(cell, true); }

// Swaps known server refusals for clearer wording, by exact match. The pin limit message is
// replaced for a pin request but returned unchanged for a recommend request, whose entry is null.
// Text outside the table also comes back unchanged.
QString ZQLGDynamicDetailVC::topRefusalTip(const QString& message, bool recommend) {
  struct Wording {
    const char* server;
    const char* pin;        // null: the message unchanged
    const char* recommend;  // null: the message unchanged
  };
  static const Wording table[] = {
      {"已经被取消!", "该动态已被取消置顶", "该动态已被取消推荐"},
      {"已经被推荐!", "该动态已被置顶", "该动态已被推荐"},
      {"已经达到最大置顶数!", "置顶个数超过5条，请先取消部分置顶的内容后再重新置顶本条内容", nullptr},
      {"已经达到最大精华数!", nullptr, "推荐个数超过10条，请先取消部分推荐的内容后再重新推荐本条内容"},
  };
  for (const Wording& w : table) {
    if (message != QString::fromUtf8(w.server)) continue;
    const char* text = recommend ? w.recommend : w.pin;
    return text ? QString::fromUtf8(text) : message;
  }
  return message;
}

// Each button is a toggle: tapping the mark the post already has removes it, another tap sets it.
// Recommending a pinned post sends type 2 with opType 1, and on success the recommended mark
// replaces the pinned one.
void ZQLGDynamicDetailVC::sendTopRequest(ZQLGDynamicCell* cell, bool recommend) {
  if (!m_curLGDynamic) return;
  const auto post = m_curLGDynamic;
  const quint64 mark = recommend ? ZQListenerGroupDynamic::kContentRecommended : ZQListenerGroupDynamic::kContentPinned;
  // Decided when the request is sent and captured, so the reply is handled by what was asked even
  // if contentType has changed meanwhile.
  const bool remove = post->contentType == mark;
  auto api = std::make_shared<ZQAddTopGroupApi>(QVariantMap{{QStringLiteral("id"), post->contentId},
                                                            {QStringLiteral("type"), recommend ? 2 : 1},
                                                            {QStringLiteral("opType"), remove ? 2 : 1}});
  // The cell may be gone when the reply comes; the buttons are then skipped, while the post is
  // still updated and announced.
  QPointer<ZQLGDynamicCell> cellRef(cell);
  api->startWithProcessedCompletionBlockWithSuccess(
      [cellRef, post, recommend, remove, mark](ZQRequest&) {
        ZQLGRectButton* own = cellRef ? (recommend ? cellRef->recommendButton() : cellRef->upTopButton()) : nullptr;
        ZQLGRectButton* other = cellRef ? (recommend ? cellRef->upTopButton() : cellRef->recommendButton()) : nullptr;
        if (remove) {
          lgDetailTip(QStringLiteral("取消成功"));
          if (own) own->setSelected(false);
          post->contentType = ZQListenerGroupDynamic::kContentNormal;
        } else {
          lgDetailTip(recommend ? QStringLiteral("推荐成功") : QStringLiteral("置顶成功"));
          if (own) own->setSelected(true);
          // The new mark replaces the other one in contentType, so the other button has to lose
          // its selection too.
          if (other) other->setSelected(false);
          post->contentType = mark;
        }
        // Queued after contentType is written, so receivers of the notice read the new mark from
        // the post.
        dispatchMain([post] {
          NotificationCenter::defaultCenter().post(
              QString::fromLatin1(kUpTopDynamicNotification), nullptr,
              QVariantMap{{QStringLiteral("upTopOrRecommendChangedDynamic"), lgDynamicVariant(post)}});
        });
      },
      [recommend](ZQRequest& request) { lgDetailTip(topRefusalTip(lgDetailErrorText(request), recommend)); });
}

// ---- the action bar ----

void ZQLGDynamicDetailVC::ZQLGActionCell_didClickLikeButtonWithDynamic(ZQLGActionCell* bar,
                                                                       const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  QPointer<ZQLGDynamicDetailVC> self(this);
  QPointer<ZQLGActionCell> barRef(bar);
  // Nothing changes at the tap itself; the mark, the count and the button are updated when
  // lgLikePost calls back with the new state.
  lgLikePost(this, post, bar, [self, barRef, post](bool like) {
    ZQLGDynamicEntity& e = *post->entity;
    // The like mark is one bit, set or cleared; the count never goes below 0.
    if (like) {
      e.entityFlag = e.entityFlag.get() | ZQLGDynamicEntity::kLikedFlag;
      // Stops at the largest qint64, since adding one more would be signed overflow, which is
      // undefined.
      if (e.likeCount.get() < std::numeric_limits<qint64>::max()) e.likeCount = e.likeCount.get() + 1;
    } else {
      e.entityFlag = e.entityFlag.get() & ~ZQLGDynamicEntity::kLikedFlag;
      // Removing a like at a count of 0 leaves 0 rather than -1.
      e.likeCount = std::max<qint64>(0, e.likeCount.get() - 1);
    }
    if (barRef) {
      barRef->likeButton()->setSelected(like);
      // Written after the count is assigned, because the row keeps its bar in step with the post
      // and could otherwise leave the shortened form showing.
      lgDetailShowLikes(barRef, e.likeCount.get());
    }
    lgPostLikeNotice(self, post, like);
  });
}

void ZQLGDynamicDetailVC::ZQLGActionCell_didClickMiddleButtonWithDynamic(ZQLGActionCell*,
                                                                         const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  // On this screen the middle button reports the post. The post is tested first, so a missing one
  // ends here without a login check, and nothing is sent unless the check passes.
  if (!post || !checkloginWithVC(this)) return;
  informCommentWithEntityId(
      post->contentId, EntityTypeGroupPost, [] { lgDetailTip(QStringLiteral("举报成功,感谢您对墨鲸听书的支持")); },
      [](const ZQErrorPtr& error) { lgDetailTip(error ? error->errorMessage() : QString()); });
}

void ZQLGDynamicDetailVC::ZQLGActionCell_didClickShareButtonWithDynamic(ZQLGActionCell* bar,
                                                                        const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (!post) return;
  // The post is shared with its group; until the group is here, asking for it is all.
  if (!m_curCroup) {
    // Further taps while the group is loading start no second request, because loadGroupDetail
    // returns early. Sharing takes a new tap once the group has arrived.
    loadGroupDetail();
    return;
  }
  lgSharePost(m_curCroup, post, bar ? bar->shareButton() : nullptr);
}

}  // namespace zq
