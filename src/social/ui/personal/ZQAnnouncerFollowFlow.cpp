/*
 * Carries a row's follow or unfollow wish through to the follow manager and undoes it on refusal.
 * The branch depends on the isFollow value the row has already written: 1 sends at once, 0 sends
 * only after a confirmation. The callbacks share the record and hold the row weakly, since the row
 * may be gone before the answer.
 */
#include "social/ui/personal/ZQAnnouncerFollowFlow.h"

#include <QPointer>

#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "social/ZQFollowManager.h"
#include "social/ui/ZQAnnouncerListCell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

void followAnnouncerFromRow(const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell,
                            std::function<void(bool unfollowed)> accepted) {
  if (!announcer) return;
  QPointer<ZQAnnouncerListCell> row(cell);
  auto restore = [row, announcer](qint64 previous, const ZQErrorPtr& error) {
    announcer->isFollow = previous;
    // A list row can be given another announcer while the request runs, so the button is reset
    // only if the row still shows this record. The record itself is restored either way.
    if (row && row->cellData() == announcer) row->setFollowState(previous);
    if (error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
  };
  // Makes the success callback for either direction; the tip and accepted are passed to the main
  // thread.
  auto done = [accepted](bool unfollowed) {
    return [accepted, unfollowed] {
      dispatchMain([accepted, unfollowed] {
        ZQTranslucenceView::showTipsWithTitle(unfollowed ? QStringLiteral("取消关注") : QStringLiteral("关注成功"), QString());
        if (accepted) accepted(unfollowed);
      });
    };
  };
  if (announcer->isFollow == 1) {
    if (row) row->setFollowState(1);
    ZQFollowManager::shareFollowManager().followAnnouncer(announcer, done(false),
                                                          [restore](const ZQErrorPtr& error) { restore(0, error); });
  } else if (announcer->isFollow == 0) {
    auto* alert = new ZQAlertView(
        QStringLiteral("取消关注"), QStringLiteral("确定取消关注？"), {QStringLiteral("取消"), QStringLiteral("确定")},
        [row, announcer, restore, done](qint64 index) {
          // Index 1 is the confirm button, second in the list above; any other index counts as a
          // refusal.
          if (index != 1) {
            // Kept: the record follows still, as the row shows.
            announcer->isFollow = 1;
            return;
          }
          if (row) row->setFollowState(0);
          // The value to return to is 1 here, because isFollow already holds 0. The follow branch
          // restores 0 for the same reason.
          ZQFollowManager::shareFollowManager().cancelFollowAnnouncer(
              announcer, done(true), [restore](const ZQErrorPtr& error) { restore(1, error); });
        });
    auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
    overlay->showView(alert, 0);
  }
}

}  // namespace zq
