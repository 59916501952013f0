#include "social/ui/ZQLGDynamicDetailVC.h"

namespace zq {

ZQLGDynamicDetailVC::ZQLGDynamicDetailVC(qint64 contentId, QObject* parent)
    : ZQBaseVC(parent), m_contentId(contentId) {
  setTitle(QStringLiteral("详情"));
  setNotBuiltYet(true);
}

}  // namespace zq
