/*
 * Maps an item's numeric type to its display word with one switch, in which several numbers can
 * share a word.
 */
#include "widgets/ui/ZQEntityTypeName.h"

namespace zq {

std::optional<QString> typeNameWithType(qint64 type) {
  switch (type) {
    case 0: case 5: case 8: case 20: return QStringLiteral("书籍");
    case 1: return QStringLiteral("活动");
    case 2: case 6: case 14: return QStringLiteral("节目");
    case 3: case 15: return QStringLiteral("专题");
    case 4: case 16: return QStringLiteral("主播");
    case 7: case 12: return QStringLiteral("广告");
    case 9: case 17: return QStringLiteral("听友会");
    case 10: case 11: return QStringLiteral("游戏");
    case 13: case 18: return QStringLiteral("听单");
    case 19: case 21: case 22: case 23: case 29: case 30: case 31: case 36: case 37: case 38: case 51:
      return QStringLiteral("读书");
    case 27: case 46: return QStringLiteral("会员");
    case 32: case 34: case 35: return QStringLiteral("精品");
    case 44: case 45: return QStringLiteral("积分");
    // An unlisted number, such as 24, yields no value rather than an empty word; ZQCycleView turns
    // that into an empty string and hides its tag.
    default: return std::nullopt;
  }
}

}  // namespace zq
