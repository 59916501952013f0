/*
 * Fills the page model from three separate sources: an online parameter, the book detail request,
 * and one batch request for related books and collections. The parameter text becomes a JSON
 * object that checkNeedShowPurchaseEnter matches against the current book, so that check can
 * answer true only after the configuration has been read and a detail is set. Both requests take
 * the book's id from the stored detail and return without calling back while there is none. Their
 * replies reach the model through a weak pointer, and the model is written before the caller's
 * callback runs.
 */
#include "detail/ui/ZQBookInfoAndCommentVM.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QVariantList>

#include "API/ZQBatchOperationApi.h"
#include "API/ZQGetFolderByEntityApi.h"
#include "API/ZQRelativeRecommendApi.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "app/ZQOnlineParams.h"
#include "base/JSONParser.h"
#include "data/ZQDBManager.h"
#include "models/ReplyReading.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollection.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"

namespace zq {

namespace {

constexpr quint64 kRecommendSize = 6;
constexpr qint64 kFolderSize = 3;

// The midnight that begins the "yyyy-MM-dd" day in the device's zone; none for any other text.
std::optional<QDateTime> localMidnight(const QJsonValue& value) {
  if (!value.isString()) return std::nullopt;
  const QDate day = QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
  if (!day.isValid()) return std::nullopt;
  QTimeZone zone(Device::profile().timeZone.toUtf8());
  // An unknown zone id makes an invalid QTimeZone, in which no midnight could be placed, so the
  // system's own zone takes its place.
  if (!zone.isValid()) zone = QTimeZone::systemTimeZone();
  return QDateTime(day, QTime(0, 0), zone);
}

// The query takes its ids as variants, so they are boxed first. A query without a result gives an
// empty list, so the caller can assign it directly.
ZQList<ZQAnnouncer> storedAnnouncers(const QList<qint64>& ids) {
  QVariantList list;
  for (qint64 id : ids) list.append(id);
  return ZQDBManager::shareDBManager().queryAnnouncersDetailWithIds(list).value_or(ZQList<ZQAnnouncer>());
}

}  // namespace

void ZQBookInfoAndCommentVM::requestBookPurchaseDataFinish(const std::function<void()>& finish) {
  const std::optional<QString> text = ZQOnlineParams::value(QString::fromLatin1(kPurchaseEnterParam));
  if (text && !text->isEmpty()) {
    const auto parsed = JSONObject(*text);
    if (parsed.value && parsed.value->isObject()) {
      m_attachmentDic = parsed.value->toObject();
    } else {
      m_attachmentDic.reset();
    }
  }
  if (finish) finish();
}

void ZQBookInfoAndCommentVM::checkNeedShowPurchaseEnter() {
  bool show = false;
  const auto& detail = m_bookDetail.get();
  if (m_attachmentDic && detail) {
    const QJsonObject& config = *m_attachmentDic;
    const qint64 status = read::int64(config, QLatin1String("status"));
    const QJsonValue listValue = config.value(QLatin1String("list"));
    bool listUsable = listValue.isArray();
    const QJsonArray list = listValue.toArray();
    // One item that is not an object makes the whole list unusable; it is not skipped on its own.
    for (const QJsonValue& item : list) listUsable = listUsable && item.isObject();
    if (listUsable) {
      for (const QJsonValue& item : list) {
        const QJsonObject entry = item.toObject();
        if (read::int64(entry, QLatin1String("book_id")) == detail->bId) {
          m_curBookPurchaseEnterInfo = entry;
          break;
        }
      }
      if (status == 0 && m_curBookPurchaseEnterInfo && !m_curBookPurchaseEnterInfo->isEmpty()) {
        const auto start = localMidnight(m_curBookPurchaseEnterInfo->value(QLatin1String("start_time")));
        const auto end = localMidnight(m_curBookPurchaseEnterInfo->value(QLatin1String("end_time")));
        const QDateTime now = Clock::current()->now();
        // Both bounds are strict and QDateTime compares instants. With a start of 2024-05-01 and
        // an end of 2024-05-03 the entry shows during the 1st and 2nd, and is gone once the 3rd
        // begins.
        show = start && end && now > *start && now < *end;
      }
    }
  }
  // Assigned on every path, so a check that fails early also takes back an entry shown before.
  m_needShowPurchaseEnter = show;
}

void ZQBookInfoAndCommentVM::requestBookDetailDataSuccess(
    std::function<void(const std::shared_ptr<ZQBookDetail>&)> success, std::function<void(const ZQErrorPtr&)> failure) {
  const auto& detail = m_bookDetail.get();
  if (!detail) return;
  std::weak_ptr<ZQBaseModel> weakSelf = weak_from_this();
  ZQBookOriginalData().requestBookDetailDataWithBId(
      detail->bId,
      [weakSelf, success](const std::shared_ptr<ZQBookDetail>& delivered) {
        // The static cast holds because the weak pointer was taken from this very object.
        auto self = std::static_pointer_cast<ZQBookInfoAndCommentVM>(weakSelf.lock());
        if (!self || !delivered) return;
        self->m_bookDetail.set(delivered);
        self->m_announcers = storedAnnouncers(delivered->announcerIds);
        if (success) success(delivered);
      },
      [weakSelf, failure](const ZQErrorPtr& error) {
        if (weakSelf.expired()) return;
        if (failure) failure(error);
      });
}

void ZQBookInfoAndCommentVM::requestIncludeFolderAndRecommendBookDataFinish(std::function<void()> finish) {
  const auto& detail = m_bookDetail.get();
  if (!detail) return;
  auto recommend = ZQRelativeRecommendApi::initWithEntityType(ZQRouteBook, detail->bId, kRecommendSize);
  auto folders = ZQGetFolderByEntityApi::initWithEntityType(1, detail->bId, kFolderSize);
  auto batch = ZQBatchOperationApi::batchOperationApiWithRequestAPIs({recommend, folders});
  std::weak_ptr<ZQBaseModel> weakSelf = weak_from_this();
  batch->startWithProcessedCompletionBlockWithSuccess(
      [weakSelf, recommend, folders, finish](ZQRequest& request) {
        auto self = std::static_pointer_cast<ZQBookInfoAndCommentVM>(weakSelf.lock());
        if (!self) return;
        const auto reply = request.responseJSONObject();
        if (!reply || !request.parseResponseWithJSONObject(*reply)) return;
        self->m_includeBookFolders = folders->entityFolders;
        ZQList<ZQBook> books;
        for (const auto& entity : recommend->recommendEntitys) {
          // Recommendations come as general entities. Those that are not books are dropped, so the
          // list can be shorter than the number asked for.
          if (auto book = std::dynamic_pointer_cast<ZQBook>(entity)) books.append(std::move(book));
        }
        self->m_recommendBooks = books;
        if (finish) finish();
      },
      nullptr);
}

}  // namespace zq
