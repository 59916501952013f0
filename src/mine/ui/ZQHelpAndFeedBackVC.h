#pragma once
// The help centre: two segments, help (0) and feedback (1).
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQHelpAndFeedBackVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQHelpAndFeedBackVC(QObject* parent = nullptr);

  // The segment shown first; values above 1 are ignored.
  void setDefaultSegmentSelectedIndex(quint64 index);
  quint64 defaultSegmentSelectedIndex() const { return m_selectedIndex; }

 private:
  quint64 m_selectedIndex = 0;
};

}  // namespace zq
