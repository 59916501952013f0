/*
 * Keeps the given type as it is, sets the title and marks the screen as not built.
 */
#include "social/ui/ZQPersonalCenterVC.h"

#include "models/ZQAnnouncer.h"

namespace zq {

ZQPersonalCenterVC::ZQPersonalCenterVC(qint64 type, QObject* parent) : ZQBaseVC(parent), m_type(type) {
  setTitle(QStringLiteral("个人中心"));
  setNotBuiltYet(true);
}

}  // namespace zq
