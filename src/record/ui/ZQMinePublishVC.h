#pragma once
// "我发布的": the active user's uploaded programmes and published books as two pages side
// by side under a segment bar, each the user-list screen embedded as a child page.
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

namespace zq {

class ZQPersonalCenterMyProgramVC;
class ZQScrollView;

class ZQMinePublishVC : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 38;

  explicit ZQMinePublishVC(qint64 segmentIndex = 0, QObject* parent = nullptr);
  static ZQMinePublishVC* initWithSegmentIndex(qint64 index) { return new ZQMinePublishVC(index); }

  qint64 defaultSegmentIndex() const { return m_defaultSegmentIndex; }
  // Made on first use.
  ZQSegement* segement();
  ZQScrollView* scrollView();
  ZQPersonalCenterMyProgramVC* myPublishProgramVC() const { return m_myPublishProgramVC; }
  ZQPersonalCenterMyProgramVC* myPublishBookVC() const { return m_myPublishBookVC; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

 private:
  void setupNaviBar();
  qint64 m_defaultSegmentIndex;
  ZQSegement* m_segement = nullptr;
  ZQScrollView* m_scrollView = nullptr;
  ZQPersonalCenterMyProgramVC* m_myPublishProgramVC = nullptr;
  ZQPersonalCenterMyProgramVC* m_myPublishBookVC = nullptr;
};

}  // namespace zq
