/*
 * Builds a dimmed overlay with pictures for a given type, puts it over a host view and takes it
 * down on the first touch. showGuideWithType checks the stored dismissal, has initWithType build
 * the guide and records it as current; touchesBegan stores the dismissal and removes the view,
 * while dismiss removes it without storing. The picture positions are fixed numbers chosen by
 * screen class and system version, so they fit only the layout of the screens they point at.
 */
#include "app/ui/ZQGuideView.h"

#include "API/ZQNetManager.h"
#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QtMath>

namespace zq {

namespace {
// Holds the guide weakly: when the view is destroyed by other means, for example along with its
// host, the pointer reads null instead of dangling.
QPointer<ZQGuideView>& current() {
  static QPointer<ZQGuideView> guide;
  return guide;
}

bool beforeSeven() { return Device::compareSystemVersion(QStringLiteral("7.0")) < 0; }
}  // namespace

ZQGuideView::ZQGuideView(int type) : ui::View(QRectF(QPointF(0, 0), Device::profile().screenSize())), m_type(type) {
  registerScreenArt();
  auto* dim = new ui::View(bounds());
  dim->setBackgroundColor(style::kBlack);
  dim->setAlpha(0.5);
  // The dimming layer takes no touches, so that they land on the guide itself and reach
  // touchesBegan.
  dim->setUserInteractionEnabled(false);
  addSubview(dim);
}

QString ZQGuideView::typeStringWithType(int type) {
  switch (type) {
    case 4:
      return QStringLiteral("kGuideKeyListenBarRecommend");
    case 5:
      return QStringLiteral("kGuideKeyListenBarCategory");
    case 6:
      return QStringLiteral("kGuideKeySubCategory");
    default:
      return {};
  }
}

// Covers the types of typeStringWithType and adds 0 to 3. Those four would be recorded on a touch,
// but they are not looked up before showing and initWithType builds nothing for them.
QString ZQGuideView::dismissKeyForType(int type) {
  switch (type) {
    case 0:
      return QStringLiteral("kGuideKeyHomepage");
    case 1:
      return QStringLiteral("kGuideKeyBookDetail");
    case 2:
      return QStringLiteral("kGuideKeyMyCollect");
    case 3:
      return QStringLiteral("kGuideKeyListenerGroup");
    default:
      return typeStringWithType(type);
  }
}

void ZQGuideView::showGuideWithType(int type, ui::View* view) {
  const QString key = typeStringWithType(type);
  // Types without a key read as never dismissed, like an absent value.
  if (!key.isEmpty() && UserDefaults::standard().integerForKey(key) == 1) return;
  ZQGuideView* guide = initWithType(type);
  current() = guide;
  if (!guide) return;
  ui::View* host = view ? view : ui::Window::keyWindow();
  if (host)
    host->addSubview(guide);
  else
    guide->deleteLater();
}

ZQGuideView* ZQGuideView::curGuideView() { return current(); }

ZQGuideView* ZQGuideView::initWithType(int type) {
  ZQGuideView* guide = nullptr;
  switch (type) {
    case 4:
      guide = new ZQGuideView(type);
      guide->initListenerBarRecommendGuide();
      break;
    case 5:
      // Checked before anything is allocated, so returning null leaves nothing to free. The caller
      // then has no current guide and the dismissal stays unrecorded, which lets the guide show on
      // a later call.
      if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) return nullptr;
      guide = new ZQGuideView(type);
      guide->initListenerBarCategoryGuide();
      break;
    case 6:
      guide = new ZQGuideView(type);
      guide->initSubCategoryGuide();
      break;
    default:
      break;
  }
  return guide;
}

void ZQGuideView::dismiss() {
  if (ZQGuideView* guide = current()) {
    guide->removeFromSuperview();
    guide->deleteLater();
  }
  current() = nullptr;
}

