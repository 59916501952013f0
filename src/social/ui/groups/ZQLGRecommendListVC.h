#pragma once
// The picker of a book or programme to recommend in a group; the page is not built yet.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQLGRecommendListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLGRecommendListVC(QObject* parent = nullptr);

  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 groupId) { m_curGroupId = groupId; }

 private:
  qint64 m_curGroupId = 0;
};

}  // namespace zq
