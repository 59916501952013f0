#pragma once
// The two reports a user writes to the service about the catalogue: a problem with a book
// or a programme, and a request for a book the catalogue lacks. Both send one request and
// store nothing; their callbacks run on the main thread.
#include <QString>
#include <functional>

#include "API/ZQError.h"

namespace zq {

// "entityId", "entityType", "type" (the reason's code), "errorPosition", "content" and
// "clientVersion". `finish` runs on success, `failure` with the request's error otherwise.
void userFeedbackWithEntityId(qint64 entityId, qint64 entityType, qint64 type, const QString& errorPosition,
                              const QString& content, const QString& clientVersion, std::function<void()> finish,
                              std::function<void(const ZQErrorPtr&)> failure);

// "bookName", "announcer", "author" and "qq" (empty texts for fields left blank). `success`
// runs with true on success, `failure` with the request's error otherwise; either may be
// empty.
void clientAddAskBookWithBookName(const QString& bookName, const QString& announcer, const QString& author,
                                  const QString& qq, std::function<void(bool)> success,
                                  std::function<void(const ZQErrorPtr&)> failure);

}  // namespace zq
