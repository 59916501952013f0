/*
 * Replaces unusable texts with a default before they are stored, so code that sets fields through
 * these setters never leaves them null.
 */
#include "models/ZQAudioEntity.h"

namespace zq {

namespace {
bool usable(const QString& value) { return !value.isEmpty(); }
bool usableNotNull(const QString& value) {
  return !value.isEmpty() && value.compare(QLatin1String("NULL"), Qt::CaseInsensitive) != 0;
}
const QString kAnonymous = QStringLiteral("佚名");
}  // namespace

// Title uses the looser test: "null" is kept as a title, but as an author it becomes "佚名".
void ZQAudioEntity::setTitle(const QString& value) { title = usable(value) ? value : QStringLiteral(""); }
void ZQAudioEntity::setCover(const QString& value) {
  cover = usableNotNull(value) ? value : QStringLiteral("");
}
void ZQAudioEntity::setAuthor(const QString& value) { author = usableNotNull(value) ? value : kAnonymous; }
void ZQAudioEntity::setAnnouncer(const QString& value) {
  announcer = usableNotNull(value) ? value : kAnonymous;
}

}  // namespace zq
