#include "app/ui/ZQFreeFlowVC.h"

namespace zq {

ZQFreeFlowVC::ZQFreeFlowVC(quint64 channel, QObject* parent) : ZQBaseVC(parent), m_channel(channel) {
  setTitle(QStringLiteral("免流量服务"));
}

}  // namespace zq
