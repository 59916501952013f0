/*
 * Builds a multipart/form-data body in memory from text fields and one file, together with the
 * content type that names its boundary. encodeMultipart() reads the file before anything else, so
 * an unreadable one yields nothing, then writes the fields in their given order and the file part
 * last.
 */
#include "platform/net/Multipart.h"

#include <QFileInfo>

#include "platform/foundation/Paths.h"
#include "platform/foundation/Random.h"

namespace zq {

// Goes by the last extension alone, in any case: photo.JPG is image/jpeg, a.tar.gz gets the
// fallback.
QByteArray mimeTypeForFileName(const QString& fileName) {
  const QString ext = QFileInfo(fileName).suffix().toLower();
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "image/jpeg";
  if (ext == QLatin1String("png")) return "image/png";
  if (ext == QLatin1String("mp3")) return "audio/mpeg";
  return "application/octet-stream";
}

// Quotes and line breaks would end a header parameter early; they are escaped.
static QByteArray quoted(const QString& text) {
  QByteArray out = text.toUtf8();
  // Backslashes go first; otherwise those added before quotes would be doubled.
  out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', "%0D").replace('\n', "%0A");
  return '"' + out + '"';
}

std::optional<MultipartBody> encodeMultipart(const MultipartForm& form) {
  const auto data = files::readAll(form.filePath);
  if (!data || QFileInfo(form.filePath).isDir()) return std::nullopt;
  QByteArray boundary = "Boundary+";
  for (int i = 0; i < 4; ++i) boundary += QByteArray::number(quint32(Random::next32()), 16).toUpper();
  const QByteArray dash = "--" + boundary;
  MultipartBody out;
  out.contentType = "multipart/form-data; boundary=" + boundary;
  for (const auto& field : form.fields) {
    out.body += dash + "\r\nContent-Disposition: form-data; name=" + quoted(field.first) + "\r\n\r\n";
    out.body += field.second.toUtf8() + "\r\n";
  }
  const QString name = form.fileName.isEmpty() ? QFileInfo(form.filePath).fileName() : form.fileName;
  out.body += dash + "\r\nContent-Disposition: form-data; name=" + quoted(form.fileField) +
              "; filename=" + quoted(name) + "\r\nContent-Type: " + mimeTypeForFileName(name) + "\r\n\r\n";
  // The two dashes after the boundary mark the end of the form.
  out.body += *data + "\r\n" + dash + "--\r\n";
  return out;
}

}  // namespace zq
