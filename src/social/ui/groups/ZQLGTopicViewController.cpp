#include "social/ui/groups/ZQLGTopicViewController.h"

#include "models/ZQListenerGroupDetail.h"

namespace zq {

ZQLGTopicViewController::ZQLGTopicViewController(std::shared_ptr<ZQListenerGroupDetail> group, const QString& keyWord,
                                                 QObject* parent)
    : ZQBaseVC(parent), m_group(std::move(group)), m_keyWord(keyWord) {
  setTitle(QStringLiteral("#%1#").arg(keyWord));
  setNotBuiltYet(true);
}

}  // namespace zq
