#pragma once
// A base view with a centred grey spinner that its owner starts and stops through a
// display option (bit 0 on starts it).
#include "platform/ui/View.h"

namespace zq::ui {
class ActivityIndicatorView;
}

namespace zq {

class ZQSubBaseView : public ui::View {
 public:
  explicit ZQSubBaseView(const QRectF& frame, QObject* parent = nullptr);

  ui::ActivityIndicatorView* loadingView() const { return m_spinner; }
  qint64 displayOption() const { return m_displayOption; }
  void setDisplayOption(qint64 option) { m_displayOption = option; }
  void changeViewWithOption(qint64 option);

 private:
  ui::ActivityIndicatorView* m_spinner = nullptr;
  qint64 m_displayOption = 0;
};

}  // namespace zq
