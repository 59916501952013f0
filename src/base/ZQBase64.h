#pragma once
// RFC 4648 Base64 (standard alphabet, "=" padding) for bytes and text, and the Base64 of
// the bytes that a hexadecimal text stands for (the "pwd" value of login requests).
#include <QByteArray>
#include <QString>
#include <optional>

class ZQBase64 {
 public:
  // Bytes of the Base64 text (ASCII), one line.
  static QByteArray encodeData(const QByteArray& data);
  // Decodes Base64 bytes; white space is skipped. Nothing when a character lies outside
  // the alphabet, padding is missing or misplaced.
  static std::optional<QByteArray> decodeData(const QByteArray& base64);
  static QString stringByEncodingData(const QByteArray& data);
  static std::optional<QByteArray> decodeString(const QString& base64);

  // Base64 text, one line, of the bytes that `hex` stands for (two digits a byte, either case).
  static QString base64WithHexStr(const QString& hex);
  // Base64 bytes of the bytes that `hex` stands for; when `chunked`, every line of up to
  // 76 characters ends with CR LF. Hex text of odd length or with a non-hex character
  // gives empty bytes.
  static QByteArray encodeDataIsChunked(const QString& hex, bool chunked);
};
