#pragma once
// Readings of loose reply values that the request layer needs: the envelope's "status"
// and "msg" may come as numbers or texts.
#include <QJsonValue>
#include <QString>
#include <optional>

namespace zq {

// A whole number from a JSON number or a decimal text; none for anything else (a
// fraction, a text that is not a number, a number outside the 64-bit range).
std::optional<qint64> replyInteger(const QJsonValue& value);
// How many values replyInteger has read so far in the process: the work a parse of
// numbers does, which a test bounds by the size of the reply.
qint64 replyIntegerReadCount();
// Text as it stands, a number in its decimal form; a null QString for anything else.
QString replyText(const QJsonValue& value);

}  // namespace zq
