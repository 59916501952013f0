/*
 * Does the frame arithmetic for list screens as free functions that keep no state of their own:
 * the caller owns the hint flag and the retry count, and passes in the views. The host's height is
 * shared out between the top inset, the table and whatever sits at the bottom, either the banner
 * or the edit bar. The edit mode is stored nowhere but in the hidden flag of the select-all
 * button, so the two add functions have to run before toggleListEditBars can switch anything.
 */
#include "detail/ui/ZQListScreenParts.h"

#include "ads/ui/ZQScreenAds.h"
#include "detail/ui/ZQDetailArt.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "widgets/ui/ZQAppStyle.h"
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
  // A key found in the defaults leaves `checked` false, so later calls look the key up again and
  // still return here.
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
  // Keeps the row from stepping backwards: with 0.4 stored and 0.3 live the row gets 0.4, and once
  // the live value reaches 0.4 it takes over.
  if (downloads.downloadingTaskId() == itemId && downloads.progress() >= storedProgress) return downloads.progress();
  return storedProgress;
}

void placeReceivedListBanner(ui::View* host, ui::View* banner, ui::View* table, double topInset) {
  if (!host || !banner || !table) return;
  const QRectF b = host->bounds();
  const double h = banner->frame().height();
  banner->setHidden(false);
  banner->setFrame(QRectF(0, b.height() - h, b.width(), h));
  // Only the height changes, so the table must already start at `topInset`. With a host 600 high,
  // a banner of 50 and an inset of 42, the table gets 508 and ends at 550, where the banner
  // begins.
  const QRectF t = table->frame();
  table->setFrame(QRectF(t.x(), t.y(), t.width(), b.height() - h - topInset));
}

bool shouldRetryListBanner(qint64& failCount) {
  // Starting from 0, ten calls return true, the eleventh returns false and resets the count, and
  // the twelfth returns true again. A successful load does not touch the count here; that is up to
  // the caller.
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
  // A banner of zero height keeps its frame, so the function returns 0 for it and no room is
  // reserved. A hidden banner with a height is still positioned, though it too counts as 0.
  if (banner->frame().height() != 0) banner->setFrame(QRectF(0, b.height() - bannerHeight, b.width(), bannerHeight));
  return banner->isHidden() ? 0 : banner->frame().height();
}

ZQBatchDeleteConfirmV* addListDeleteBar(ui::View* host, double barHeight, std::function<void(bool cancelled)> onTap) {
  const QRectF b = host->bounds();
  auto* bar = new ZQBatchDeleteConfirmV(QRectF(0, b.height(), b.width(), barHeight), std::move(onTap));
  host->addSubview(bar);
  return bar;
}

ui::Button* addListSelectAllButton(ui::View* host, QObject* owner, std::function<void(ui::Button*)> onTap) {
  registerDetailArt();
  const double w = host->bounds().width();
  auto* b = new ui::Button(ui::Button::Type::Custom);
  b->setFrame(QRectF(w - 80, 0, 80, 42));
  b->setTitle(QStringLiteral("全选"));
  b->setTitleColor(style::kBlack);
  b->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  b->setImage(ui::ImageStore::named(QStringLiteral("download_unselected")));
  b->setImage(ui::ImageStore::named(QStringLiteral("download_selected")), ui::StateSelected);
  b->setTitleEdgeInsets(ui::EdgeInsets{0, -65, 0, 0});
  b->setImageEdgeInsets(ui::EdgeInsets{0, 42.5, 0, 0});
  b->addTarget(owner, ui::TouchUpInside, [onTap = std::move(onTap), b](ui::Control*) { onTap(b); });
  // Must start hidden, because toggleListEditBars takes a hidden button to mean that the edit mode
  // is off.
  b->setHidden(true);
  host->addSubview(b);
  return b;
}

void toggleListEditBars(ui::ViewController* vc, ui::Button* selectAll, ZQBatchDeleteConfirmV* bar, ui::View* table,
                        double topInset, double barHeight) {
  if (!vc || !selectAll || !bar) return;
  selectAll->setHidden(!selectAll->isHidden());
  vc->view()->bringSubviewToFront(selectAll);
  vc->view()->bringSubviewToFront(bar);
  // Read after the flip above: a button that was hidden is now visible, which means entering.
  // Reading it before the flip would swap the two branches.
  const bool entering = !selectAll->isHidden();
  QPointer<ui::ViewController> screen(vc);
  QPointer<ZQBatchDeleteConfirmV> bottomBar(bar);
  QPointer<ui::View> list(table);
  ui::Animator::animate(0.2, [screen, bottomBar, list, entering, topInset, barHeight] {
    // With a null `table` the button has already flipped, but neither the bar nor the table moves.
    if (!screen || !bottomBar || !list) return;
    const QRectF b = screen->view()->bounds();
    const QRectF t = list->frame();
    if (entering) {
      list->setFrame(QRectF(t.x(), t.y(), t.width(), b.height() - topInset - barHeight));
      bottomBar->setFrame(QRectF(0, b.height() - barHeight, b.width(), barHeight));
    } else {
      // The banner is looked up when leaving, since it may have come or gone during editing. With
      // a view 600 high, an inset of 42 and a visible banner of 60, the table goes back to 498;
      // without a banner it gets 558.
      ui::View* banner = adView(screen);
      const double bannerHeight = banner && !banner->isHidden() ? banner->frame().height() : 0;
      list->setFrame(QRectF(t.x(), t.y(), t.width(), b.height() - topInset - bannerHeight));
      bottomBar->setFrame(QRectF(0, b.height(), b.width(), barHeight));
    }
  });
}

}  // namespace zq
