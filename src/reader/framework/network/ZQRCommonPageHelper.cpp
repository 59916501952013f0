/*
 * Decides whether the next load asks for a page number or for ids already held, and updates the
 * held ids when the reply arrives. A load goes through begin, which takes a snapshot around
 * prepare, and ends in handleReply on success or restore on failure. They all share the page
 * number and the held ids, so the mode of a load follows from what earlier loads left.
 */
#include "reader/framework/network/ZQRCommonPageHelper.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

#include "API/ZQReplyValues.h"

namespace zq {

namespace {
// The first page of a cached list always holds this many ids.
constexpr qint64 kZQRCommonPageHelperCachedPageSize = 20;

}  // namespace

QList<qint64> ZQRCommonPageHelper::idsFromJson(const QJsonValue& ids) {
  QList<qint64> out;
  for (const QJsonValue& value : ids.toArray())
    if (const auto id = replyInteger(value)) out.append(*id);
  return out;
}

// Pieces that are not whole numbers are dropped: "[3,,x,5]" gives {3, 5}.
QList<qint64> ZQRCommonPageHelper::idsFromString(const QString& text) {
  QList<qint64> out;
  static const QRegularExpression separators(QStringLiteral("[,\\[\\]]"));
  for (const QString& piece : text.split(separators, Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = piece.trimmed().toLongLong(&ok);
    if (ok) out.append(id);
  }
  return out;
}

QString ZQRCommonPageHelper::createRequestIds() const {
  QStringList parts;
  for (qint64 i = 0; i < m_totalIds.size() && i < m_size; ++i) parts << QString::number(m_totalIds.at(i));
  return QStringLiteral("[%1]").arg(parts.join(QLatin1Char(',')));
}

bool ZQRCommonPageHelper::prepare(qint64 requestSize, bool forceRefresh, qint64& page, std::optional<QString>& ids) {
  // A size below 1 would never consume the held ids.
  m_size = requestSize > 0 ? requestSize : 20;
  if (forceRefresh) {
    m_page = 1;
    m_totalIds.clear();
  } else if (!m_totalIds.isEmpty()) {
    ids = createRequestIds();
    page = m_page;
    return false;
  } else {
    // From page 1 this moves on to page 2; page 1 itself is asked for in page mode only by a
    // forced load.
    ++m_page;
  }
  ids = std::nullopt;
  page = m_page;
  return true;
}

bool ZQRCommonPageHelper::handleReply(bool isFirst, const QJsonValue& replyIds, const std::optional<QString>& sentIds) {
  if (isFirst) {
    const QList<qint64> all = idsFromJson(replyIds);
    if (all.isEmpty()) {
      m_totalIds.clear();
      return true;
    }
    // The page's own items stand for the first m_size ids, so with 45 ids and a size of 20 the
    // last 25 stay held.
    m_totalIds = m_size < all.size() ? all.mid(m_size) : QList<qint64>();
    return false;
  }
  const QList<qint64> sent = idsFromString(sentIds.value_or(QString()));
  // The sent ids are the first ones held, in order; anything else held stays.
  for (qint64 id : sent) m_totalIds.removeOne(id);
  return false;
}

void ZQRCommonPageHelper::setIds(const QList<qint64>& ids) {
  m_ids = ids;
  m_totalIds = ids;
}

void ZQRCommonPageHelper::excludeCacheDataIdsWithTotalIds(const QJsonValue& ids) {
  const QList<qint64> all = idsFromJson(ids);
  setIds(all.size() > kZQRCommonPageHelperCachedPageSize ? all.mid(kZQRCommonPageHelperCachedPageSize) : QList<qint64>());
}

ZQRCommonPageHelper::Pending ZQRCommonPageHelper::begin(qint64 size, bool forceRefresh, qint64& page,
                                                         std::optional<QString>& ids) {
  Pending pending;
  // The old state must be copied before prepare changes it; preparedPage is read afterwards, as
  // the mark restore compares with.
  pending.beforePage = m_page;
  pending.beforeIds = m_totalIds;
  pending.isFirst = prepare(size, forceRefresh, page, ids);
  pending.preparedPage = m_page;
  pending.alive = m_alive;
  return pending;
}

void ZQRCommonPageHelper::restore(const Pending& pending) {
  // A later load that moved on keeps its own state.
  if (m_page != pending.preparedPage) return;
  m_page = pending.beforePage;
  m_totalIds = pending.beforeIds;
}

}  // namespace zq
