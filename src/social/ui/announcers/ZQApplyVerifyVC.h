#pragma once
// "申请认证": what announcer verification is and what it gives (four privileges), a slogan
// and a green bar that tells how to apply on the service's website. The page sends
// nothing and has no control but the back button.
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>

namespace zq {

namespace ui {
class ScrollView;
}

class ZQApplyVerifyVC : public ZQBaseVC {
  Q_OBJECT
 public:
  static constexpr double kContentHeight = 665;
  explicit ZQApplyVerifyVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void didBackBarButonItem();

  // The page's content, built on the first call.
  ui::ScrollView* scrollView();

  // The page's texts.
  static QString introductionText();
  static QString bottomText();

 private:
  QPointer<ui::ScrollView> m_scrollView;
};

}  // namespace zq
