#pragma once
// One entry of the mine tab's first section: its icon's image name, its title and the
// count beside it (0: no count shown).
#include <QString>

namespace zq {

struct ZQMineRelative {
  QString mrImgName;
  QString mrTitle;
  qint64 mrCount = 0;
};

}  // namespace zq
