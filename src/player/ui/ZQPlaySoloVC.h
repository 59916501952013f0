#pragma once
// The full-screen player page, presented by the main tab bar controller inside a
// navigation controller of its own. Until the pager is filled in it shows its role and a
// close button. However it goes, the tab bar controller learns that it is no longer shown.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQPlaySoloVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQPlaySoloVC(QObject* parent = nullptr);
  ~ZQPlaySoloVC() override;

  void viewDidLoad() override;
  // Dismisses the page (and its navigation controller), animated.
  void dismissSolo();
};

}  // namespace zq
