/*
 * Asks for the collection by sending the local collection ids, and turns the reply into shelf
 * records. Parsing goes from the HTTP check to the request type, then to the reply's status and
 * its entries, and stops at the first step that fails.
 */
#include "reader/bookshelf/ZQRShelfBookListApi.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include "API/ZQReplyValues.h"
#include "account/ZQUserManager.h"
#include "reader/bookshelf/ZQRBookShelfStoreHelper.h"

namespace zq {

// Ids 7, none and 9 give "7,0,9", so each local row keeps its place in the text.
QString ZQRShelfBookListApi::idsText() const {
  if (localShelfBookIds.isEmpty()) return QStringLiteral("0");
  QStringList ids;
  for (const auto& id : localShelfBookIds) ids << QString::number(id.value_or(0));
  return ids.join(QLatin1Char(','));
}

std::optional<QVariantMap> ZQRShelfBookListApi::roughArgument() const {
  return QVariantMap{{QStringLiteral("srcType"), 10}, {QStringLiteral("ids"), idsText()}};
}

bool ZQRShelfBookListParser::parseWithAPI(const ZQRRequest& api) {
  if (signedElsewhere(api)) return false;
  if (!dynamic_cast<const ZQRShelfBookListApi*>(&api)) return false;
  return parseWithJSONObject(replyOf(api));
}

bool ZQRShelfBookListParser::parseWithJSONObject(const QJsonValue& reply) {
  const QJsonObject object = reply.toObject();
  const QJsonValue status = object.value(QLatin1String("status"));
  // An empty optional also compares unequal to 0, so an unreadable status is refused like a
  // non-zero one. This return comes before m_books is cleared, so books() still holds the result
  // of an earlier parse.
  if (status.isUndefined() || replyInteger(status) != 0) {
    setStatus(ZQRShelfSyncNoReply);
    return false;
  }
  setStatus(ZQRShelfSyncSuccess);
  // Read once before the loop, so that one login state decides for the whole reply.
  const bool loggedIn = ZQUserManager::shareUserManager().clientIsLogin();
  m_books.clear();
  // A "list" that is not an array holds no entries; an entry that is not an object is skipped.
  for (const QJsonValue& entry : object.value(QLatin1String("list")).toArray()) {
    if (!entry.isObject()) continue;
    auto book = ZQRShelfBookInfo::initWithDictionary(entry.toObject());
    // An entry without an id is looked up as book 0 when nobody is logged in.
    if (loggedIn || ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(book->bookIdValue())) m_books.append(book);
  }
  return true;
}

QString ZQRShelfBookListParser::errorMessage() const {
  switch (status()) {
    case 0: return QStringLiteral("同步成功！");
    case 101: return kZQRSessionEndedTip;
    default: return QStringLiteral("无法连接到网络，请检查当前网络设置！");
  }
}

}  // namespace zq
