#pragma once
// The user's listening tickets.
#include "app/ui/ZQBaseVC.h"

namespace zq {

class ZQTicketVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQTicketVC(QObject* parent = nullptr) : ZQBaseVC(parent) {}
};

}  // namespace zq
