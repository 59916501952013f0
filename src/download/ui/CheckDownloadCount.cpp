/*
 * Gates chapter downloads on today's quota: a positive count passes at once, while zero or less
 * puts an alert over the whole screen and refuses.
 */
#include "download/ui/CheckDownloadCount.h"

#include "account/CheckAccountLogin.h"
#include "download/ZQDownloadCount.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

bool checkDownloadLeftCount(ui::ViewController* vc) {
  if (ZQDownloadCount::getLeftDownloadCount() > 0) return true;
  // The button block runs after this function has returned, when the screen may already be
  // destroyed; the guarded pointer is then null and the tap does nothing.
  QPointer<ui::ViewController> screen(vc);
  auto* alert = new ZQAlertView(
      QStringLiteral("下载章节"),
      QStringLiteral("普通会员每日可以下载100章，您今天还可以下载0章。升级为VIP会员可以无限下载，一个月VIP会员仅需要6元哦！"),
      {QStringLiteral("取消"), QStringLiteral("升级会员")}, [screen](qint64 index) {
        // The index follows the title list above: 0 is 取消, 1 is 升级会员.
        if (index != 1 || !screen) return;
        if (!currentLoginUserId()) {
          checkloginWithVC(screen);
          return;
        }
        if (ui::NavigationController* nav = screen->navigationController())
          nav->pushViewController(new ZQVipMemberVC, true);
      });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
  return false;
}

}  // namespace zq
