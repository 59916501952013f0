// The download table: the row of an added audio, state moves, the grouped finished list,
// counts, forgetting a download and the lists built with section pages and programme audios.
#include "TablesFixture.h"

#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"

namespace zq {
namespace {

using test::TablesTest;

class DownloadTable : public TablesTest {
 protected:
  // The owner carries just an id and a cover, which the insert copies into the download row. The
  // grouped list later rebuilds a minimal owner from that row.
  static std::shared_ptr<ZQBook> book(qint64 id) {
    auto b = std::make_shared<ZQBook>();
    b->bId = id;
    b->setCover(QStringLiteral("http://img/b%1.jpg").arg(id));
    return b;
  }
  static std::shared_ptr<ZQProgramme> programme(qint64 id) {
    auto p = std::make_shared<ZQProgramme>();
    p->pId = id;
    p->cover = QStringLiteral("http://img/p%1.jpg").arg(id);
    return p;
  }
  // Adds an audio with `state`; each add happens one second after the previous one.
  void add(std::shared_ptr<ZQBaseModel> owner, qint64 type, qint64 audioId, qint64 index, qint64 state) {
    // Most values are derived from the audio id, so a mixed-up row or column shows: audio 77 gets
    // the address ending in 77.mp3 and the size 7700.
    ZQDownloadItem item;
    item.belong = std::move(owner);
    item.entityType = type;
    item.dId = audioId;
    item.dSection = index;
    // The quotes in the name would break a statement that pasted the text into the SQL, so each
    // add also covers how text is passed.
    item.name = QStringLiteral("Chapter '%1'").arg(audioId);
    item.dSourceUrl = QStringLiteral("http://a/%1.mp3").arg(audioId);
    item.fileSize = 100 * audioId;
    item.dHasLyric = 1;
    item.downloadStatus = state;
    item.downloadProgress = state == 4 ? 1.0 : 0.25;
    ASSERT_TRUE(db().insertDownloadTaskToDatabaseWithDonwloadItem(item));
    // d_updateTime gives the queue its order and decides which audio was added last. Without this
    // step rows would share one time and those checks would have no defined answer.
    clock->advance(1000);
  }
  // Sorted by audio id, so position 0 is audio 1 and so on, whatever order the table holds the
  // rows in.
  std::vector<int> states() {
    std::vector<int> out;
    for (const auto& row : raw->rows("select d_downloadState from Download order by d_audioId")) {
      out.push_back(row.front().toInt());
    }
    return out;
  }
};

TEST_F(DownloadTable, AddedRowRoundTripsAndReplacesOnReAdd) {
  add(book(5), 4, 77, 3, 1);
  // The row's key joins audio id and type, so a book's audio 77 and a programme's audio 77 are
  // separate downloads.
  EXPECT_EQ(raw->value("select d_fakeEntityId from Download").toString(), QStringLiteral("77_4"));
  EXPECT_EQ(raw->value("select d_cover from Download").toString(), QStringLiteral("http://img/b5.jpg"));
  auto item = db().queryDownloadItemWithEntityId(5, 77);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->dId, 77);
  EXPECT_EQ(item->dEntityId, 5);
  EXPECT_EQ(item->name, QStringLiteral("Chapter '77'"));
  EXPECT_EQ(item->dSection, 3);
  EXPECT_EQ(item->downloadStatus, 1);
  EXPECT_EQ(item->dSourceUrl, QStringLiteral("http://a/77.mp3"));
  EXPECT_DOUBLE_EQ(item->downloadProgress, 0.25);
  EXPECT_EQ(item->fileSize, 7700);
  EXPECT_EQ(item->entityType, 4);
  EXPECT_EQ(db().queryEntityIdWithByAudioId(77, 4), 5);
  // The audio exists as type 4 but not as type 2. The answer for an unknown audio is 0, not an
  // error.
  EXPECT_EQ(db().queryEntityIdWithByAudioId(77, 2), 0);

