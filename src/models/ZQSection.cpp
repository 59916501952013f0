#include "models/ZQSection.h"

#include "models/FreeFlowUrl.h"
#include "models/ReplyReading.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayItem.h"

namespace zq {

namespace {
using L = QLatin1String;
}

bool ZQSection::isEqual(const ZQBaseModel* other) const {
  const auto* s = dynamic_cast<const ZQSection*>(other);
  return s && s->sId == sId;
}

QString ZQSection::description() const {
  return QStringLiteral("<ZQSection: 0x%1>").arg(quintptr(this), 0, 16) +
         QStringLiteral("id:%1 | section:%2 | name:%3 | szie:%4")
             .arg(QString::number(sId), QString::number(section),
                  name.isNull() ? QStringLiteral("(null)") : name, QString::number(size));
}

std::shared_ptr<ZQPlayItem> ZQSection::convertToPlayItem() const {
  auto item = std::make_shared<ZQPlayItem>();
  item->pId = sId;
  item->pName = name;
  item->pUrl = path;
  item->duration = double(length);
  item->section = section;
  item->entityType = 4;
  item->haslyric = haslyric;
  return item;
}

std::shared_ptr<ZQSection> ZQSection::convertToBaseModel(const ZQPlayItem& item) {
  auto s = std::make_shared<ZQSection>();
  s->sBookId = item.albumId();
  s->sId = item.pId;
  s->name = item.pName;
  s->section = item.section;
  s->path = item.pUrl;
  s->haslyric = item.haslyric;
  return s;
}

std::shared_ptr<ZQDownloadItem> ZQSection::convertToDownloadItem() const {
  auto item = std::make_shared<ZQDownloadItem>();
  item->dId = sId;
  item->dEntityId = sBookId;
  item->name = name;
  item->fileSize = size;
  item->downloadStatus = downloadStatus;
  item->downloadProgress = downloadProgress;
  item->dHasLyric = haslyric;
  item->dSection = section;
  item->dSourceUrl = freeFlowSourceUrl(path);
  return item;
}

ZQOptionalList<ZQSection> ZQSection::getSectionListWithDatasource(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return ZQList<ZQSection>();
  const qint64 bookId = read::int64(*object, L("bookId"));
  const auto list = read::array(*object, L("list"));
  if (!list) return std::nullopt;
  ZQList<ZQSection> sections;
  sections.reserve(list->size());
  for (const QJsonValue& element : *list) {
    if (!element.isObject()) continue;
    const QJsonObject o = element.toObject();
    auto s = std::make_shared<ZQSection>();
    s->sBookId = bookId;
    s->sId = read::int64(o, L("id"));
    s->section = read::int32(o, L("section"));
    s->length = read::int32(o, L("length"));
    s->size = read::int32(o, L("size"));
    s->name = read::text(o, L("name"));
    s->path = read::text(o, L("path"));
    s->haslyric = read::int64(o, L("hasLyric"));
    s->downloadPrice = read::int64(o, L("downPrice"));
    s->payType = read::int64(o, L("payType"));
    s->hasBuy = read::int64(o, L("buy"));
    s->listenPrice = read::int64(o, L("listenPrice"));
    s->strategy = read::int64(o, L("strategy"));
    sections.append(std::move(s));
  }
  return sections;
}

}  // namespace zq