void ZQGuideView::touchesBegan(const ui::TouchSet& touches, ui::TouchEvent* event) {
  ui::View::touchesBegan(touches, event);
  const QString key = dismissKeyForType(m_type);
  if (!key.isEmpty()) {
    UserDefaults::standard().setInteger(1, key);
    UserDefaults::standard().synchronize();
  }
  removeFromSuperview();
  // Another guide may have become current in the meantime, and its pointer must survive the
  // removal of this one.
  if (current() == this) current() = nullptr;
  // The deletion is deferred because this runs inside the view's own touch handler.
  deleteLater();
}

ui::ImageView* ZQGuideView::addPicture(const QString& name) {
  auto* picture = new ui::ImageView(ui::ImageStore::named(name));
  addSubview(picture);
  return picture;
}

void ZQGuideView::initListenerBarRecommendGuide() {
  ui::ImageView* classify = addPicture(QStringLiteral("classify"));
  ui::ImageView* fenlei = addPicture(QStringLiteral("fenlei"));
  const double x = currentResolution() == ZQDeviceResolutionLarger ? 95 : 80;
  fenlei->setFrame(QRectF(x, beforeSeven() ? 0 : 20, 44, 45));
  // Hangs the larger picture off the small one: on the Larger class from 7.0 on, fenlei at (95,
  // 20) ends at y 65, which puts classify at (125, 55).
  classify->setFrame(QRectF(fenlei->frame().left() + 30, fenlei->frame().bottom() - 10, 160, 80));
}

void ZQGuideView::initListenerBarCategoryGuide() {
  ui::ImageView* original = addPicture(QStringLiteral("original classification"));
  ui::ImageView* sub = addPicture(QStringLiteral("subclassification"));
  ui::ImageView* zhu = addPicture(QStringLiteral("zhufenlei"));
  ui::ImageView* zi = addPicture(QStringLiteral("zifenlei"));
  const bool old = beforeSeven();
  zhu->setFrame(QRectF(5, old ? 93 : 113, 80, 75));
  // The tablet test comes first, so a tablet gets 310 whatever its resolution class; classes not
  // named here keep 160.
  double ziX = 160;
  if (Device::profile().isTablet())
    ziX = 310;
  else if (currentResolution() == ZQDeviceResolutionLarger)
    ziX = 200;
  else if (currentResolution() == ZQDeviceResolution1334)
    ziX = 180;
  zi->setFrame(QRectF(ziX, old ? 100 : 120, 76, 40));
  original->setFrame(QRectF(zhu->frame().width() / 2, zhu->frame().top() - 60, 275, 55));
  // Placed from the zi picture, so it follows the offset chosen above: zi at (160, 120) is 40
  // high, which gives (59, 165).
  sub->setFrame(QRectF(zi->frame().left() - 101, zi->frame().bottom() + 5, 208, 75));
}

void ZQGuideView::initSubCategoryGuide() {
  ui::ImageView* left = addPicture(QStringLiteral("arrows"));
  ui::ImageView* right = addPicture(QStringLiteral("arrows"));
  ui::ImageView* around = addPicture(QStringLiteral("around"));
  const double w = Device::profile().width, h = Device::profile().height;
  // Counted up from the bottom edge: a height of 568 gives 418 in the default case, 667 in the
  // 1334 class gives 367, and 736 in the Larger class gives 386.
  double y0 = h - 150;
  if (currentResolution() == ZQDeviceResolutionLarger)
    y0 -= 200;
  else if (currentResolution() == ZQDeviceResolution1334)
    y0 -= 150;
  left->setFrame(QRectF(20, y0, 60, 17));
  right->setFrame(QRectF(w - 20 - 60, y0, 60, 17));
  // Both arrows use the same picture; half a turn makes the right one point the opposite way.
  right->setTransform(QTransform().rotateRadians(M_PI));
  around->setFrame(QRectF(0, y0 - 30, 141, 45));
  // Overrides the position set just above, of which only the size 141 by 45 remains. The centre
  // lands 7 below the arrows' top, as they are 17 high.
  around->setCenter(QPointF(w / 2, left->frame().bottom() - 10));
}

}  // namespace zq
