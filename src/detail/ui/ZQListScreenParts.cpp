#include "detail/ui/ZQListScreenParts.h"

#include "ads/ui/ZQScreenAds.h"
#include "download/ZQNewDownloadManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
constexpr int kMaxBannerRetries = 10;
constexpr double kFirstPlayHintSeconds = 6;
const QString kFirstPlayHint = QStringLiteral("再次点击章节名可以暂停播放");
}  // namespace

void showListFirstPlayHintOnce(bool& checked) {
  const QString key = QString::fromLatin1(kListFirstPlayHintKey);
  UserDefaults& defaults = UserDefaults::standard();
  if (checked || defaults.contains(key)) return;
  checked = true;
  defaults.setBool(true, key);
  defaults.synchronize();
  ZQTranslucenceView::showTipsWithTitle(kFirstPlayHint, QString(), kFirstPlayHintSeconds);
}

double listRowDownloadProgress(qint64 state, double storedProgress, qint64 itemId) {
  if (state == 1) return storedProgress;
  if (state != 2) return 0;
  const ZQNewDownloadManager& downloads = ZQNewDownloadManager::sharedDownloadManager();
  if (downloads.downloadingTaskId() == itemId && downloads.progress() >= storedProgress) return downloads.progress();
  return storedProgress;
}

void placeReceivedListBanner(ui::View* host, ui::View* banner, ui::View* table, double topInset) {
  if (!host || !banner || !table) return;
  const QRectF b = host->bounds();
  const double h = banner->frame().height();
  banner->setHidden(false);
  banner->setFrame(QRectF(0, b.height() - h, b.width(), h));
  const QRectF t = table->frame();
  table->setFrame(QRectF(t.x(), t.y(), t.width(), b.height() - h - topInset));
}

bool shouldRetryListBanner(qint64& failCount) {
  if (failCount >= kMaxBannerRetries) {
    failCount = 0;
    return false;
  }
  ++failCount;
  return true;
}

void hideListBanner(ui::ViewController* vc, ui::View* host, ui::View* banner, ui::View* table,
                    double topInset) {
  if (!host || !table) return;
  if (banner == adView(vc)) destoryAdsView(vc);
  else if (banner) banner->removeFromSuperview();
  const QRectF b = host->bounds();
  table->setFrame(QRectF(0, topInset, b.width(), b.height() - topInset));
}

double layoutListBanner(ui::ViewController* vc, ui::View* host, double bannerHeight) {
  ui::View* banner = adView(vc);
  if (!banner) return 0;
  const QRectF b = host->bounds();
  if (banner->frame().height() != 0) banner->setFrame(QRectF(0, b.height() - bannerHeight, b.width(), bannerHeight));
  return banner->isHidden() ? 0 : banner->frame().height();
}

}  // namespace zq
