/*
 * Builds a back button inside a bar item and ties its tap to the command attached to that item.
 * The item is kept weakly in the screen's property bag and made again if it has been destroyed. A
 * tap goes through clickBackBtn, which looks the item up afresh, so after setCustomBackButtonItem
 * the command of the newly set item is the one that runs.
 */
#include "screen/ui/NavigationBarItem.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "reader/framework/base/ZQRCommand.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kNavigationBarItemItem = "customBackButtonItem";
}

ui::BarButtonItem* customBackButtonItem(ui::ViewController* vc) {
  if (!vc) return nullptr;
  if (const auto* p = vc->associated().get<QPointer<ui::BarButtonItem>>(kNavigationBarItemItem); p && *p) return p->data();
  registerScreenArt();
  auto* button = new ui::Button(ui::Button::Type::System);
  button->setImage(ui::ImageStore::named(QStringLiteral("back_icon")));
  button->setFrame(QRectF(0, 0, 60, 44));
  button->setImageEdgeInsets(ui::EdgeInsets{0, 0, 0, 10});
  button->setAccessibilityLabel(QStringLiteral("返回按钮"));
  // The handler holds the screen weakly; clickBackBtn returns at once on null.
  QPointer<ui::ViewController> screen(vc);
  button->addTarget(vc, ui::TouchUpInside, [screen](ui::Control*) { clickBackBtn(screen); });
  ui::NavigationController::markBackControl(button);
  auto* container = new ui::View(QRectF(0, 0, 60, 44));
  container->addSubview(button);
  auto* item = new ui::BarButtonItem(container, vc);
  container->setTintColor(style::kWhite);
  vc->associated().set(kNavigationBarItemItem, QPointer<ui::BarButtonItem>(item));
  return item;
}

void setCustomBackButtonItem(ui::ViewController* vc, ui::BarButtonItem* item) {
  if (vc) vc->associated().set(kNavigationBarItemItem, QPointer<ui::BarButtonItem>(item));
}

void clickBackBtn(ui::ViewController* vc) {
  if (!vc) return;
  // Makes the item if there is none yet; no command is attached to it here.
  ui::BarButtonItem* item = customBackButtonItem(vc);
  ZQRCommand::executeAttached(item);
}

}  // namespace zq
