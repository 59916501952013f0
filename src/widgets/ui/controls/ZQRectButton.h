#pragma once
// A button with its picture above its title and a red count badge near the picture's
// top-right corner; four of them sit side by side across the account tab's header.
#include "platform/ui/Button.h"

namespace zq {

class ZQBadge;

class ZQRectButton : public ui::Button {
  Q_OBJECT
 public:
  // As an interface file makes it: frame, picture and title first, then title centred,
  // picture at the top, no darkening while pressed, count 0 and the badge added at the
  // picture's top-right corner.
  explicit ZQRectButton(const QRectF& frame = QRectF(), const ui::Image& image = ui::Image(),
                        const QString& title = QString(), QObject* parent = nullptr);

  ZQBadge* badgeView();
  qint64 badgeCount() const { return m_badgeCount; }
  // Passes the count on (the badge hides itself for 0 or less); a positive count
  // re-places the badge across the screen.
  void setBadgeCount(qint64 count);
  // x = (screen width − 3) / 4 / 2 + 15 − badge width / 3: four buttons across the screen.
  void updateBadgeFrame();

  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
  QRectF imageRectForContentRect(const QRectF& contentRect) const override;

 private:
  ZQBadge* m_badge = nullptr;
  qint64 m_badgeCount = 0;
};

}  // namespace zq
