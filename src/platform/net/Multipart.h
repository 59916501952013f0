#pragma once
// multipart/form-data bodies: text fields in the caller's order, then one file part.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace zq {

struct MultipartForm {
  QList<QPair<QString, QString>> fields;
  QString fileField = QStringLiteral("file");
  QString filePath;
  // The name sent for the file; the last path component when empty.
  QString fileName;
};

struct MultipartBody {
  QByteArray contentType;  // with the boundary
  QByteArray body;
};

// "image/jpeg", "image/png", "audio/mpeg" or "application/octet-stream" by extension.
QByteArray mimeTypeForFileName(const QString& fileName);

// The encoded body; nothing when the file cannot be read.
std::optional<MultipartBody> encodeMultipart(const MultipartForm& form);

}  // namespace zq
