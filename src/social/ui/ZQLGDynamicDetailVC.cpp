/*
 * Creates the post screen from an id alone or from a post already at hand, and marks it as not
 * built yet.
 */
#include "social/ui/ZQLGDynamicDetailVC.h"

#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupDynamic.h"

namespace zq {

ZQLGDynamicDetailVC::ZQLGDynamicDetailVC(qint64 contentId, QObject* parent)
    : ZQBaseVC(parent), m_contentId(contentId) {
  setTitle(QStringLiteral("详情"));
  setNotBuiltYet(true);
}

ZQLGDynamicDetailVC* ZQLGDynamicDetailVC::initWithLGDynamic(std::shared_ptr<ZQListenerGroupDynamic> dynamic) {
  // The id is read before the post is moved into the screen; a null post gives 0.
  auto* screen = new ZQLGDynamicDetailVC(dynamic ? dynamic->contentId : 0);
  screen->m_dynamic = std::move(dynamic);
  screen->setTitle(QStringLiteral("帖子详情"));
  return screen;
}

}  // namespace zq
