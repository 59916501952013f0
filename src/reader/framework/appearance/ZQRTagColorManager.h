#pragma once
// Colours of the small tags of book rows and of author levels, by tag text. Each comes
// from a server strategy ("adTagColor" for book tags, "userLevelColor" for author
// levels): pairs of tag text and colour text separated by ":" or ";", read strictly in
// pairs, empty pieces included. A tag the server map does not hold falls back to the
// app's default strategy, and then to blue #7F9BEC. Each server map is built on first
// read and kept for the process, so a strategy changed later is seen at the next launch;
// the default-strategy look-ups read the strategy at every call.
#include <QColor>
#include <QHash>
#include <QString>
#include <optional>

namespace zq {

class ZQRTagColorManager {
 public:
  static ZQRTagColorManager& shareInstance();

  // Tag text → colour text, built on first read.
  const QHash<QString, QString>& bookTagColorDict();
  const QHash<QString, QString>& authorTagColorDict();
  void setBookTagColorDict(const QHash<QString, QString>& dict);
  void setAuthorTagColorDict(const QHash<QString, QString>& dict);

  // None when the colour text found is not a readable colour.
  std::optional<QColor> bookTagColorForString(const QString& tag);
  std::optional<QColor> authorTagColorForString(const QString& level);
  // From the app's default strategies only. A book tag skips an empty colour piece and
  // looks further; an author level is decided by the first matching piece, so an empty
  // or missing colour after it gives none.
  static std::optional<QColor> adTagColorForLocalWithTagString(const QString& tag);
  static std::optional<QColor> authorTagColorForLocalWithTagString(const QString& level);

  static QColor defaultColor() { return QColor(127, 155, 236); }

  // Forgets both maps, so the next read builds them again (tests).
  void reset();

 private:
  ZQRTagColorManager() = default;
  std::optional<QHash<QString, QString>> m_bookTagColorDict;
  std::optional<QHash<QString, QString>> m_authorTagColorDict;
};

}  // namespace zq
