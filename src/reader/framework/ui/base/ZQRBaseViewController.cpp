/*
 * Builds a screen's own navigation bar when its view loads and keeps it on top and tinted at each
 * layout pass. Title and visibility can be set before loading: they wait in members that
 * viewDidLoad reads, while later calls also change the live bar. The bar and its item are held by
 * guarded pointers, so the methods test them before use and do without them when they are null.
 */
#include "reader/framework/ui/base/ZQRBaseViewController.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQRBaseLeftSpacer = -23;
constexpr double kZQRBaseRightSpacer = -15;
constexpr double kZQRBasePlayingButtonSide = 40;
// The values 2 and -2 cancel out, so the image is shifted by 2 points and keeps its size; the
// right-hand pair does the same with 1.
const ui::EdgeInsets kZQRBaseLeftImageInsets{2, 0, -2, 0};
const ui::EdgeInsets kZQRBaseRightImageInsets{1, 0, -1, 0};
}  // namespace

ZQRBaseViewController::ZQRBaseViewController(QObject* parent) : ZQBaseVC(parent) {}

void ZQRBaseViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  // The now-playing button sits in this screen's own bar, not in the app's custom one.
  setPlayingButtonAlwaysRight(this, false);
  if (ui::NavigationController* nav = navigationController()) nav->setNavigationBarHidden(true, false);

  auto* bar = new ui::NavigationBar;
  bar->setFrame(QRectF(0, 0, Device::profile().screenSize().width(), kZqrNavigationBarHeight));
  view()->addSubview(bar);
  bar->setTranslucent(false);
  bar->setBarTintColor(zqrColor1BBC9B());
  bar->setTitleTextAttributes(zqrSystemFont(style::kTitleFontSize, true), style::kWhite);
  m_zqrNavigationBar = bar;

  // Starts with the title recorded by setZqrTitle, so a title set before loading is not lost.
  auto* item = new ui::NavigationItem(m_pendingTitle, this);
  bar->setItems({item});
  m_zqrNavigationItem = item;

  // This runs after the bar exists, so hiding takes effect on it at once. For example, a child
  // page without a navigation controller ends with height 0, but with the force flag set it keeps
  // 64.
  if ((m_hideZqrNavigationBar || !navigationController()) && !m_forceShowZqrNavigationBar)
    setHideZqrNavigationBar(true);
  setAutomaticallyAdjustsScrollViewInsets(false);

  item->setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(kZQRBaseLeftSpacer)});
  // The button's callback may outlive the screen; the guarded pointer then reads null and the tap
  // does nothing.
  QPointer<ZQRBaseViewController> self(this);
  ZQNavigationBarPlayingButton* playing = ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(
      QRectF(0, 0, kZQRBasePlayingButtonSide, kZQRBasePlayingButtonSide), [self](ZQNavigationBarPlayingButton* button, ui::NavigationController*) {
        if (self) presentPlayerSoloVCFromBarItem(self, button);
      });
  setRightPlayingItem(this, playing);
  item->setRightBarButtonItems({ui::BarButtonItem::fixedSpace(kZQRBaseRightSpacer), new ui::BarButtonItem(playing)});
  detectPlayManagerPlayState(this);
}

void ZQRBaseViewController::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  if (!m_zqrNavigationBar) return;
  // Subclasses add their views after the bar, and those would otherwise cover it.
  view()->bringSubviewToFront(m_zqrNavigationBar);
  applyBarItemLooks();
}

// Called only from the layout pass, which has already checked that the bar exists; here just the
// item is tested.
void ZQRBaseViewController::applyBarItemLooks() {
  if (!m_zqrNavigationItem) return;
  // The bar's item views in item order; a view the bar made for an image item gets the
  // image insets, a custom view only the tint.
  const auto apply = [](const QList<ui::BarButtonItem*>& items, const QList<ui::View*>& views,
                        const ui::EdgeInsets& insets) {
    // Counts item views, not items, because spacers are skipped. On the right side the list is
    // spacer, playing button: the spacer leaves the index at 0, so the button is matched with view
    // 0.
    int at = 0;
    for (ui::BarButtonItem* item : items) {
      if (item->isFixedSpace()) continue;
      // value() yields null when there are fewer views than items, as when the bar has not made
      // them yet, and the item is then passed over.
      ui::View* v = views.value(at++);
      if (!v) continue;
      v->setTintColor(style::kWhite);
      if (auto* button = qobject_cast<ui::Button*>(v); button && !item->customView()) button->setImageEdgeInsets(insets);
    }
  };
  apply(m_zqrNavigationItem->leftBarButtonItems(), m_zqrNavigationBar->leftItemViews(), kZQRBaseLeftImageInsets);
  apply(m_zqrNavigationItem->rightBarButtonItems(), m_zqrNavigationBar->rightItemViews(), kZQRBaseRightImageInsets);
}

void ZQRBaseViewController::setHideZqrNavigationBar(bool hide) {
  // Recorded before the null test, so that a call made before loading still reaches viewDidLoad.
  m_hideZqrNavigationBar = hide;
  if (!m_zqrNavigationBar) return;
  m_zqrNavigationBar->setHidden(hide);
  QRectF frame = m_zqrNavigationBar->frame();
  // Only the height changes; position and width stay, so showing the bar again restores it to 64
  // in the same place.
  frame.setHeight(hide ? 0 : kZqrNavigationBarHeight);
  m_zqrNavigationBar->setFrame(frame);
}

void ZQRBaseViewController::setForceShowZqrNavigationBar(bool force) {
  m_forceShowZqrNavigationBar = force;
  if (force) setHideZqrNavigationBar(false);
}

QString ZQRBaseViewController::zqrTitle() const { return m_zqrNavigationItem ? m_zqrNavigationItem->title() : m_pendingTitle; }

void ZQRBaseViewController::setZqrTitle(const QString& title) {
  // Stored even when the item exists, as zqrTitle falls back to this copy if the item is gone.
  m_pendingTitle = title;
  if (m_zqrNavigationItem) m_zqrNavigationItem->setTitle(title);
}

ui::View* ZQRBaseViewController::zqrTitleView() const {
  return m_zqrNavigationItem ? m_zqrNavigationItem->titleView() : nullptr;
}

// Takes effect only once the item exists. Unlike the title, a view passed earlier is not recorded,
// so call this after the view has loaded.
void ZQRBaseViewController::setZqrTitleView(ui::View* view) {
  if (m_zqrNavigationItem) m_zqrNavigationItem->setTitleView(view);
}

}  // namespace zq
