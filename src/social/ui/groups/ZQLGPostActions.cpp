/*
 * Carries out taps on a group post for screens that have no group main screen to pass them to. A
 * tapped attachment becomes either a notification (recordings) or a pushed detail screen (books
 * and programmes), built from stored data when there is some and from the post's id and name
 * otherwise. A like runs through the network check, the login check and the like manager before
 * the caller hears of it. The functions keep no state of their own; only the comment observer
 * outlives its call, tied to its owner.
 */
#include "social/ui/groups/ZQLGPostActions.h"

#include <QSet>
#include <QVariantMap>
#include <limits>

#include "API/ZQNetManager.h"
#include "account/CheckAccountLogin.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQCommentNotifications.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGLikeManager.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

// Also true for a post without any attachment, so callers that mean "removed" pair it with
// lgCellShowsNoEntity. A name that is present but blank ("") is not null here, yet it counts as
// empty in lgPostEntityNameIsEmpty.
bool lgPostEntityNameIsNull(const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  return !post || !post->entity || post->entity->entityName.isNull();
}

bool lgPostEntityNameIsEmpty(const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  return !post || !post->entity || post->entity->entityName.isEmpty();
}

bool lgCellShowsNoEntity(const ZQLGDynamicCell* cell) {
  return cell && cell->noEntityView() && !cell->noEntityView()->isHidden();
}

void lgShowEntityGoneTip() { ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该资源不存在或已被删除")); }

// The caller owns the returned screen and must push or delete it. Null means a post without an
// attachment or of a type that has no screen, recordings included.
ui::ViewController* lgEntityScreenOfPost(const ZQListenerGroupDynamic& post) {
  if (!post.entity) return nullptr;
  const ZQLGDynamicEntity& e = *post.entity;
  if (e.entityType == ZQLGPostEntityBook) {
    if (auto detail = ZQDataManager::shareDataManger().getOneBookDetailInfoWithBookId(e.entityId))
      return new ZQBBookDetailVC(detail);
    auto book = std::make_shared<ZQBook>();
    book->bId = e.entityId;
    book->name = e.entityName;
    return new ZQBBookDetailVC(book);
  }
  if (e.entityType == ZQLGPostEntityProgramme) {
    auto programme = ZQDBManager::shareDBManager().queryProgrammeDetailWithId(e.entityId);
    if (!programme) {
      programme = std::make_shared<ZQProgramme>();
      programme->pId = e.entityId;
      programme->name = e.entityName;
    }
    // Written on the stored programme as well as on one made here, so the announcer shown is the
    // one the post names.
    programme->nickName = e.announcer;
    return new ZQLProgrammeDetailVC(programme);
  }
  return nullptr;
}

void lgOpenEntityOfPost(ui::NavigationController* nav, const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (!post || !post->entity) return;
  // Recordings are dealt with first because lgEntityScreenOfPost gives no screen for them; `nav`
  // plays no part, so they work without one.
  if (post->entity->entityType == ZQLGPostEntityRecording) {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kWillPlayRecoringAudioNotification), nullptr,
                                             QVariantMap{{QStringLiteral("audio"), QVariant::fromValue(post->entity)}});
    return;
  }
  ui::ViewController* screen = lgEntityScreenOfPost(*post);
  if (!screen) return;
  // Without a navigation controller nobody takes over the new screen, so it is deleted here
  // instead of leaking.
  if (nav)
    nav->pushViewController(screen, true);
  else
    delete screen;
}

void lgLikePost(QObject* screen, const std::shared_ptr<ZQListenerGroupDynamic>& post, ZQLGActionCell* bar,
                std::function<void(bool like)> done) {
  if (!post || !bar) return;
  if (ZQNetManager::getNetworkStatus() == 0) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无法连接到网络，请检查当前网络设置"));
    return;
  }
  if (!checkloginWithVC(screen)) return;
  // The wanted state is the opposite of the button's at the moment of the tap. It is captured by
  // value, so `done` reports what was asked for even if the button changes before the reply; the
  // button itself is left to the caller.
  const bool like = !bar->likeButton()->isSelected();
  ZQLGLikeManager::shareManager().handleLikeActionWithLike(like, post, [done = std::move(done), like](const ZQErrorPtr& error) {
    if (!error && done) done(like);
  });
}

void lgPostLikeNotice(QObject* sender, const std::shared_ptr<ZQListenerGroupDynamic>& post, bool like) {
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(kLGLikeActionNotification), sender,
      QVariantMap{{QStringLiteral("LGTopic"), lgDynamicVariant(post)}, {QStringLiteral("LikeMode"), like}});
}

// `shown` is called anew at each notification, so it must give the lists as they are then, and
// whatever it captures has to live as long as `owner`.
void lgFollowPostComments(QObject* owner, std::function<QList<const ZQList<ZQLGDynamicFrame>*>()> shown) {
  if (!owner || !shown) return;
  NotificationCenter::defaultCenter().addObserver(
      owner, QString::fromLatin1(kReplySuccessNotification), nullptr, [shown = std::move(shown)](const Notification& n) {
        const QVariantMap info = n.userInfo.value_or(QVariantMap());
        if (info.value(QStringLiteral("entityType")).toLongLong() != EntityTypeGroupPost) return;
        const qint64 contentId = info.value(QStringLiteral("entityId")).toLongLong();
        // Records are told apart by address, not by id: one record held by two lists goes from 4
        // comments to 5, not 6, while two separate records of the same post each go up by one.
        QSet<ZQListenerGroupDynamic*> counted;
        for (const ZQList<ZQLGDynamicFrame>* list : shown()) {
          if (!list) continue;
          for (const auto& frame : *list) {
            const auto& post = frame ? frame->dynamic() : nullptr;
            if (!post || post->contentId != contentId || counted.contains(post.get())) continue;
            counted.insert(post.get());
            // At the largest qint64 the count stays put, since adding one would overflow.
            if (post->commentCount.get() < std::numeric_limits<qint64>::max()) post->commentCount = post->commentCount.get() + 1;
          }
        }
      });
}

void lgSharePost(const std::shared_ptr<ZQListenerGroupDetail>& group,
                 const std::shared_ptr<ZQListenerGroupDynamic>& post, ui::View* from) {
  ZQShareManager& share = ZQShareManager::defaultShareManeger();
  share.setPopFromView(from);
  share.shareListenerGroupTopicWithListenerGroup(group, post);
}

// Returns the pushed screen, or null without `nav`. Group and keyword are set before the push, so
// the list has both by the time it is shown.
ZQLGTopicViewController* lgPushTopicList(ui::NavigationController* nav,
                                         const std::shared_ptr<ZQListenerGroupDetail>& group, const QString& keyword) {
  auto* topics = new ZQLGTopicViewController;
  topics->vcModel()->setGroupDetail(group);
  topics->vcModel()->setKeyWord(keyword);
  if (!nav) {
    delete topics;
    return nullptr;
  }
  nav->pushViewController(topics, true);
  return topics;
}

}  // namespace zq
