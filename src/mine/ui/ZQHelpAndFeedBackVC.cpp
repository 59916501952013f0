#include "mine/ui/ZQHelpAndFeedBackVC.h"

namespace zq {

ZQHelpAndFeedBackVC::ZQHelpAndFeedBackVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("帮助与反馈")); }

void ZQHelpAndFeedBackVC::setDefaultSegmentSelectedIndex(quint64 index) {
  if (index > 1) return;
  m_selectedIndex = index;
}

}  // namespace zq
