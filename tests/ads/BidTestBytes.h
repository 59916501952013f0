#pragma once
// Byte vectors for the bid message tests, written out by hand from the wire format.
#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string>

namespace zq::test {

inline QByteArray bytes(std::initializer_list<int> values) {
  QByteArray result;
  for (const int v : values) result.append(static_cast<char>(v));
  return result;
}

inline std::string hex(const QByteArray& data) { return data.toHex(' ').toStdString(); }

}  // namespace zq::test
