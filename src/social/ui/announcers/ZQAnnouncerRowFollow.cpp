/*
 * Runs a row's follow or unfollow from the tap to the service's answer, and carries a changed
 * record into other lists. The asked state is already in the record when the flow starts, so
 * isFollow picks the branch: 1 sends the request at once, 0 waits for the alert. Rows are held
 * weakly and the record is shared by the callbacks, so a late reply can still correct the record
 * after its cell is gone or reused.
 */
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
// The row still shows `announcer`: a reply may come after the row was reused.
bool announcerRowShows(const QPointer<ZQAnnouncerListCell>& cell, const std::shared_ptr<ZQAnnouncer>& announcer) {
  // Compares the record pointers, not their ids: another record object with the same aId does not
  // count. The QPointer is null once the cell has been destroyed.
  return cell && cell->cellData() == announcer;
}

// Shows `state` on the rows bound to `announcer`: the row tapped while it still shows it,
// and any row of its table bound to it since (reloaded or scrolled while the request was
// out, the table can hand the record to another cell, bound to the state asked for).
void showFollowStateOnRows(const QPointer<ZQAnnouncerListCell>& tapped, const QPointer<ui::TableView>& table,
                           const std::shared_ptr<ZQAnnouncer>& announcer, qint64 state) {
  // The tapped row is handled apart from the loop, since it may no longer be among the visible
  // cells or the table may be gone. The loop skips it so that it is not set twice.
  if (announcerRowShows(tapped, announcer)) tapped->setFollowState(state);
  if (!table) return;
  for (ui::TableViewCell* cell : table->visibleCells()) {
    auto* row = qobject_cast<ZQAnnouncerListCell*>(cell);
    if (row && row != tapped && row->cellData() == announcer) row->setFollowState(state);
  }
}

void announcerRowErrorTip(const ZQErrorPtr& error) {
  ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(), QString());
}
}  // namespace

void followFromAnnouncerRow(QObject* screen, const std::shared_ptr<ZQAnnouncer>& announcer, ZQAnnouncerListCell* cell,
                            const QString& unfollowedTip, std::function<void(bool unfollowed)> accepted) {
  // The login check comes first, so it runs even when the record or the cell is null.
  if (!checkloginWithVC(screen) || !announcer || !cell) return;
  QPointer<ZQAnnouncerListCell> row(cell);
  // Null when the cell's direct parent is not a table; then just the tapped row can be updated
  // later.
  QPointer<ui::TableView> table(qobject_cast<ui::TableView*>(cell->superview()));
  if (announcer->isFollow == 1) {
    cell->setFollowState(1);
    ZQFollowManager::shareFollowManager().followAnnouncer(
        announcer,
        [accepted] {
          // The tip and the caller's callback are handed to the main queue, in that order.
          dispatchMain([accepted] {
            ZQTranslucenceView::showTipsWithTitle(QStringLiteral("关注成功"), QString());
            if (accepted) accepted(false);
          });
        },
        [row, table, announcer](const ZQErrorPtr& error) {
          announcerRowErrorTip(error);
          // The request was for 1, so a refusal returns the record to 0 before the rows are
          // redrawn.
          announcer->isFollow = 0;
          showFollowStateOnRows(row, table, announcer, 0);
        });
    return;
  }
  // Past the branch above, 0 alone means an unfollow; any other value ends here without an alert.
  if (announcer->isFollow != 0) return;
  auto* alert = new ZQAlertView(
      QStringLiteral("取消关注"), QStringLiteral("确定取消关注？"), {QStringLiteral("取消"), QStringLiteral("确定")},
      [row, table, announcer, unfollowedTip, accepted](qint64 index) {
        // Index 1 is "确定", the second title. Every other index counts as keeping the follow, and
        // no request is sent.
        if (index != 1) {
          // Kept: the record follows again, as the row still shows.
          announcer->isFollow = 1;
          return;
        }
        // The rows turn to unfollowed before the service answers; the refusal block below sets
        // them back to 1.
        showFollowStateOnRows(row, table, announcer, 0);
        ZQFollowManager::shareFollowManager().cancelFollowAnnouncer(
            announcer,
            [unfollowedTip, accepted] {
              dispatchMain([unfollowedTip, accepted] {
                ZQTranslucenceView::showTipsWithTitle(unfollowedTip, QString());
                if (accepted) accepted(true);
              });
            },
            [row, table, announcer](const ZQErrorPtr& error) {
              announcerRowErrorTip(error);
              announcer->isFollow = 1;
              showFollowStateOnRows(row, table, announcer, 1);
            });
      });
  // The function returns with the alert still open; the unfollow goes on from the alert's block.
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

void putBackAskedFollowState(const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!announcer || !ZQUserManager::shareUserManager().clientIsLogin()) return;
  // Swaps 0 and 1. The range test matters because the subtraction would turn another value, such
  // as 2, into -1.
  if (announcer->isFollow == 0 || announcer->isFollow == 1) announcer->isFollow = 1 - announcer->isFollow;
}

std::shared_ptr<ZQAnnouncer> announcerOfFollowNotification(const Notification& notification) {
  if (!notification.userInfo) return nullptr;
  return notification.userInfo->value(QString::fromLatin1(kNotificationAnnouncerFollowStateChange))
      .value<std::shared_ptr<ZQAnnouncer>>();
}

std::optional<ZQList<ZQAnnouncer>> replacingFirstAnnouncer(const ZQList<ZQAnnouncer>& list,
                                                          const std::shared_ptr<ZQAnnouncer>& changed) {
  if (!changed) return std::nullopt;
  // The edit is made on a copy, so the caller's list keeps its old record. With aIds 5, 7, 7 and a
  // changed record of 7, the second entry is replaced and the third stays.
  ZQList<ZQAnnouncer> copy = list;
  for (auto& a : copy) {
    if (a && a->aId == changed->aId) {
      a = changed;
      return copy;
    }
  }
  return std::nullopt;
}

}  // namespace zq
