#pragma once
// The listener-groups screen ("听友会"): a segment bar "全部听友会" / "我的听友会" over a
// paged area holding the all-groups page and the my-groups page, switched by a tap or a
// swipe. The all-groups page loads as soon as it is made; the my-groups page loads the
// first time it is shown while it holds no group (with the cache allowed), and from the
// server whenever the user joins or leaves a group anywhere.
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>

namespace zq {

class ZQAllListenerGroupVC;
class ZQMyListenerGroupVC;
class ZQScrollView;

class ZQPersonCenterActivityVC : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  explicit ZQPersonCenterActivityVC(QObject* parent = nullptr);
  ~ZQPersonCenterActivityVC() override;

  ZQSegement* segement() const { return m_segement; }
  ui::ScrollView* activityScrollV() const;
  ZQAllListenerGroupVC* allActivityVC() const;
  ZQMyListenerGroupVC* myActivityVC() const;
  bool needRefreshMyActivityData() const { return m_needRefreshMyActivityData; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void initNavigationBar();
  void initSubViews();
  void userListenGroupStatusChange();
  void loadMyGroupsOnFirstShow(int index);

  QPointer<ZQSegement> m_segement;
  ZQScrollView* m_activityScrollV = nullptr;
  QPointer<ZQAllListenerGroupVC> m_allActivityVC;
  QPointer<ZQMyListenerGroupVC> m_myActivityVC;
  bool m_needRefreshMyActivityData = false;
};

}  // namespace zq
