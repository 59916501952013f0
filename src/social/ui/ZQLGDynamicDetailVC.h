#pragma once
// A listener-group post with its replies, opened by the post's id.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQLGDynamicDetailVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLGDynamicDetailVC(qint64 contentId, QObject* parent = nullptr);

  qint64 contentId() const { return m_contentId; }

 private:
  qint64 m_contentId = 0;
};

}  // namespace zq
