#include "social/ui/groups/ZQPostTopicVC.h"

namespace zq {

ZQPostTopicVC::ZQPostTopicVC(QObject* parent) : ZQBaseVC(parent) {
  setTitle(QStringLiteral("发帖"));
  setNotBuiltYet(true);
}

}  // namespace zq
