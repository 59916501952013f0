/*
 * Answers the player's questions about a track: who made it, which album it is in, and where its
 * sound comes from. Names, album id and last-track state are looked up through the album's origin
 * record, so they depend on setAlbumObject having been called. The address prefers a downloaded
 * file, found by a process-wide locator kept under a mutex, over the stream. Equality of play
 * albums is defined here too.
 */
#include "models/ZQPlayItem.h"

#include <QFileInfo>
#include <mutex>

#include "models/FreeFlowUrl.h"
#include "models/ZQBook.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQProgramme.h"

namespace zq {

namespace {
std::mutex g_locatorMutex;
// A function-local static, constructed on first use. Callers hold g_locatorMutex while they touch
// the returned reference.
DownloadedAudioLocator& locatorSlot() {
  static DownloadedAudioLocator locator;
  return locator;
}
}  // namespace

void setDownloadedAudioLocator(DownloadedAudioLocator locator) {
  std::lock_guard lock(g_locatorMutex);
  // Passing an empty function uninstalls the locator, since audioURL tests it before calling.
  locatorSlot() = std::move(locator);
}

std::shared_ptr<ZQBaseModel> ZQPlayItem::belong() const { return m_album ? m_album->originModel() : nullptr; }

QString ZQPlayItem::audioArtist() const {
  const auto owner = belong();
  if (const auto* book = dynamic_cast<const ZQBook*>(owner.get())) return book->announcer;
  if (const auto* programme = dynamic_cast<const ZQProgramme*>(owner.get())) return programme->announcer;
  return QStringLiteral("佚名");
}

QString ZQPlayItem::audioAlbumName() const {
  const auto owner = belong();
  if (const auto* book = dynamic_cast<const ZQBook*>(owner.get())) return book->name;
  if (const auto* programme = dynamic_cast<const ZQProgramme*>(owner.get())) return programme->name;
  return QStringLiteral("未知专辑");
}

// The entity type and the origin's class must agree; otherwise, or without an album, the id is 0.
qint64 ZQPlayItem::albumId() const {
  const auto owner = belong();
  if (entityType == ZQPlayerEntityBook) {
    if (const auto* book = dynamic_cast<const ZQBook*>(owner.get())) return book->bId;
  } else if (entityType == ZQPlayerEntityProgramme) {
    if (const auto* programme = dynamic_cast<const ZQProgramme*>(owner.get())) return programme->pId;
  }
  return 0;
}

bool ZQPlayItem::isLastTrack() const {
  const auto owner = belong();
  if (entityType == ZQPlayerEntityBook) {
    // Sections count from 1, so in a book of 20 sections the track with section 20 is the last.
    if (const auto* book = dynamic_cast<const ZQBook*>(owner.get())) return section == book->sections;
  } else if (entityType == ZQPlayerEntityProgramme) {
    if (const auto* programme = dynamic_cast<const ZQProgramme*>(owner.get())) return section == programme->sections;
  }
  return false;
}

QString ZQPlayItem::trackUniqId() const {
  // Chapter 345 of book 12 gives "12_345". The prefix is 0 until the album is set, so the id
  // changes when setAlbumObject is called.
  return QString::number(albumId()) + QLatin1Char('_') + QString::number(trackId());
}

QUrl ZQPlayItem::audioURL() const {
  std::optional<QString> file;
  {
    // The locator runs with the lock held, so it must not call setDownloadedAudioLocator, which
    // takes the same non-recursive mutex. The disk check below happens after the lock is released.
    std::lock_guard lock(g_locatorMutex);
    if (locatorSlot()) file = locatorSlot()(pId, entityType);
  }
  // A path whose file has since gone from the disk falls through to the stream address.
  if (file && !file->isEmpty() && QFileInfo(*file).isFile()) return QUrl::fromLocalFile(*file);
  if (pUrl.isEmpty()) return {};
  return QUrl(freeFlowSourceUrl(pUrl));
}

// Works the address out anew on every call, including the locator call and any disk check.
bool ZQPlayItem::isDownloadToLocal() const { return audioURL().toString().contains(QLatin1String("file://")); }

QString ZQPlayItem::validCoverUrl() const {
  if (!coverUrl.isEmpty()) return coverUrl;
  return m_album ? m_album->albumArtworkUrl() : QString();
}

bool ZQPlayItem::isEqual(const AudioTrack* other) const {
  if (other == this) return true;
  const auto* item = dynamic_cast<const ZQPlayItem*>(other);
  // Ids are compared together with the type: chapter 5 of a book and audio 5 of a programme are
  // different tracks.
  return item && item->pId == pId && item->entityType == entityType;
}

bool ZQPlayAlbum::isEqual(const AudioAlbum* other) const {
  const auto* album = dynamic_cast<const ZQPlayAlbum*>(other);
  return album && album->albumIdValue == albumIdValue && album->entityType == entityType;
}

}  // namespace zq
