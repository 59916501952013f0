#pragma once
// The payment records: consumption and recharge records under one segment bar, as two
// pages of a paging scroll view. Both lists load as the page opens.
#include "pay/ui/ZQPayRecordListVC.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>

namespace zq {

class ZQPayRecordsVC : public ZQBaseVC, public ZQSegementDelegate, public ui::ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentHeight = 40;
  explicit ZQPayRecordsVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  ZQSegement* recordSegment() const { return m_recordSegment; }
  ZQScrollView* recordStrollV() const { return m_recordStrollV; }
  ZQPayRecordListVC* consumerRecordListVC() const { return m_consumerRecordListVC; }
  ZQPayRecordListVC* rechargeRecordListVC() const { return m_rechargeRecordListVC; }
  int curSelectTabIndex() const { return m_curSelectTabIndex; }

 private:
  QPointer<ZQSegement> m_recordSegment;
  QPointer<ZQScrollView> m_recordStrollV;
  QPointer<ZQPayRecordListVC> m_consumerRecordListVC;
  QPointer<ZQPayRecordListVC> m_rechargeRecordListVC;
  int m_curSelectTabIndex = 0;
};

}  // namespace zq
