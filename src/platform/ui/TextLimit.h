#pragma once
// The length limit of an editable text (a text field or view), in UTF-16 units: an edit
// that would make the text longer keeps the part of its replacement that fits, cut between
// whole characters (a pair of surrogates or a composed character is never split).
#include <QString>

namespace zq::ui {

// What of `replacement` fits when it replaces `replaced` units of a text `length` units
// long, under `maxLength` (0 or less: no limit).
QString fittingReplacement(qsizetype length, qsizetype replaced, const QString& replacement, int maxLength);

}  // namespace zq::ui
