/*
 * Computes the room an edit leaves under the limit and cuts the replacement to it.
 */
#include "platform/ui/TextLimit.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace zq::ui {

QString fittingReplacement(qsizetype length, qsizetype replaced, const QString& replacement, int maxLength) {
  if (maxLength <= 0) return replacement;
  // Text set by code may already exceed the limit; room then stops at 0.
  const qsizetype room = std::max<qsizetype>(0, maxLength - (length - replaced));
  if (replacement.size() <= room) return replacement;
  if (room == 0) return QString();
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, replacement);
  characters.setPosition(room);
  // With room 3, "ab" and a surrogate pair keep only "ab".
  const qsizetype end = characters.isAtBoundary() ? room : characters.toPreviousBoundary();
  return replacement.left(std::max<qsizetype>(0, end));
}

}  // namespace zq::ui
