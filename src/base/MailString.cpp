/*
 * Splits a typed address at its "@" and completes it from the given domains.
 */
#include "base/MailString.h"

namespace zq {

bool showMailList(const QString& text) { return text.indexOf(QLatin1Char('@')) > 0; }

QStringList matchMailListWithMailList(const QString& text, const QStringList& domains) {
  QStringList suggestions;
  const qsizetype at = text.indexOf(QLatin1Char('@'));
  if (at < 0) return suggestions;
  if (at == text.size() - 1) {
    for (const QString& domain : domains) suggestions.append(text + domain);
  } else {
    const QStringList pieces = text.split(QLatin1Char('@'));
    // "a@b@" gives three pieces and so no suggestions.
    if (pieces.size() == 2) {
      for (const QString& domain : domains) {
        if (domain.startsWith(pieces[1])) suggestions.append(pieces[0] + QLatin1Char('@') + domain);
      }
    }
  }
  if (suggestions.size() == 1 && suggestions.first() == text) suggestions.clear();
  return suggestions;
}

}  // namespace zq
