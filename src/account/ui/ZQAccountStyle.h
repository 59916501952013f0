#pragma once
// The colours of the account screens (login, profile, security); the shared ones are in
// widgets/ui/ZQAppStyle.h.
#include "widgets/ui/ZQAppStyle.h"

namespace zq::style::account {

inline constexpr QColor kDisabledButton{190, 190, 190};
inline constexpr QColor kNotice{236, 87, 62};
inline constexpr QColor kQuestionText{136, 136, 136};  // a chosen security question

}  // namespace zq::style::account
