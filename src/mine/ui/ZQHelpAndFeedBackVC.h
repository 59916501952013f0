#pragma once
// "帮助反馈": the help centre (0) and the feedback conversation (1) side by side in a paging
// scroll view under a two-title segment bar; swipes and title taps keep each other in step.
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq {

class QKFeedbackViewController;
class ZQHelpWebViewVC;
class ZQScrollView;

class ZQHelpAndFeedBackVC : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  explicit ZQHelpAndFeedBackVC(QObject* parent = nullptr);

  // The page to show: 0 help, 1 feedback; larger values are ignored. Loads the view.
  void setDefaultSegmentSelectedIndex(quint64 index);
  qint64 curSelectTabIndex() const { return m_curSelectTabIndex; }

  ZQSegement* helpSegment();
  ZQScrollView* helpStrollV();
  ZQHelpWebViewVC* helpVC() const { return m_helpVC; }
  QKFeedbackViewController* feedBackVC() const { return m_feedBackVC; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void showPage(int index, bool animated);

  ZQSegement* m_helpSegment = nullptr;
  ZQScrollView* m_helpStrollV = nullptr;
  ZQHelpWebViewVC* m_helpVC = nullptr;
  QKFeedbackViewController* m_feedBackVC = nullptr;
  qint64 m_curSelectTabIndex = 0;
};

}  // namespace zq
