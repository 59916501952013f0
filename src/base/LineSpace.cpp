/*
 * Applies line spacing to plain text through the callable that addLineSpaceAttribute returns.
 */
#include "base/LineSpace.h"

#include "base/AddAttribute.h"

namespace zq {

ui::AttributedString attributedString(const QString& text, qreal lineSpace) {
  return addLineSpaceAttribute(ui::AttributedString(text))(lineSpace);
}

}  // namespace zq
