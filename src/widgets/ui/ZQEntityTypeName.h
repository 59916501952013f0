#pragma once
// The display name of a catalogue item's route type ("书籍", "节目", ...), as rows, banners
// and the router's reports name it.
#include <QString>
#include <optional>

namespace zq {

// None for a type without one.
std::optional<QString> typeNameWithType(qint64 type);

}  // namespace zq
