#pragma once
// The posts of a group that carry one topic, opened from a topic link; the list is not
// built yet.
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQListenerGroupDetail;

class ZQLGTopicViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  ZQLGTopicViewController(std::shared_ptr<ZQListenerGroupDetail> group, const QString& keyWord,
                          QObject* parent = nullptr);
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_group; }
  const QString& keyWord() const { return m_keyWord; }

 private:
  std::shared_ptr<ZQListenerGroupDetail> m_group;
  QString m_keyWord;
};

}  // namespace zq
