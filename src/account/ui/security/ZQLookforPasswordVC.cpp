#include "account/ui/security/ZQLookforPasswordVC.h"

namespace zq {

ZQLookforPasswordVC::ZQLookforPasswordVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("找回密码")); }

}  // namespace zq
