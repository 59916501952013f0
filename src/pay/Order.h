#pragma once
// Order texts. The client's out order number of a server order is
// ZQListenBookOrderApi::paymentV3OutOrderNoWithUserId.
#include <QString>

namespace zq {

// The number written in Chinese numerals ("120034" → "十二万零三十四"). Empty for empty
// input, anything but ASCII digits, or more than 13 digits; "0" gives "零".
QString chineseCharacterConvertFromArebicNumStr(const QString& arebicNumStr);

}  // namespace zq
