#pragma once
// Colours of the small tags of book rows, by tag text: the server strategy "adTagColor"
// (pairs of tag text and colour text, separated by ":" or ";"), else the built-in
// default strategy, else blue #7F9BEC. The server map is read once per process.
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
  // None when the matching colour text is not a readable colour.
  std::optional<QColor> bookTagColorForString(const QString& tag);
  // From the built-in default strategy only.
  static std::optional<QColor> adTagColorForLocalWithTagString(const QString& tag);

  static QColor defaultColor() { return QColor(127, 155, 236); }

 private:
  ZQRTagColorManager() = default;
  bool m_built = false;
  QHash<QString, QString> m_bookTagColorDict;
};

}  // namespace zq