  // A programme audio is found by entity and audio id whatever its type.
  add(programme(6), 2, 88, 1, 2);
  EXPECT_EQ(db().queryDownloadItemWithEntityId(6, 88)->entityType, 2);

  // The same audio and type give the same key, 77_4, so this add replaces the row with its new
  // state and progress instead of making a second one.
  add(book(5), 4, 77, 3, 4);
  EXPECT_EQ(raw->value("select count(*) from Download where d_audioId = 77").toInt(), 1);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(77, 4), 4);
  EXPECT_DOUBLE_EQ(db().queryDownloadProgressFromDatabaseByAudioId(77, 4), 1.0);
  // Re-adding moved it to the end of the queue order.
  EXPECT_GT(raw->value("select d_updateTime from Download where d_audioId = 77").toDouble(),
            raw->value("select d_updateTime from Download where d_audioId = 88").toDouble());
}

TEST_F(DownloadTable, StatusProgressPauseAndResume) {
  for (int state = 1; state <= 4; ++state) add(book(5), 4, state, state, state);
  EXPECT_EQ(states(), (std::vector<int>{1, 2, 3, 4}));
  // Every state except 4 becomes 3. Finished audios must not move, or they would be queued for
  // download again.
  ASSERT_TRUE(db().updateAllUnCompleteDownloadStatusToPause());
  EXPECT_EQ(states(), (std::vector<int>{3, 3, 3, 4}));
  // Gives audio 1 state 2 again, so the next call has to bring both a 2 and the 3s back to 1.
  ASSERT_TRUE(db().saveAudioStatus(1, 4, 2));
  ASSERT_TRUE(db().updateAllUnCompleteDownloadStatusToWait());
  EXPECT_EQ(states(), (std::vector<int>{1, 1, 1, 4}));
  ASSERT_TRUE(db().saveAudioProgress(2, 4, 0.5));
  EXPECT_DOUBLE_EQ(db().queryDownloadProgressFromDatabaseByAudioId(2, 4), 0.5);
  // Audio 9 was not added. Its status is 0, which is none of the four states used by stored rows.
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(9, 4), 0);

  // The queue is every row not in state 4, so audio 4 is left out and three remain.
  const auto queued = db().queryAllNotDownloadCompleteAudios();
  ASSERT_EQ(queued.size(), 3);
  EXPECT_EQ(queued[0]->dId, 1);  // order of adding
  EXPECT_EQ(queued[2]->dId, 3);
  EXPECT_EQ(queued[0]->dEntityId, 5);
}

TEST_F(DownloadTable, CountsOfAnEntity) {
  add(book(5), 4, 1, 1, 4);
  add(book(5), 4, 2, 9, 4);
  add(programme(7), 2, 3, 1, 4);
  add(programme(5), 2, 4, 1, 4);
  // Counts different entity ids, not audios or owners: four finished audios belong to ids 5, 7 and
  // 5 again, which makes 2.
  EXPECT_EQ(db().countAllDownloadedSection(), 2);  // book 5 and programme 5 count once
  // The answer is the section index 9, not the audio's id 2. An entity without downloads gives 0.
  EXPECT_EQ(db().queryDownloadLastAudioIndexWithEntityId(5, 4), 9);
  EXPECT_EQ(db().queryDownloadLastAudioIndexWithEntityId(6, 4), 0);
  EXPECT_FALSE(db().queryNotDownloadedWithByEntityId(5, 4));
  // One paused audio is enough to make the entity unfinished. It raises the total to 3 while the
  // finished count stays at 2.
  add(book(5), 4, 5, 10, 3);
  EXPECT_TRUE(db().queryNotDownloadedWithByEntityId(5, 4));
  EXPECT_EQ(db().queryAllaudiosCountInDownloadTableWithEntityId(5, 4), 3);
  EXPECT_EQ(db().queryAllDownloadedAudiosCountInDownloadTableWithEntityId(5, 4), 2);
}

