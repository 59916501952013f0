#pragma once
// JSON text to a value tree and back. Unlike QJsonDocument, a lone number, text, boolean
// or null at the top level is accepted and written.
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace zq {

// Name of the failure of both operations; `reason` carries the parser's description.
inline constexpr const char* kJSONParserError = "JSONParser Error";

template <typename T>
struct JSONResult {
  std::optional<T> value;  // nothing on failure, and for a missing input
  QString error;           // kJSONParserError when the operation failed, else empty
  QString reason;
  bool failed() const { return !error.isEmpty(); }
};

// Parses UTF-8 JSON text. A null QString (missing text) gives nothing without failure.
JSONResult<QJsonValue> JSONObject(const QString& text);
JSONResult<QJsonValue> JSONObject(const QByteArray& utf8);

// The text of a JSON array that holds one string and nothing else (`["…"]`, blanks
// between its parts allowed), as UTF-8, read straight from the bytes: its escapes are
// decoded in one pass and no value tree is built. Nothing when the bytes are any other
// JSON, not JSON, not well-formed UTF-8, or escape a surrogate (a pair or a lone one):
// the caller then parses them in full, which reads what this does not.
std::optional<QByteArray> soleTextOfJSONArray(QByteArrayView utf8);

// Compact JSON text of `value`. Undefined gives nothing; numbers that JSON cannot hold
// (infinities, NaN) anywhere in the tree fail.
JSONResult<QString> stringWithJSONObject(const QJsonValue& value);

}  // namespace zq
