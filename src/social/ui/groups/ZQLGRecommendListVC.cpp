#include "social/ui/groups/ZQLGRecommendListVC.h"

namespace zq {

ZQLGRecommendListVC::ZQLGRecommendListVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("推荐"));
  setNotBuiltYet(true);
}

}  // namespace zq
