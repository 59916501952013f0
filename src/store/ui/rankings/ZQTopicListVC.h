#pragma once
// The list of topics.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQTopicListVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQTopicListVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
