#pragma once
// Following from an announcer row: the row has already set the record's isFollow to what
// the user asked (1 follow, 0 unfollow). A follow goes at once; an unfollow asks
// "确定取消关注？" first. The button changes at once; once the service accepts, the tip
// shows and `accepted` runs (with whether it was an unfollow); a refusal puts the record
// and the button back and tips the error's text.
#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;
class ZQAnnouncerListCell;

void followAnnouncerFromRow(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell,
                            std::function<void(bool unfollowed)> accepted);

}  // namespace zq
