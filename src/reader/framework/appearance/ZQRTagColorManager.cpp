/*
 * Turns a tag or author level into a colour using text values held by the strategy store. A lookup
 * first tries a dictionary parsed from the combined server and local strategies and kept after
 * first use. On a miss it scans the local strategy's text afresh, ending in a default colour if
 * nothing matches.
 */
#include "reader/framework/appearance/ZQRTagColorManager.h"

#include "app/ZQStrategyStore.h"
#include "base/ColorHEX.h"

#include <QStringView>
#include <QVarLengthArray>

namespace zq {

namespace {
const QString kZQRBookTagMark = QStringLiteral("adTagColor");
const QString kZQRAuthorTagMark = QStringLiteral("userLevelColor");

// The pieces of a tag-colour value (split at every ":" or ";", empty pieces included) as
// views into it; a value of up to 32 pieces takes nothing from the heap.
using Pieces = QVarLengthArray<QStringView, 32>;

// The views point into the caller's string, which must outlive them. For example "a:FF0000;b:"
// gives "a", "FF0000", "b" and an empty piece.
Pieces tagColorPieces(QStringView value) {
  Pieces pieces;
  qsizetype start = 0;
  for (qsizetype i = 0; i < value.size(); ++i) {
    if (value[i] != u':' && value[i] != u';') continue;
    pieces.append(value.sliced(start, i - start));
    start = i + 1;
  }
  // The tail is added even when empty, so the result has at least one piece.
  pieces.append(value.sliced(start));
  return pieces;
}

// The value of the first of the strategies; none when there is none.
std::optional<QString> firstValue(const ZQStrategyList& strategies) {
  if (strategies.isEmpty() || !strategies.first()) return std::nullopt;
  return strategies.first()->incDecValue;
}

// Even positions are keys and odd ones values; an unpaired last piece is dropped. A repeated key
// keeps its last value. Keys and values are copied out, so the dictionary does not depend on the
// parsed text.
QHash<QString, QString> tagColorPairs(const QString& mark) {
  const auto value = firstValue(ZQStrategyStore::shareStrategyStore().quaryStrategyServerAndLocalWithStrategyMark(mark));
  if (!value) return {};
  const Pieces parts = tagColorPieces(*value);
  QHash<QString, QString> dict;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) dict.insert(parts.at(i).toString(), parts.at(i + 1).toString());
  return dict;
}

std::optional<QString> localTagColorValue(const QString& mark) {
  return firstValue(ZQStrategyStore::shareStrategyStore().quaryStrategyLocalWithStrategyMark(mark));
}
}  // namespace

ZQRTagColorManager& ZQRTagColorManager::shareInstance() {
  static ZQRTagColorManager instance;
  return instance;
}

const QHash<QString, QString>& ZQRTagColorManager::bookTagColorDict() {
  // An empty result is cached too, so the store is not asked again until a reset.
  if (!m_bookTagColorDict) m_bookTagColorDict = tagColorPairs(kZQRBookTagMark);
  return *m_bookTagColorDict;
}

const QHash<QString, QString>& ZQRTagColorManager::authorTagColorDict() {
  if (!m_authorTagColorDict) m_authorTagColorDict = tagColorPairs(kZQRAuthorTagMark);
  return *m_authorTagColorDict;
}

void ZQRTagColorManager::setBookTagColorDict(const QHash<QString, QString>& dict) { m_bookTagColorDict = dict; }

void ZQRTagColorManager::setAuthorTagColorDict(const QHash<QString, QString>& dict) { m_authorTagColorDict = dict; }

// Ends the life of both dictionaries, so references obtained from the getters must not be used
// afterwards.
void ZQRTagColorManager::reset() {
  m_bookTagColorDict.reset();
  m_authorTagColorDict.reset();
}

// A dictionary hit is final: if its text is not a valid colour, the factory's answer is returned
// without trying the local strategy.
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

// Compares every piece with the tag, not only those in key position, and the first usable match
// wins. With "a:;a:FF0000", the first "a" has an empty colour, so the walk goes on and the second
// supplies FF0000.
std::optional<QColor> ZQRTagColorManager::adTagColorForLocalWithTagString(const QString& tag) {
  const auto value = localTagColorValue(kZQRBookTagMark);
  if (!value) return defaultColor();
  const Pieces parts = tagColorPieces(*value);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts.at(i) != tag) continue;
    // The piece after the tag: a colour ends the walk; an empty or missing one is
    // passed over and the walk goes on after it.
    ++i;
    if (i < parts.size() && !parts.at(i).isEmpty()) return colorWithHexString(parts.at(i).toString());
  }
  return defaultColor();
}

// Unlike the book version, the first match decides: an empty piece after it still goes to the
// colour factory, and a level that is the last piece gives no colour. The default is kept for a
// level that is not found or a missing strategy.
std::optional<QColor> ZQRTagColorManager::authorTagColorForLocalWithTagString(const QString& level) {
  const auto value = localTagColorValue(kZQRAuthorTagMark);
  if (!value) return defaultColor();
  const Pieces parts = tagColorPieces(*value);
  for (qsizetype i = 0; i < parts.size(); ++i) {
    if (parts.at(i) != level) continue;
    if (i + 1 < parts.size()) return colorWithHexString(parts.at(i + 1).toString());
    return std::nullopt;
  }
  return defaultColor();
}

}  // namespace zq
