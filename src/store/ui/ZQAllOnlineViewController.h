#pragma once
// The listen tab's container: recommend, category, ranking and VIP pages chosen by the
// segment control in its bar (`segement`; the router selects the VIP page through it).
// Until the pages are filled in it shows which page is chosen; it brings the custom tab
// bar back when about to appear, as every first screen of a tab does.
#include "app/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq::ui {
class Label;
}

namespace zq {

class ZQAllOnlineViewController : public ZQBaseVC, public ZQSegementDelegate {
  Q_OBJECT
 public:
  explicit ZQAllOnlineViewController(QObject* parent = nullptr);

  // The segment control of the bar, made with the view.
  ZQSegement* segement() const { return m_segement; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void segement(ZQSegement* segement, int index, bool animated) override;

 private:
  ZQSegement* m_segement = nullptr;
  ui::Label* m_role = nullptr;
};

}  // namespace zq
