#pragma once
// The one text form of request values, shared by the signing string and the HTTP query
// and form bodies: the server recomputes signatures from what it receives, so both must
// write every value identically.
#include <QString>

class QVariant;

namespace zq {

// Text as it is; integers in decimal (12, -3, ids above 2^31 intact); booleans as 1 and 0;
// fractional numbers in their shortest exact decimal form (0.5, 2.5).
QString canonicalValueText(const QVariant& value);
// Appends the same text to `out` (integers written in place, with no text of their own).
void appendCanonicalValueText(QString& out, const QVariant& value);

// UTF-8, then every byte other than ASCII letters, digits and "-._~" as %XX (upper case).
QString percentEscape(const QString& text);

}  // namespace zq
