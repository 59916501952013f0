#pragma once
// Reply bodies for the radio and ranking page tests: programme, announcer, category and
// book lists of any length, and a scripted reply that serves several requests of a path.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "support/ActionTestSupport.h"

namespace zq::test {

inline const QString kProgrammesPath = QStringLiteral("/zzharu/snsresource/getRecommendAblumns.action");
inline const QString kAnnouncersPath = QStringLiteral("/zzharu/snsresource/getRecommendUsers.action");
inline const QString kRankItemsPath = QStringLiteral("/zzharu/bookclient/ClientRankingsItemList.action");
inline const QString kRankDirPath = QStringLiteral("/zzharu/bookclient/ClientRankingsDir.action");
inline const QString kTopicBooksPath = QStringLiteral("/zzharu/bookclient/ClientGetBookByTopic.action");
inline const QString kTopicListPath = QStringLiteral("/zzharu/bookclient/ClientGetTopicList.action");
inline const QString kLikePath = QStringLiteral("/zzharu/snsresource/snsAddLike.action");

inline QString replyWithList(const QJsonArray& list, const QJsonObject& extra = {}) {
  QJsonObject reply = extra;
  reply.insert("status", 0);
  reply.insert("msg", QStringLiteral("成功"));
  reply.insert("list", list);
  return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

// `count` programmes with ids first, first + 1, ...
inline QJsonArray programmes(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("节目%1").arg(first + i)}, {"nickName", "白露"},
                            {"playCount", 10}, {"description", "每晚一篇"}});
  return list;
}

// `count` announcers from id `first`, each with an avatar the local service serves.
inline QJsonArray announcers(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"userId", first + i},
                            {"nickName", QStringLiteral("主播%1").arg(i + 1)},
                            {"cover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg((first + i) % 10 + 1)}});
  return list;
}

inline QJsonArray radioCategories(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("电台%1").arg(i + 1)}, {"cover", ""}, {"type", 1}});
  return list;
}

// `count` books from id `first`, each with a cover the local service serves.
inline QJsonArray books(qint64 first, int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("书%1").arg(first + i)}, {"author", "林晚舟"},
                            {"announcer", "白露"}, {"cover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg((first + i) % 10 + 1)},
                            {"hot", 100}, {"state", 1}, {"sections", 3}});
  return list;
}

// The /_test/fail query part that answers a request of a path with `body`.
inline QString contentRule(const QString& body) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

// Answers the next `times` requests of `path` (lines of a gateway request included) with `body`.
inline void answerRequests(const LocalService& service, const QString& path, const QString& body, int times) {
  control(service, QStringLiteral("/_test/fail?path=") + path + QStringLiteral("&times=%1&").arg(times) + contentRule(body));
}

}  // namespace zq::test
