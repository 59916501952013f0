#pragma once
// The account tab's first screen (profile, wallet, messages, settings). Until the
// screen is filled in it shows its role; it brings the custom tab bar back when about
// to appear, as every first screen of a tab does. After a login of a user whose record
// asks for the guide, it lays the announcer chooser over the key window and drops it
// when the chooser is left.
#include "app/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

class ZQMessageEntryView;
class ZQRecommendAnnVC;

class ZQAccountVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQAccountVC(QObject* parent = nullptr);
  ~ZQAccountVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // The chooser laid over the window, while it shows.
  ZQRecommendAnnVC* recommendAnnVC() const;

 private:
  void showAnnouncerGuideIfNeeded();
  void removeAnnouncerGuide();

  ZQMessageEntryView* m_messageEntry = nullptr;  // the way to the messages
  QPointer<ZQRecommendAnnVC> m_recommendAnnVC;
};

}  // namespace zq
