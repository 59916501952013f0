#include "platform/foundation/StandinPrompt.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <mutex>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace zq {

namespace {

// Read once per process; the resources are read-only.
QJsonObject table() {
  static std::once_flag once;
  static QJsonObject t;
  std::call_once(once, [] {
    const QString path = Paths::resource(QStringLiteral("standin_prompts.json"));
    const auto data = files::readAll(path);
    QJsonParseError error{};
    const QJsonDocument document = data ? QJsonDocument::fromJson(*data, &error) : QJsonDocument();
    // On failure the table stays empty for the whole process, and later lookups run into their
    // fallbacks.
    if (!document.isObject()) {
      reportMisuse("StandinPrompt", QStringLiteral("%1 is missing or not a JSON object").arg(path));
      return;
    }
    t = document.object();
  });
  return t;
}

QString textOr(const QJsonObject& object, const QString& key, const QString& fallback, const QString& where) {
  const QJsonValue v = object.value(key);
  // An empty string counts as a text; a missing key or another JSON type does not.
  if (v.isString()) return v.toString();
  reportMisuse("StandinPrompt", QStringLiteral("no text for %1").arg(where));
  return fallback;
}

}  // namespace

StandinPrompt::Question StandinPrompt::question(const QString& id, const QStringList& choiceIds) {
  const QJsonObject all = table();
  const QJsonObject q = all.value(QStringLiteral("questions")).toObject().value(id).toObject();
  QString format = textOr(all, QStringLiteral("titleFormat"), QStringLiteral("%1"), QStringLiteral("titleFormat"));
  // Ensures there is a place for the title: a format "Test" becomes "Test %1", and the title "Pay"
  // then gives "Test Pay".
  if (!format.contains(QLatin1String("%1"))) format += QStringLiteral(" %1");
  Question result;
  result.title = format.arg(textOr(q, QStringLiteral("title"), id, id + QStringLiteral(".title")));
  // The message is optional: without one it is empty and nothing is reported.
  result.message = q.value(QStringLiteral("message")).toString();
  const QJsonObject labels = q.value(QStringLiteral("choices")).toObject();
  // Labels come out in the order of choiceIds, so an index into choices also fits choiceIds.
  for (const QString& choice : choiceIds)
    result.choices << textOr(labels, choice, choice, id + QStringLiteral(".choices.") + choice);
  return result;
}

QString StandinPrompt::text(const QString& id) {
  return textOr(table().value(QStringLiteral("texts")).toObject(), id, id, QStringLiteral("texts.") + id);
}

}  // namespace zq
