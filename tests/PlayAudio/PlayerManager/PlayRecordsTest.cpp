// The track and album records as the players see them: owner texts, ids, the play
// address (downloaded file, given address, none) and equality.
#include <gtest/gtest.h>

#include <QFile>

#include "models/FreeFlowUrl.h"
#include "models/ZQBookDetail.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Paths.h"
#include "support/TestSupport.h"

using namespace zq;

namespace {

// Builds track records owned by a book, a programme or nobody and checks what they answer to a
// player. Names and ids come from the origin of the album attached here, so a null owner leaves
// the track without an album and brings out the fallback texts and id 0. The address test installs
// a download locator and a free-flow provider that outlive the records, so it clears both at its
// end and later tests see plain addresses.
std::shared_ptr<ZQPlayItem> chapter(qint64 id, qint64 section, const std::shared_ptr<ZQBaseModel>& owner) {
  auto item = std::make_shared<ZQPlayItem>();
  item->pId = id;
  item->section = section;
  item->entityType = 4;
  item->pUrl = "http://h/a b.mp3";
  if (owner) {
    auto album = std::make_shared<ZQPlayAlbum>();
    album->origin = owner;
    album->coverUrl = "http://h/album.jpg";
    item->setAlbumObject(album);
  }
  return item;
}

TEST(PlayRecordsTest, OwnerTextsAndIds) {
  auto book = std::make_shared<ZQBookDetail>();
  book->bId = 123;
  book->name = "书名";
  book->announcer = "主播";
  book->sections = 10;
  auto item = chapter(456, 10, book);
  EXPECT_EQ(item->trackUniqId(), "123_456");
  EXPECT_EQ(item->albumId(), 123);
  EXPECT_EQ(item->audioArtist(), "主播");
  EXPECT_EQ(item->audioAlbumName(), "书名");
  EXPECT_TRUE(item->isLastTrack());
  EXPECT_FALSE(item->isFirstTrack());
  // The index follows section, so the setter has no effect on it: after setting 3 it still reads
  // 10.
  item->setTrackIndex(3);
  EXPECT_EQ(item->trackIndex(), 10);
  EXPECT_EQ(item->validCoverUrl(), "http://h/album.jpg");
  item->coverUrl = "http://h/own.jpg";
  EXPECT_EQ(item->validCoverUrl(), "http://h/own.jpg");
  // The book is still attached; changing the kind alone is enough to turn the album id from 123 to
  // 0.
  item->entityType = 7;  // neither chapter nor audio
  EXPECT_FALSE(item->isLastTrack());
  EXPECT_EQ(item->albumId(), 0);

  // No album, or an album without an origin.
  for (const auto& orphan : {chapter(456, 1, nullptr), chapter(456, 1, std::shared_ptr<ZQBaseModel>())}) {
    EXPECT_EQ(orphan->albumId(), 0);
    EXPECT_EQ(orphan->audioArtist(), "佚名");
    EXPECT_EQ(orphan->audioAlbumName(), "未知专辑");
    EXPECT_EQ(orphan->trackUniqId(), "0_456");
  }
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 9;
  programme->sections = 1;
  auto audio = chapter(5, 1, programme);
  // chapter() stamps kind 4; with kind 2 the programme's pId, 9, serves as the album id.
  audio->entityType = 2;
  EXPECT_EQ(audio->albumId(), 9);
  EXPECT_TRUE(audio->isLastTrack());
}

TEST(PlayRecordsTest, EqualityByIdAndKind) {
  auto a = chapter(7, 1, nullptr);
  // Differs from a in section only, which equality ignores.
  auto b = chapter(7, 2, nullptr);
  auto c = chapter(7, 1, nullptr);
  c->entityType = 2;
  EXPECT_TRUE(a->isEqual(b.get()));
  EXPECT_FALSE(a->isEqual(c.get()));
  ZQPlayAlbum bookAlbum, programmeAlbum, sameBook;
  bookAlbum.albumIdValue = programmeAlbum.albumIdValue = sameBook.albumIdValue = 3;
  bookAlbum.entityType = sameBook.entityType = 4;
  programmeAlbum.entityType = 2;
  EXPECT_TRUE(bookAlbum.isEqual(&sameBook));
  EXPECT_FALSE(bookAlbum.isEqual(&programmeAlbum));
}

TEST(PlayRecordsTest, AddressPrefersACompleteDownloadThatExists) {
  const QString present = Paths::documents() + "/1.mp3";
  // Opening for writing creates an empty file, and the temporary closes it at the end of the
  // statement. Its existence is what counts here, not its content.
  QFile(present).open(QIODevice::WriteOnly);
  const QString missing = Paths::documents() + "/2.mp3";
  // Audio 1 and 2 are complete downloads (2's file is gone); 3's file exists but its row
  // is not complete, so the locator does not name it.
  setDownloadedAudioLocator([&](qint64 id, qint64) -> std::optional<QString> {
    if (id == 1) return present;
    if (id == 2) return missing;
    return std::nullopt;
  });
  auto downloaded = chapter(1, 1, nullptr);
  EXPECT_EQ(downloaded->audioURL(), QUrl::fromLocalFile(present));
  EXPECT_TRUE(downloaded->isDownloadToLocal());
  // The locator names a path with no file behind it, so the address falls back to pUrl.
  auto gone = chapter(2, 1, nullptr);
  EXPECT_EQ(gone->audioURL(), QUrl("http://h/a b.mp3"));
  EXPECT_FALSE(gone->isDownloadToLocal());
  auto noPath = chapter(3, 1, nullptr);
  noPath->pUrl.clear();
  EXPECT_TRUE(noPath->audioURL().isEmpty());
  EXPECT_FALSE(noPath->isDownloadToLocal());

  // The carrier proxy's form while it is on.
  setFreeFlowUrlProvider([](const QString& origin) -> std::optional<QString> {
    return "http://proxy/?u=" + QString::fromLatin1(QUrl::toPercentEncoding(origin));
  });
  // The provider gets the address with its raw space, which becomes %20. Had it been encoded
  // before, the percent sign would be encoded again and give %2520.
  EXPECT_EQ(gone->audioURL().toString(QUrl::FullyEncoded), "http://proxy/?u=http%3A%2F%2Fh%2Fa%20b.mp3");
  setFreeFlowUrlProvider(nullptr);
  setDownloadedAudioLocator(nullptr);
}

}  // namespace
