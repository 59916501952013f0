#include "account/ui/login/ZQAccountAlert.h"

#include "platform/foundation/Device.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

void showAccountAlert(const QString& title, const QString& message) {
  auto* alert = new ZQAlertView(title, message, {QStringLiteral("知道了")}, nullptr);
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

}  // namespace zq
