#pragma once
// A listener group's page, opened by the group's id.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQListenerGroupTopVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQListenerGroupTopVC(qint64 groupId, QObject* parent = nullptr);

  qint64 groupId() const { return m_groupId; }

 private:
  qint64 m_groupId = 0;
};

}  // namespace zq
