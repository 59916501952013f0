#pragma once
// Completions of a typed mail address from a list of mail-service domains.
#include <QStringList>

namespace zq {

// True when the text has an "@" that is not its first character.
bool showMailList(const QString& text);
// "name@" → name@ + each domain; "name@pre" → the domains that begin with "pre"
// (case-sensitive), in the list's order; two or more "@" → none; a single completion equal
// to the text → none.
QStringList matchMailListWithMailList(const QString& text, const QStringList& domains);

}  // namespace zq
