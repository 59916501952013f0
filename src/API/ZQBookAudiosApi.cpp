/*
 * Keeps the chapters of a reply and works out which page of the list holds a given chapter.
 */
#include "API/ZQBookAudiosApi.h"

#include "base/Saturated.h"
#include "models/ZQSection.h"

namespace zq {

bool ZQBookAudiosApi::parseResponseWithJSONObject(const QJsonValue& json) {
  audioList = ZQSection::getSectionListWithDatasource(json);
  return true;
}

qint64 ZQBookAudiosApi::pageNumForSection(qint64 index, qint64 count, qint64 sortType) {
  if (index < 1 || index > count) return 0;
  // Counted from the end: of 120 chapters, 120 has position 1 (page 1) and 70 has position 51
  // (page 2).
  const qint64 position = sortType == 0 ? index : count - index + 1;
  return pagesFor(position, kPageSize);
}

}  // namespace zq
