/*
 * Finds the text for the current type, first in the cache and then through one of two requests.
 * The type and ids must be set before a load, because the key and the request are built from them.
 * Each request copies the generation and key at its start, and its handlers use those copies, so
 * later changes to the members cannot misfile a late reply. Both kinds of text are cached as an
 * object with a "text" field, which lets one reader serve them.
 */
#include "player/ui/ZQPlayTextVM.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include "API/ZQAudioTextApi.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQEntityType.h"
#include "reader/bookshelf/ZQRBookHistoryInfo.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRResourcePathApi.h"

namespace zq {

namespace {
const QString kText = QStringLiteral("text");

// A reply's "text" when it is a string; any other value counts as no text.
QString textOf(const QJsonValue& value) {
  const QJsonValue text = value.toObject().value(kText);
  return text.isString() ? text.toString() : QString();
}
}  // namespace

ZQPlayTextVM::ZQPlayTextVM(QObject* parent) : ZQBaseVCModel(parent) {}

// Type 2 with related id 12 and section 3 gives "ZQPlayTextVM_relativeID12_3"; any other type with
// section id 88 gives "ZQPlayTextVM_sectionID88". The chapter number is part of the e-book key, so
// chapters of one book do not overwrite each other.
QString ZQPlayTextVM::cacheKey() const {
  const QString name = QStringLiteral("ZQPlayTextVM");
  if (m_textType == 2) return QStringLiteral("%1_relativeID%2_%3").arg(name).arg(m_relativeId).arg(m_section);
  return QStringLiteral("%1_sectionID%2").arg(name).arg(m_sectionId);
}

// No value and an empty string differ here: an object without a usable "text" is still a hit, with
// empty text, and is reported as a success.
std::optional<QString> ZQPlayTextVM::cachedText(const QString& key) const {
  const auto entry = getObjectFromCacheWithKey(key);
  if (!entry || !entry->isObject()) return std::nullopt;
  return textOf(*entry);
}

void ZQPlayTextVM::loadDataWithSuccessBlock(TextSuccess success, TextFailure failure) {
  // Raised before anything else, so replies to earlier loads already count as outdated.
  ++m_generation;
  if (m_textType == 2) {
    // The chapter last read decides which one is loaded. This must happen before the key is built;
    // without a history entry m_section keeps its value, which starts at 1.
    if (const auto history = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(m_relativeId))
      m_section = history->chapterSection;
  }
  const auto readFresh = [this] {
    const QString key = cacheKey();
    // The age is checked here because cachedText() ignores it, which is what lets the failure
    // handlers use an expired copy.
    if (ZQSimpleDBCache::shareSimpleDBCache().checkCacheIsExpiredWithKey(key, cacheTime())) return false;
    const auto cached = cachedText(key);
    if (cached) m_text = *cached;
    return bool(cached);
  };
  loadWithCache(freshCopyOr(readFresh, [this, success, failure] { requestDataWithSuccessBlock(success, failure); }),
                answering<ZQPlayTextVM>(success), nullptr);
}

void ZQPlayTextVM::requestDataWithSuccessBlock(TextSuccess success, TextFailure failure) {
  if (m_textType == 2) requestReadAttachDataWithSuccessBlock(std::move(success), std::move(failure));
  else requestAudioTextDataWithSuccessBlock(std::move(success), std::move(failure));
}

void ZQPlayTextVM::requestAudioTextDataWithSuccessBlock(TextSuccess success, TextFailure failure) {
  const quint64 generation = m_generation;
  const QString key = cacheKey();
  auto api = std::make_shared<ZQAudioTextApi>(QVariantMap{{QStringLiteral("id"), m_sectionId}});
  QPointer<ZQPlayTextVM> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, generation, key, success](ZQRequest& request) {
        if (!self) return;
        const QJsonValue reply = request.responseJSONObject().value_or(QJsonValue());
        // Stored before the generation check, so an outdated reply still helps a later load of its
        // section. A missing reply becomes a null value, which cachedText() does not accept as a
        // hit.
        self->cacheDataWithJsonObject(reply, key);
        if (!self->isCurrent(generation)) return;
        self->m_text = textOf(reply);
        if (success) success(self);
      },
      [self, generation, key, success, failure](ZQRequest& request) {
        if (!self || !self->isCurrent(generation)) return;
        if (const auto cached = self->cachedText(key)) {
          self->m_text = *cached;
          if (success) success(self);
          return;
        }
        if (failure) failure(request.error() ? request.error() : ZQError::defaultNetworkError(), self);
      });
}

void ZQPlayTextVM::requestReadAttachDataWithSuccessBlock(TextSuccess success, TextFailure failure) {
  const quint64 generation = m_generation;
  const QString key = cacheKey();
  auto parser = std::make_shared<ZQRResourcePathParser>();
  auto api = std::make_shared<ZQRResourcePathApi>(m_relativeId, EntityTypeReaderBook, kReaderSectionType,
                                                  QList<qint64>{m_section, m_section},
                                                  ZQREncryptHelper::securityVersion(), kReaderOperationType);
  QPointer<ZQPlayTextVM> self(this);
  api->startWithParse(
      parser,
      [self, generation, key, parser, success](ZQRequest&) {
        if (!self) return;
        // An empty list or an "attach" that is not a string ends up as empty text, which is passed
        // on as a success and not as a failure.
        const QJsonValue attach = parser->list().isEmpty() ? QJsonValue()
                                                           : parser->list().first().toObject().value(QStringLiteral("attach"));
        const QString text = attach.isString() ? attach.toString() : QString();
        // Empty text is not stored, so it cannot replace an earlier good copy under this key.
        if (!text.isEmpty()) self->cacheDataWithJsonObject(QJsonObject{{kText, text}}, key);
        if (!self->isCurrent(generation)) return;
        self->m_text = text;
        if (success) success(self);
      },
      [self, generation, key, success, failure](ZQRequest&) {
        if (!self || !self->isCurrent(generation)) return;
        if (const auto cached = self->cachedText(key)) {
          self->m_text = *cached;
          if (success) success(self);
          return;
        }
        // The error is null here, so a failure callback must not rely on having one; the text page
        // picks its hint from the network status instead.
        if (failure) failure(nullptr, self);
      });
}

}  // namespace zq
