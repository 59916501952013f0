/*
 * Reads programmes and their audios from several reply shapes and converts them for the player and
 * the downloads. Each reply shape has its own key map, and a field whose key is not in that map
 * keeps its default. Programmes become play albums that point back to their record, and audios
 * become play items or download items. Identity is the id alone for both types.
 */
#include "models/ZQProgramme.h"

#include "models/FreeFlowUrl.h"
#include "models/ReplyList.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQEntity.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"

namespace zq {

namespace {
// Replaces a null string with an empty one, so a field written through the setters is never null.
QString programmeTextOrEmpty(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

using L = QLatin1String;

// The detail key map; also used for each element of the programme list.
void fillDetail(ZQProgramme& p, const QJsonObject& o) {
  p.pId = read::int64(o, L("id"));
  p.setName(read::text(o, L("name")));
  p.setAuthor(read::text(o, L("author")));
  p.setAnnouncer(read::text(o, L("announcer")));
  p.nickName = read::text(o, L("nickName"));
  p.sourceType = read::int64(o, L("source"));
  p.playCount = read::int64(o, L("playCount"));
  p.setCover(read::text(o, L("cover")));
  p.desc = read::text(o, L("description"));
  p.sections = read::int64(o, L("sections"));
  p.totalLength = read::int64(o, L("length"));
  p.updateTime = read::real(o, L("updateTime"));
  p.category = read::text(o, L("typeName"));
  p.commentMean = read::text(o, L("commentMean"));
  p.commentCount = read::int64(o, L("commentCount"));
  p.pFlag = read::int64(o, L("flag"));
  // Kept as an integer here; convertToAlbum reduces it to a bool, any non-zero value counting as
  // liked.
  p.like = read::int64(o, L("isLike"));
  p.proReward = quint64(read::int64(o, L("rewarded")));
  // A fixed value, not read from the reply. combineProgramme does not copy it, so merging a
  // freshly parsed programme leaves the order of the existing one alone.
  p.userOrder = 1;
}

// A smaller map than fillDetail. Author and announcer are not touched, so they stay null strings
// here rather than "", and length, category, like and reward keep their defaults.
void fillSearch(ZQProgramme& p, const QJsonObject& o) {
  p.pId = read::int64(o, L("id"));
  p.setName(read::text(o, L("name")));
  p.nickName = read::text(o, L("nickName"));
  p.sourceType = read::int64(o, L("source"));
  p.playCount = read::int64(o, L("playCount"));
  p.setCover(read::text(o, L("cover")));
  p.desc = read::text(o, L("description"));
  p.sections = read::int64(o, L("sections"));
  p.updateTime = read::real(o, L("updateTime"));
  p.commentCount = read::int64(o, L("commentCount"));
  p.pFlag = read::int64(o, L("flag"));
  p.userOrder = 1;
}
}  // namespace

// The fields are public, so an assignment that bypasses these setters can still store a null
// string.
void ZQProgramme::setName(const QString& value) { name = programmeTextOrEmpty(value); }
void ZQProgramme::setAuthor(const QString& value) { author = programmeTextOrEmpty(value); }
void ZQProgramme::setAnnouncer(const QString& value) { announcer = programmeTextOrEmpty(value); }
void ZQProgramme::setCover(const QString& value) { cover = programmeTextOrEmpty(value); }

bool ZQProgramme::isEqual(const ZQBaseModel* other) const {
  const auto* p = dynamic_cast<const ZQProgramme*>(other);
  // A null or differently typed argument fails the cast and compares unequal. Two programmes that
  // both still have the default id 0 compare equal.
  return p && p->pId == pId;
}

// Copies without looking at the values, so defaults in the other record overwrite real data:
// merging one made by getProgrammeSummaryWithDataSource, which reads no play count, sets playCount
// to 0. Besides the id, order and like state, pFlag, pType, insertType, downloadedAudioCount and
// programmeVersion are left as they were, while insertDBTime is taken over.
void ZQProgramme::combineProgramme(const ZQProgramme& other) {
  setName(other.name);
  desc = other.desc;
  setAuthor(other.author);
  setAnnouncer(other.announcer);
  announcerIds = other.announcerIds;
  sourceType = other.sourceType;
  playCount = other.playCount;
  setCover(other.cover);
  sections = other.sections;
  totalLength = other.totalLength;
  updateTime = other.updateTime;
  category = other.category;
  commentMean = other.commentMean;
  commentCount = other.commentCount;
  insertDBTime = other.insertDBTime;
  nickName = other.nickName;
  proReward = other.proReward;
}

std::shared_ptr<ZQPlayAlbum> ZQProgramme::convertToAlbum() const {
  auto album = std::make_shared<ZQPlayAlbum>();
  album->albumIdValue = pId;
  album->name = name;
  album->desc = desc;
  album->like = like != 0;
  album->coverUrl = cover;
  album->artistIds = announcerIds;
  album->artistName = announcer;
  // The album shares ownership of this programme, which lets a play item find its artist, album id
  // and section count through belong(). This works only when a shared_ptr already owns the
  // programme; for one on the stack lock() gives null and the album has no origin. The const is
  // cast away because origin is a pointer to a mutable model.
  album->origin = std::const_pointer_cast<ZQBaseModel>(
      std::static_pointer_cast<const ZQBaseModel>(weak_from_this().lock()));
  // The same type value that convertToPlayItem gives the audios, marking album and tracks as
  // belonging to a programme.
  album->entityType = 2;
  album->trackCount = quint64(sections);
  return album;
}

std::shared_ptr<ZQProgramme> ZQProgramme::getProgrammeDetailWithDataSource(const QJsonValue& value) {
  const auto object = read::object(value);
  if (!object) return nullptr;
  auto p = std::make_shared<ZQProgramme>();
  fillDetail(*p, *object);
  return p;
}

std::shared_ptr<ZQProgramme> ZQProgramme::getProgrammeSummaryWithDataSource(const QJsonValue& value) {
  const auto object = read::object(value);
  if (!object) return nullptr;
  const QJsonObject& o = *object;
  auto p = std::make_shared<ZQProgramme>();
  // In this shape the programme's id is under "entityId", not "id". userOrder is not set and stays
  // 0, unlike in the detail and search maps.
  p->pId = read::int64(o, L("entityId"));
  p->setName(read::text(o, L("name")));
  p->setAuthor(read::text(o, L("author")));
  p->setAnnouncer(read::text(o, L("announcer")));
  p->nickName = read::text(o, L("nickName"));
  p->sourceType = read::int64(o, L("source"));
  p->setCover(read::text(o, L("cover")));
  p->sections = read::int64(o, L("sections"));
  return p;
}

ZQOptionalList<ZQProgramme> ZQProgramme::getProgramsListWithData(const QJsonValue& reply) {
  const auto object = read::object(reply);
  if (!object) return std::nullopt;
  ZQList<ZQProgramme> programmes;
  const auto list = read::array(*object, L("list"));
  if (!list) return programmes;
  // An upper bound, since elements that are not objects are left out below.
  programmes.reserve(list->size());
  for (const QJsonValue& element : *list) {
    // The detail method returns null for an element that is not an object; the test keeps null
    // pointers out of the list.
    if (auto p = getProgrammeDetailWithDataSource(element)) programmes.append(std::move(p));
  }
  return programmes;
}

// Takes the array itself, whereas getProgramsListWithData expects an object and looks up "list" in
// it.
ZQOptionalList<ZQProgramme> ZQProgramme::getSearchProgramListWithData(const QJsonValue& array) {
  return read::listOfArray<ZQProgramme>(array, fillSearch);
}

ZQList<ZQProgramme> ZQProgramme::parseRecommendProgramWithDataSource(const QJsonValue& reply) {
  // The missing result is flattened to an empty list at the end, so callers cannot tell a
  // malformed reply from one without recommendations.
  return read::listOrNoneForNonObject<ZQProgramme>(reply, [](ZQProgramme& p, const QJsonObject& o) {
    p.pId = read::int64(o, L("id"));
    p.setName(read::text(o, L("name")));
    p.setAnnouncer(read::text(o, L("announcer")));
    // Recommendations carry the count under "hot"; the other maps read "playCount".
    p.playCount = read::int64(o, L("hot"));
    p.setCover(read::text(o, L("cover")));
  }).value_or(ZQList<ZQProgramme>());
}

std::shared_ptr<ZQProgramme> ZQProgramme::convertToProgramFromEntity(const ZQEntity& entity) {
  auto p = std::make_shared<ZQProgramme>();
  p->pId = entity.idAsInt64();
  p->setName(entity.et_name);
  p->setCover(entity.et_cover);
  // Assigned directly, so unlike name and cover it may remain a null string.
  p->desc = entity.et_desc;
  return p;
}

bool ZQProgrammeAudio::isEqual(const ZQBaseModel* other) const {
  const auto* a = dynamic_cast<const ZQProgrammeAudio*>(other);
  return a && a->aId == aId;
}

// The album is not set here. Until the caller does so, audio 77 has the unique id "0_77" and the
// placeholder artist; with the album of programme 12 it becomes "12_77".
std::shared_ptr<ZQPlayItem> ZQProgrammeAudio::convertToPlayItem() const {
  auto item = std::make_shared<ZQPlayItem>();
  item->pId = aId;
  item->pName = name;
  // Stored as the service gave it, because audioURL applies freeFlowSourceUrl itself when it
  // streams.
  item->pUrl = url;
  item->duration = double(length);
  item->entityType = 2;
  item->section = section;
  item->coverUrl = cover;
  return item;
}

// The way back from convertToPlayItem, though not a full one: size and download state are not part
// of a play item and come out as 0. A duration of 59.9 seconds becomes a length of 59.
std::shared_ptr<ZQProgrammeAudio> ZQProgrammeAudio::convertToBaseModel(const ZQPlayItem& item) {
  auto audio = std::make_shared<ZQProgrammeAudio>();
  audio->aId = item.pId;
  audio->name = item.pName;
  audio->url = item.pUrl;
  audio->length = qint64(item.duration);  // truncated toward zero
  audio->section = item.section;
  audio->cover = item.coverUrl;
  return audio;
}

std::shared_ptr<ZQDownloadItem> ZQProgrammeAudio::convertToDownloadItem() const {
  auto item = std::make_shared<ZQDownloadItem>();
  item->dId = aId;
  item->name = name;
  item->fileSize = size;
  item->downloadStatus = downloadStatus;
  item->downloadProgress = downloadProgress;
  item->dHasLyric = 0;
  item->dSection = section;
  // Rewritten already at conversion, so the download item holds the address after
  // freeFlowSourceUrl, not the raw one.
  item->dSourceUrl = freeFlowSourceUrl(url);
  return item;
}

ZQOptionalList<ZQProgrammeAudio> ZQProgrammeAudio::getProgrammeAudioListWithDataSource(const QJsonValue& reply) {
  return read::listOrNoneForNonObject<ZQProgrammeAudio>(reply, [](ZQProgrammeAudio& a, const QJsonObject& o) {
    // The audio's id and address arrive as "audioId" and "path"; section is the position that
    // isLastTrack later compares with the programme's section count.
    a.aId = read::int64(o, L("audioId"));
    a.name = read::text(o, L("name"));
    a.section = read::int64(o, L("section"));
    a.length = read::int64(o, L("length"));
    a.url = read::text(o, L("path"));
    a.size = read::int64(o, L("size"));
    a.cover = read::text(o, L("cover"));
  });
}

}  // namespace zq
