#pragma once
// The points page: view type 0 opens its task list, 1 its points-exchange segment. Not
// built yet: the base screen's page with its bar and way back.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQStandingListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQStandingListVC(QObject* parent = nullptr) : ZQBaseVC(parent) {
    setTitle(QStringLiteral("我的积分"));
    setNotBuiltYet(true);
  }

  qint64 viewType() const { return m_viewType; }
  void setViewType(qint64 type) { m_viewType = type; }

 private:
  qint64 m_viewType = 0;
};

}  // namespace zq