TEST_F(DownloadTable, FinishedAudiosAreGroupedByEntity) {
  add(book(5), 4, 1, 1, 4);
  add(book(5), 4, 2, 2, 4);
  add(programme(6), 2, 10, 1, 4);
  add(book(5), 4, 3, 3, 4);
  add(book(5), 4, 4, 4, 2);  // unfinished: not counted
  auto items = db().queryAllHaveDownloadCompleteAudios();
  // Four finished audios collapse into two items, one per entity, each carrying its owner and the
  // owner's finished count.
  ASSERT_EQ(items.size(), 2);
  // The order of the two groups is not part of the rule, so they are told apart by type.
  const auto bookItem = items[0]->entityType == 4 ? items[0] : items[1];
  const auto programmeItem = items[0]->entityType == 4 ? items[1] : items[0];
  // The group is represented by its newest finished audio. Audio 4 was added later but is in state
  // 2, so it neither represents the group nor raises the count of 3.
  EXPECT_EQ(bookItem->dId, 3);  // the audio added last
  EXPECT_DOUBLE_EQ(bookItem->insertDBTime, raw->value("select d_updateTime from Download where d_audioId = 3").toDouble());
  auto b = std::dynamic_pointer_cast<ZQBook>(bookItem->belong);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->bId, 5);
  EXPECT_EQ(b->downloadedSectionCount, 3);
  EXPECT_EQ(b->storedCover(), QStringLiteral("http://img/b5.jpg"));
  auto p = std::dynamic_pointer_cast<ZQProgramme>(programmeItem->belong);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->downloadedAudioCount, 1);

  // A stored detail takes the minimal owner's place, with the count.
  ZQBookDetail detail;
  detail.bId = 5;
  detail.name = QStringLiteral("详情");
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail));
  items = db().queryAllHaveDownloadCompleteAudios();
  for (const auto& item : items) {
    if (item->entityType != 4) continue;
    // The cast gives null for a plain ZQBook, so it proves that the stored detail really replaced
    // the minimal owner.
    auto stored = std::dynamic_pointer_cast<ZQBookDetail>(item->belong);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->name, QStringLiteral("详情"));
    EXPECT_EQ(stored->downloadedSectionCount, 3);
  }
}

// The book's section and the programme's audio share id 1, so forgetting one must go by type as
// well as id.
TEST_F(DownloadTable, ForgettingASectionAlsoEmptiesItsLocalPath) {
  ASSERT_TRUE(raw->exec("insert into T_book_sections (BS_section_id, BS_book_id, BS_local_path) values (1, 5, '/f.mp3')"));
  add(book(5), 4, 1, 1, 4);
  add(programme(6), 2, 1, 1, 4);
  ASSERT_TRUE(db().updateDownloadStatusAndSetLoclPathNull(1, 4));
  // The path has to become null; an empty string would still be a valid value and fail here. The
  // section row itself is not a download row and stays.
  EXPECT_FALSE(raw->value("select BS_local_path from T_book_sections").isValid());
  EXPECT_EQ(raw->value("select count(*) from Download where d_entityType = 4").toInt(), 0);
  EXPECT_EQ(raw->value("select count(*) from Download where d_entityType = 2").toInt(), 1);
  ASSERT_TRUE(db().updateDownloadStatusAndSetLoclPathNull(1, 2));
  EXPECT_EQ(raw->value("select count(*) from Download").toInt(), 0);
}

