/*
 * Stores the group's id, titles the screen and marks it not built yet.
 */
#include "social/ui/ZQListenerGroupTopVC.h"

namespace zq {

ZQListenerGroupTopVC::ZQListenerGroupTopVC(qint64 groupId, QObject* parent) : ZQBaseVC(parent), m_groupId(groupId) {
  setTitle(QStringLiteral("听友会"));
  setNotBuiltYet(true);
}

}  // namespace zq
