#pragma once
// The look of one kind of reader label, button or cell, as the appearance table builds it
// for the current mode and skin. Every field is optional: an invalid colour or no font
// means the record leaves that part alone. Text colour goes by control state (`fColor`
// normal, `hightColor` highlighted or selected, `disableColor` disabled), the border from
// `boderColor` and `borderWith`, the corner from `cornerRadius`. A record does not follow
// later changes of mode or skin; users ask the table again.
#include <QColor>
#include <QFont>
#include <optional>

namespace zq {

struct ZQRStyle {
  QColor fColor;
  QColor bgColor;
  std::optional<QFont> font;
  QColor boderColor;
  QColor hightColor;
  QColor disableColor;
  quint64 borderWith = 0;
  quint64 cornerRadius = 0;

  bool operator==(const ZQRStyle& other) const = default;
};

}  // namespace zq
