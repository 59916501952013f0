#pragma once
// The account tab's first screen (profile, wallet, messages, settings). Until the
// screen is filled in it shows its role; it brings the custom tab bar back when about
// to appear, as every first screen of a tab does.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQMessageEntryView;

class ZQAccountVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQAccountVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

 private:
  ZQMessageEntryView* m_messageEntry = nullptr;  // the way to the messages
};

}  // namespace zq
