#pragma once
// The provinces and their cities that the area chooser lists and the personal information
// editor turns area codes back into ("city_list.txt" among the resources: a JSON array of
// {"id": number, "name": text, "list": [{"id": number, "name": text}, ...]}). The file is
// read once per process; a missing or malformed file gives no provinces, and entries of
// the wrong shape are left out.
#include <QByteArray>
#include <QList>
#include <QString>

namespace zq {

struct ZQCityListEntry {
  qint64 id = 0;
  QString name;
  QList<ZQCityListEntry> list;  // a province's cities; empty for a city
};

class ZQCityList {
 public:
  // The shared list, read from the resources on first use.
  static const QList<ZQCityListEntry>& provinces();
  // Reads the resource again (after it was replaced).
  static void reload();
  static QList<ZQCityListEntry> parse(const QByteArray& json);

  // Two characters for ids 0..99 ("05", "31").
  static QString provinceCode(qint64 id);
  // Four characters for ids 0..9999 ("007", "0045", "0100", "1234"; "007" has three
  // because a one-digit id only gets two zeros in front).
  static QString cityCode(qint64 id);
  // "P C" for a six-character code whose province and city are both listed, "P" when the
  // city is not, and "尚未填写" otherwise.
  static QString areaText(const QString& areaId);
};

}  // namespace zq
