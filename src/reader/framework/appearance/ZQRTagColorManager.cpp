#include "reader/framework/appearance/ZQRTagColorManager.h"

#include "app/ZQStrategyStore.h"
#include "base/ColorHEX.h"

#include <QRegularExpression>

namespace zq {

namespace {
const QString kMark = QStringLiteral("adTagColor");

QStringList pieces(const ZQStrategyList& strategies) {
  if (strategies.isEmpty() || !strategies.first()) return {};
  static const QRegularExpression separators(QStringLiteral("[:;]"));
  return strategies.first()->incDecValue.split(separators);
}
}  // namespace

ZQRTagColorManager& ZQRTagColorManager::shareInstance() {
  static ZQRTagColorManager instance;
  return instance;
}

const QHash<QString, QString>& ZQRTagColorManager::bookTagColorDict() {
  if (!m_built) {
    m_built = true;
    const QStringList parts = pieces(ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(kMark));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) m_bookTagColorDict.insert(parts.at(i), parts.at(i + 1));
  }
  return m_bookTagColorDict;
}

std::optional<QColor> ZQRTagColorManager::bookTagColorForString(const QString& tag) {
  const auto& dict = bookTagColorDict();
  const auto found = dict.constFind(tag);
  if (found != dict.constEnd()) return colorWithHexString(found.value());
  return adTagColorForLocalWithTagString(tag);
}

std::optional<QColor> ZQRTagColorManager::adTagColorForLocalWithTagString(const QString& tag) {
  const QStringList parts = pieces(ZQStrategyStore::shareStrategyStore().quaryStrategyLocalWithStrategyMark(kMark));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts.at(i) != tag) continue;
    if (i + 1 < parts.size() && !parts.at(i + 1).isEmpty()) return colorWithHexString(parts.at(i + 1));
  }
  return defaultColor();
}

}  // namespace zq
