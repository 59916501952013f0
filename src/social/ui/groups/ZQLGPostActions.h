#pragma once
// What every screen that lists group posts on its own (the post detail, the topic list, a
// member's posts) does with a tapped post: open the attached book or programme or play the
// attached recording, like or withdraw a like, share, open a topic list, and say when the
// attached item is gone. The group main screen's pages hand these taps to the group screen
// instead.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace zq {

namespace ui {
class NavigationController;
class ViewController;
class View;
}  // namespace ui

class ZQLGActionCell;
class ZQLGDynamicCell;
class ZQLGDynamicFrame;
class ZQLGTopicViewController;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;

// Posted with the recording ("audio") of a post whose item was tapped.
inline constexpr const char* kWillPlayRecoringAudioNotification = "willPlayRecoringAudio";
// Posted when a post was liked or its like withdrawn (lgPostLikeNotice).
inline constexpr const char* kLGLikeActionNotification = "LGLikeActionNotification";

// The attached item has no name (the service removed it).
bool lgPostEntityNameIsNull(const std::shared_ptr<ZQListenerGroupDynamic>& post);
bool lgPostEntityNameIsEmpty(const std::shared_ptr<ZQListenerGroupDynamic>& post);
// The cell shows its view for a removed item.
bool lgCellShowsNoEntity(const ZQLGDynamicCell* cell);
// "该资源不存在或已被删除".
void lgShowEntityGoneTip();

// The screen of a post's book (entity type 4: the stored detail, else a book made of the id
// and name) or programme (2: the stored programme, else one made of the id and name; its
// announcer the entity's); none for other types.
ui::ViewController* lgEntityScreenOfPost(const ZQListenerGroupDynamic& post);
// A book (entity type 4) opens the stored detail, else a book made of the id and name; a
// programme (2) the stored programme, else one made of the id and name, its announcer the
// entity's; a recording (1) posts "willPlayRecoringAudio" with the entity. Screens are
// pushed, animated, on `nav`; other types do nothing.
void lgOpenEntityOfPost(ui::NavigationController* nav, const std::shared_ptr<ZQListenerGroupDynamic>& post);

// The like button's tap: without network the tip "无法连接到网络，请检查当前网络设置"; not
// logged in, the login screen over `screen`; otherwise the like manager likes (button not
// selected) or withdraws, and `done` gets the new state once the service took it. On a
// failure the like manager has shown its tip and `done` is not called.
void lgLikePost(QObject* screen, const std::shared_ptr<ZQListenerGroupDynamic>& post, ZQLGActionCell* bar,
                std::function<void(bool like)> done);
// "LGLikeActionNotification" from `sender` (may be none) with the post and the mode.
void lgPostLikeNotice(QObject* sender, const std::shared_ptr<ZQListenerGroupDynamic>& post, bool like);

// A comment or reply written on a post (the comment sections' "kReplySuccessNotification"
// of a group post) counts at once in the posts of the lists `shown` gives, each post record
// once however many of the lists hold it; its rows follow the count. Until `owner` goes.
void lgFollowPostComments(QObject* owner, std::function<QList<const ZQList<ZQLGDynamicFrame>*>()> shown);

// The share menu for the post of `group`, springing from `from`.
void lgSharePost(const std::shared_ptr<ZQListenerGroupDetail>& group,
                 const std::shared_ptr<ZQListenerGroupDynamic>& post, ui::View* from);

// The topic list of `keyword` in `group`, pushed animated on `nav` (deleted without one).
ZQLGTopicViewController* lgPushTopicList(ui::NavigationController* nav,
                                         const std::shared_ptr<ZQListenerGroupDetail>& group, const QString& keyword);

}  // namespace zq
