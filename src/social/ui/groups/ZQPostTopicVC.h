#pragma once
// A group's text and picture post composer; the page is not built yet.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQPostTopicVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQPostTopicVC(QObject* parent = nullptr);

  qint64 curGroupId() const { return m_curGroupId; }
  void setCurGroupId(qint64 groupId) { m_curGroupId = groupId; }

 private:
  qint64 m_curGroupId = 0;
};

}  // namespace zq
