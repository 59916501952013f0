#pragma once
// A stand-in for the play manager as its satellites read it: the fields are set by the test.
#include <memory>

#include "PlayAudio/PlayerManager/AudioPlayCurrent.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"

namespace zq::test {

class FakePlayManager : public AudioPlayCurrent {
 public:
  qint64 currentEntityType() const override { return entityType; }
  qint64 currentEntityId() const override { return entityId; }
  qint64 currentSubEntityId() const override { return subEntityId; }
  qint64 currentListType() const override { return listType; }
  std::shared_ptr<ZQPlayItem> currentPlayItem() const override { return item; }
  double currentPlayTime() const override { return playTime; }
  double currentDuration() const override { return duration; }

  // Loads chapter `chapterId` (index `index`) of book `bookId` as the current track.
  void playChapter(qint64 bookId, qint64 chapterId, qint64 index) {
    auto book = std::make_shared<ZQBookDetail>();
    book->bId = bookId;
    book->name = QStringLiteral("书%1").arg(bookId);
    book->sections = 20;
    auto album = std::make_shared<ZQPlayAlbum>();
    album->origin = book;
    album->albumIdValue = bookId;
    album->entityType = 4;
    item = std::make_shared<ZQPlayItem>();
    item->pId = chapterId;
    item->section = index;
    item->entityType = 4;
    item->pUrl = QStringLiteral("http://127.0.0.1/a.mp3");
    item->setAlbumObject(album);
    entityType = 4;
    entityId = bookId;
    subEntityId = chapterId;
  }

  qint64 entityType = 0;
  qint64 entityId = 0;
  qint64 subEntityId = 0;
  qint64 listType = 0;
  std::shared_ptr<ZQPlayItem> item;
  double playTime = 0;
  double duration = 0;
};

}  // namespace zq::test
