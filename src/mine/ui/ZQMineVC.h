#pragma once
// The mine tab's first screen (recent listens, own collections, downloads, purchases). Until the
// screen is filled in it shows its role; it brings the custom tab bar back when about
// to appear, as every first screen of a tab does.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQMineVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQMineVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
};

}  // namespace zq
