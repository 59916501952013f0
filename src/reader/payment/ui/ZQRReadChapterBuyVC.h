#pragma once
// A reading page that is one buy view over its whole view. It neither fills the view nor
// handles its button: whoever shows the page does both (the reading screen shows unpaid
// chapters through its text page instead).
#include "reader/reading/ui/ZQRReadPageVC.h"

namespace zq {

class ZQRReaderBuyCell;

class ZQRReadChapterBuyVC : public ZQRReadPageVC {
  Q_OBJECT
 public:
  using ZQRReadPageVC::ZQRReadPageVC;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  ZQRReaderBuyCell* buyView() const { return m_buyView; }

 private:
  ZQRReaderBuyCell* m_buyView = nullptr;
};

}  // namespace zq