TEST_F(DownloadTable, DownloadedAudiosOfAnEntityInEitherOrder) {
  // The audios are added as 1, 3, 2, so neither the order of adding nor its reverse matches an
  // expected list. The result can only come from sorting by section index.
  add(book(5), 4, 1, 1, 4);
  add(book(5), 4, 3, 3, 4);
  add(book(5), 4, 2, 2, 4);
  add(book(5), 4, 4, 4, 1);
  struct Case {
    qint64 sort;
    QList<qint64> order;
  };
  // Sort 0 is ascending; 1 and 2 both give descending. Section 4 is missing from each list because
  // its download is not finished.
  for (const Case& c : {Case{0, {1, 2, 3}}, Case{1, {3, 2, 1}}, Case{2, {3, 2, 1}}}) {
    QList<qint64> got;
    for (const auto& m : db().queryAllDownloadedAudioByEntityId(5, 4, c.sort)) {
      // The type picks the model: 4 gives ZQSection, 2 gives ZQProgrammeAudio. No section or
      // programme audio is stored here, so the fields are filled from the download row, its source
      // address becoming path or url.
      auto s = std::dynamic_pointer_cast<ZQSection>(m);
      ASSERT_TRUE(s);
      got.append(s->section);
    }
    EXPECT_EQ(got, c.order) << c.sort;
  }
  const auto first = std::dynamic_pointer_cast<ZQSection>(db().queryAllDownloadedAudioByEntityId(5, 4, 0).front());
  EXPECT_EQ(first->sId, 1);
  EXPECT_EQ(first->name, QStringLiteral("Chapter '1'"));
  EXPECT_EQ(first->path, QStringLiteral("http://a/1.mp3"));
  EXPECT_EQ(first->size, 100);
  EXPECT_EQ(first->haslyric, 1);

  add(programme(6), 2, 9, 1, 4);
  const auto audios = db().queryAllDownloadedAudioByEntityId(6, 2, 0);
  ASSERT_EQ(audios.size(), 1);
  auto a = std::dynamic_pointer_cast<ZQProgrammeAudio>(audios.front());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->aId, 9);
  EXPECT_EQ(a->url, QStringLiteral("http://a/9.mp3"));
}

TEST_F(DownloadTable, DownloadableRemainderLeavesOutQueuedAudios) {
  for (int i = 1; i <= 50; ++i) {
    // Section ids run from 101 to 150 and indexes from 1 to 50, so an id taken for an index would
    // show.
    ASSERT_TRUE(raw->exec(QStringLiteral("insert into T_book_sections (BS_section_id, BS_book_id, BS_section_index, "
                                         "BS_name) values (%1, 5, %2, 'n')").arg(100 + i).arg(i)));
  }
  add(book(5), 4, 103, 3, 1);
  add(book(5), 4, 107, 7, 4);
  add(programme(5), 2, 110, 10, 4);  // a programme audio of the same id does not count
  auto rest = db().queryAllCouldBeDownloadAudioByEntityId(5, 4, 1);
  // Fifty sections less 103 and 107 leave 48. Being in the table is what excludes an audio,
  // whatever its state: 103 is waiting and 107 is finished.
  EXPECT_EQ(rest.size(), 48);
  auto first = std::dynamic_pointer_cast<ZQSection>(rest.front());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->section, 1);
  EXPECT_EQ(first->sBookId, 5);
  EXPECT_EQ(first->localPath, QString(""));
  // The last argument is the section index to start from, and it is included: 45 to 50 are six
  // sections, none of them queued.
  EXPECT_EQ(db().queryAllCouldBeDownloadAudioByEntityId(5, 4, 45).size(), 6);
  // A type that is neither book nor programme gives an empty list, even though entity 5 has
  // sections.
  EXPECT_TRUE(db().queryAllCouldBeDownloadAudioByEntityId(5, 13, 1).isEmpty());

  ASSERT_TRUE(raw->exec("insert into ProgrammeAudios (pa_id, pa_programmeId, pa_section, pa_name) values "
                        "(201, 6, 1, 'a'), (202, 6, 2, 'b'), (203, 6, 3, 'c')"));
  add(programme(6), 2, 202, 2, 1);
  QList<qint64> ids;
  for (const auto& m : db().queryAllCouldBeDownloadAudioByEntityId(6, 2, 1)) {
    ids.append(std::dynamic_pointer_cast<ZQProgrammeAudio>(m)->aId);
  }
  // The same rule reads ProgrammeAudios for type 2: 202 is queued, so 201 and 203 remain.
  EXPECT_EQ(ids, (QList<qint64>{201, 203}));
}

}  // namespace
}  // namespace zq
