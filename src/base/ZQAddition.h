#pragma once
// Small text tests and edits of the screens.
#include <QString>
#include <QVariant>
#include <optional>

namespace zq {

// True when the text holds decimal digits only (any script's, full-width included); the
// empty text passes.
bool isPureNumberStr(const QString& text);
// The text without empty lines ("\n" separates lines; a line of spaces stays).
QString stringByRemoveBlankLins(const QString& text);
// The array's numbers in their plain decimal text, joined by `separator`; other elements
// are skipped. Nothing when there is no number or the separator is not text.
std::optional<QString> componentsUnionStrArray(const QVariantList& array, const QVariant& separator);

}  // namespace zq
