#pragma once
// The guide page laid over the window after a login: the announcer chooser over the
// whole page, filled with the recommendations of the chooser's list kind. "进入收听"
// follows the chosen announcers in one batch and at once posts "notifyGuideEnterApp",
// on which the account tab drops the page.
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

class ZQChooseAnnouncerView;

// Posted when the user leaves the chooser; no object, no user info.
inline constexpr const char* kNotifyGuideEnterApp = "notifyGuideEnterApp";

class ZQRecommendAnnVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQRecommendAnnVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void loadRecommendAnnView();
  void loadCommendAnnouncerData();
  ZQChooseAnnouncerView* recomendAnnView() const;

 private:
  QPointer<ZQChooseAnnouncerView> m_recomendAnnView;
};

}  // namespace zq
