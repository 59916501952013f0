/*
 * Stores the starting segment index unchecked, sets the title and marks the screen as not built.
 */
#include "social/ui/ZQMsgMyMessageVC.h"

namespace zq {

ZQMsgMyMessageVC::ZQMsgMyMessageVC(qint64 defaultSegmentIndex, QObject* parent)
    : ZQBaseVC(parent), m_defaultSegmentIndex(defaultSegmentIndex) {
  setTitle(QStringLiteral("我的消息"));
  setNotBuiltYet(true);
}

}  // namespace zq
