/*
 * Sets a screen's title, adds the app's bar and places a grey, wrapping line of text beneath it.
 */
#include "screen/ui/ZQRoleScreen.h"

#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/CustomNavigationBar.h"

namespace zq {

ui::Label* showScreenRole(ui::ViewController* vc, const QString& title, const QString& role) {
  vc->setTitle(title);
  addCustomNavigationBar(vc);
  setVCTitle(vc, title);
  auto* line = new ui::Label(role);
  line->setFont(ui::TextMetrics::shared().font(15));
  line->setTextColor(QColor(0x87, 0x87, 0x87));
  line->setTextAlignment(ui::TextAlignment::Center);
  line->setNumberOfLines(0);
  const QRectF b = vc->view()->bounds();
  line->setFrame(QRectF(20, customBarHeight() + 40, b.width() - 40, 60));
  vc->view()->addSubview(line);
  bringNavigationBarToFront(vc);
  return line;
}

}  // namespace zq
