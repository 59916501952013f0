#include "base/LineSpace.h"

#include "base/AddAttribute.h"

namespace zq {

AttributedText attributedString(const QString& text, qreal lineSpace) {
  return addLineSpaceAttribute(AttributedText(text))(lineSpace);
}

}  // namespace zq
