/*
 * Builds the bar from two background pictures, four tab items and a play item, then keeps one
 * selected index in step with what the items show. A tap on a tab travels from the item's callback
 * into setSelectedIndex, which repaints the items and reports the index onward. Badge calls find
 * their item by tag, while play state, play taps and the cover go straight to the play item.
 */
#include "app/ui/ZQTabbar.h"

#include "app/ui/ZQTabArt.h"
#include "app/ui/ZQTabbarItem.h"
#include "base/BlurCover.h"
#include "base/ImageAddition.h"
#include "base/ImageWebCache.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "player/ui/ZQTabbarPlayItem.h"

#include <QPointer>
#include <cmath>

namespace zq {

ZQTabbar::ZQTabbar(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerTabArt();
  setFrame(frame);
  m_normalImages = {QStringLiteral("listen"), QStringLiteral("mine"), QStringLiteral("discover"),
                    QStringLiteral("account")};
  m_selectedImages = {QStringLiteral("listen_click"), QStringLiteral("mine_click"), QStringLiteral("discover_click"),
                      QStringLiteral("account_click")};
  m_titles = {QStringLiteral("听吧"), QStringLiteral("我的"), QStringLiteral("发现"), QStringLiteral("帐号")};
  setupBackground();
  createTabItem();
  setSelectedIndex(0);
  // The play item exists only once createTabItem has run, and that in turn reads the image and
  // title lists filled above. The selection of tab 0 reaches no callback, since none can be set
  // yet.
  m_playItem->setCureentImage(ui::ImageStore::named(QStringLiteral("square_loading")));
}

void ZQTabbar::setupBackground() {
  const double w = frame().width(), h = frame().height();
  // The bar's back is two fills across the screen: painted at each draw rather than kept
  // as pixels (300 KB at scale 2).
  m_bg = new ui::ImageView(ui::ImageStore::named(QStringLiteral("Tab-Bar_bg")).paintedEachDraw());
  m_bg->setFrame(QRectF(0, 0, w, h));
  addSubview(m_bg);
  m_playBg = new ui::ImageView(ui::ImageStore::named(QStringLiteral("Tab-Bar_bg2")));
  m_playBg->setFrame(QRectF(std::ceil((w - 55) / 2), -14.5, 55, 64));
  // Centring overrides the rounded x from the line before: at width 390 the frame starts at 168,
  // then moves to 167.5.
  m_playBg->setCenter(QPointF(w / 2, m_playBg->center().y()));
  addSubview(m_playBg);
}

void ZQTabbar::createTabItem() {
  const double w = frame().width(), h = frame().height(), slotWidth = w / 5;
  for (int i = 0; i < 4; ++i) {
    // Slot 2 of the five is left free for the play item, so tags 0, 1, 2, 3 land in slots 0, 1, 3,
    // 4. At width 375 the tab with tag 2 starts at 225.
    const int slot = i < 2 ? i : i + 1;
    auto* item = new ZQTabbarItem(QRectF(slot * slotWidth, 0, slotWidth, h), ui::ImageStore::named(m_normalImages[i]),
                                  ui::ImageStore::named(m_selectedImages[i]), m_titles[i]);
    item->setItemTapBlock([this](int tag) { setSelectedIndex(tag); });
    item->setTag(i);
    addSubview(item);
  }
  m_playItem = new ZQTabbarPlayItem(QRectF(2 * w / 5, -14, w / 5, 64));
  addSubview(m_playItem);
}

ZQTabbarItem* ZQTabbar::itemAt(int index) const {
  // The cast skips the backgrounds and the play item, so their tags can't match by accident. An
  // unknown index gives null, which turns the badge calls into no-ops.
  for (ui::View* v : subviews())
    if (auto* item = qobject_cast<ZQTabbarItem*>(v); item && item->tag() == index) return item;
  return nullptr;
}

void ZQTabbar::setSelectedIndex(int index) {
  // Stored before the callback runs, so a callback that asks for the selected index gets the new
  // one. The index isn't range-checked: one that matches no tag deselects all four tabs and is
  // still reported.
  m_selectedIndex = index;
  for (ui::View* v : subviews())
    if (auto* item = qobject_cast<ZQTabbarItem*>(v)) item->setSelected(item->tag() == index);
  if (m_selectedBlock) m_selectedBlock(index);
}

void ZQTabbar::showBadgeWithItemIndex(int index) {
  if (ZQTabbarItem* item = itemAt(index)) item->showBadge(true);
}

void ZQTabbar::hideBadgeWithItemIndex(int index) {
  if (ZQTabbarItem* item = itemAt(index)) item->showBadge(false);
}

bool ZQTabbar::isPlaying() const { return m_playItem->playState(); }

void ZQTabbar::setIsPlaying(bool playing) { m_playItem->setPlayState(playing); }

void ZQTabbar::setPlayItemTapBlock(std::function<void()> block) { m_playItem->setItemBlock(std::move(block)); }

void ZQTabbar::setRoateCoverWithURL(const QString& url) {
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("square_default"));
  // The load may finish after the bar is gone, so the completion holds a guarded pointer and stops
  // when it is null.
  QPointer<ZQTabbar> self(this);
  zq_setImageWithURLProcessCompleted(
      m_playItem->bottomLayer(), url, placeholder,
      [self, placeholder](const ui::Image& image, const std::optional<NetError>& error, ImageCacheType, const QUrl&) {
        if (!self) return;
        ui::ImageView* cover = self->m_playItem->bottomLayer();
        if (error || image.isNull())
          imageTransferToCycleWith(cover, placeholder);
        else
          imageTransferToCycleWith(cover, scaleToSize(image, QSizeF(80, 80)));
      });
}

}  // namespace zq
