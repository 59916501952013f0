#include "reader/framework/appearance/ZQRTagColorManager.h"

#include "app/ZQStrategyStore.h"
#include "base/ColorHEX.h"

#include <QRegularExpression>

namespace zq {

namespace {
const QString kZQRBookTagMark = QStringLiteral("adTagColor");
const QString kZQRAuthorTagMark = QStringLiteral("userLevelColor");

QStringList tagColorPieces(const ZQStrategyList& strategies) {
  if (strategies.isEmpty() || !strategies.first()) return {};
  static const QRegularExpression separators(QStringLiteral("[:;]"));
  return strategies.first()->incDecValue.split(separators);
}

QHash<QString, QString> tagColorPairs(const QString& mark) {
  const QStringList parts =
      tagColorPieces(ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(mark));
  QHash<QString, QString> dict;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) dict.insert(parts.at(i), parts.at(i + 1));
  return dict;
}

QStringList localTagColorPieces(const QString& mark) {
  return tagColorPieces(ZQStrategyStore::shareStrategyStore().quaryStrategyLocalWithStrategyMark(mark));
}
}  // namespace

ZQRTagColorManager& ZQRTagColorManager::shareInstance() {
  static ZQRTagColorManager instance;
  return instance;
}

const QHash<QString, QString>& ZQRTagColorManager::bookTagColorDict() {
  if (!m_bookTagColorDict) m_bookTagColorDict = tagColorPairs(kZQRBookTagMark);
  return *m_bookTagColorDict;
}

const QHash<QString, QString>& ZQRTagColorManager::authorTagColorDict() {
  if (!m_authorTagColorDict) m_authorTagColorDict = tagColorPairs(kZQRAuthorTagMark);
  return *m_authorTagColorDict;
}

void ZQRTagColorManager::setBookTagColorDict(const QHash<QString, QString>& dict) { m_bookTagColorDict = dict; }

void ZQRTagColorManager::setAuthorTagColorDict(const QHash<QString, QString>& dict) { m_authorTagColorDict = dict; }

void ZQRTagColorManager::reset() {
  m_bookTagColorDict.reset();
  m_authorTagColorDict.reset();
}

std::optional<QColor> ZQRTagColorManager::bookTagColorForString(const QString& tag) {
  const auto& dict = bookTagColorDict();
  const auto found = dict.constFind(tag);
  if (found != dict.constEnd()) return colorWithHexString(found.value());
  return adTagColorForLocalWithTagString(tag);
}

std::optional<QColor> ZQRTagColorManager::authorTagColorForString(const QString& level) {
  const auto& dict = authorTagColorDict();
  const auto found = dict.constFind(level);
  if (found != dict.constEnd()) return colorWithHexString(found.value());
  return authorTagColorForLocalWithTagString(level);
}

std::optional<QColor> ZQRTagColorManager::adTagColorForLocalWithTagString(const QString& tag) {
  const QStringList parts = localTagColorPieces(kZQRBookTagMark);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts.at(i) != tag) continue;
    // The piece after the tag: a colour ends the walk; an empty or missing one is
    // passed over and the walk goes on after it.
    ++i;
    if (i < parts.size() && !parts.at(i).isEmpty()) return colorWithHexString(parts.at(i));
  }
  return defaultColor();
}

std::optional<QColor> ZQRTagColorManager::authorTagColorForLocalWithTagString(const QString& level) {
  const QStringList parts = localTagColorPieces(kZQRAuthorTagMark);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts.at(i) != level) continue;
    if (i + 1 < parts.size()) return colorWithHexString(parts.at(i + 1));
    return std::nullopt;
  }
  return defaultColor();
}

}  // namespace zq
