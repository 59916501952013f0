#pragma once
// Replies the payment tests read: a JSON value from its text, and a gateway reply made of
// (operation name, result text) parts.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>

namespace zq::test::payment {

inline QJsonValue json(const QByteArray& text) { return QJsonDocument::fromJson("[" + text + "]").array().at(0); }

// A null result leaves the part without one.
inline QJsonValue gatewayReply(std::initializer_list<std::pair<const char*, QByteArray>> parts) {
  QJsonArray list;
  for (const auto& [name, result] : parts) {
    QJsonObject part{{QStringLiteral("name"), QString::fromUtf8(name)}};
    if (!result.isNull()) part.insert(QStringLiteral("result"), QString::fromUtf8(result));
    list.append(part);
  }
  return QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("list"), list}};
}

}  // namespace zq::test::payment
