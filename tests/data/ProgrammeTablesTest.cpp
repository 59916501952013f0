// Programme details and audio lists, and the per-user like states they read.
#include "TablesFixture.h"

#include "models/ZQProgramme.h"

namespace zq {
namespace {

using test::TablesTest;

// Saves programme details, audio lists and likes through db() and reads them back, using raw to
// look at stored columns and to add download rows. A detail carries the like state of the
// signed-in user. An audio list takes its sort order from the programme's detail row and its
// download state from the Download table, so what a list returns depends on more than the audios
// saved.
class ProgrammeTables : public TablesTest {
 protected:
  // Quotes in the name and description test the binding of values, and two announcer ids are
  // needed to show how a list is stored in one column.
  static ZQProgramme programme(qint64 id) {
    ZQProgramme p;
    p.pId = id;
    p.name = QStringLiteral("Prog 'one'");
    p.author = QStringLiteral("作者");
    p.announcer = QStringLiteral("主播");
    p.sourceType = 3;
    p.playCount = 1000;
    p.desc = QStringLiteral("desc 'x'");
    p.sections = 25;
    p.totalLength = 3600;
    p.updateTime = 1700000000123.0;
    p.category = QStringLiteral("脱口秀");
    p.commentMean = QStringLiteral("4.8");
    p.commentCount = 17;
    p.announcerIds = {12, 345};
    p.insertType = 2;
    p.cover = QStringLiteral("http://img/p.jpg");
    p.proReward = 1;
    return p;
  }
  // Ids count up from firstId while sections are taken as given: {1, 3, 2} gives ids 100, 101, 102
  // with sections 1, 3, 2. Sorting by id therefore cannot pass for sorting by section. A firstId
  // already in use lets a test save an existing audio again.
  static ZQList<ZQProgrammeAudio> audios(std::initializer_list<qint64> sections, qint64 firstId = 100) {
    ZQList<ZQProgrammeAudio> out;
    qint64 id = firstId;
    for (qint64 s : sections) {
      auto a = std::make_shared<ZQProgrammeAudio>();
      a->aId = id++;
      a->section = s;
      a->name = QStringLiteral("Audio '%1'").arg(s);
      a->url = QStringLiteral("http://a/%1.mp3").arg(s);
      a->length = 60;
      a->size = 2048;
      out.append(a);
    }
    return out;
  }
  // An absent list and an empty one both come out empty here; tests that must tell them apart
  // check the optional itself.
  static QList<qint64> sectionsOf(const ZQOptionalList<ZQProgrammeAudio>& list) {
    QList<qint64> out;
    if (list) {
      for (const auto& a : *list) out.append(a->section);
    }
    return out;
  }
};

TEST_F(ProgrammeTables, DetailRoundTripWithLikeOfTheActiveUser) {
  const ZQProgramme p = programme(9);
  ASSERT_TRUE(db().updateProgrammeDetail(&p));
  EXPECT_EQ(raw->value("select pd_announcerId from ProgrammeDetail").toString(), QStringLiteral("12,345"));
  ASSERT_TRUE(db().insertLikeOfEntityWithId(9, 2, 1));
  const auto back = db().queryProgrammeDetailWithId(9);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, p.name);
  EXPECT_EQ(back->author, p.author);
  EXPECT_EQ(back->announcer, p.announcer);
  EXPECT_EQ(back->sourceType, 3);
  EXPECT_EQ(back->playCount, 1000);
  EXPECT_EQ(back->desc, p.desc);
  EXPECT_EQ(back->sections, 25);
  EXPECT_EQ(back->totalLength, 3600);
  EXPECT_DOUBLE_EQ(back->updateTime, p.updateTime);
  EXPECT_EQ(back->category, p.category);
  EXPECT_EQ(back->commentMean, p.commentMean);
  EXPECT_EQ(back->commentCount, 17);
  EXPECT_EQ(back->announcerIds, (QList<qint64>{12, 345}));
  // The helper sets neither insertDBTime nor userOrder, so the clock's time here and the order 1
  // below are not values passed in by the test.
  EXPECT_DOUBLE_EQ(back->insertDBTime, now());
  EXPECT_EQ(back->insertType, 2);
  EXPECT_EQ(back->userOrder, 1);
  EXPECT_EQ(back->cover, p.cover);
  EXPECT_EQ(back->proReward, 1u);
  EXPECT_EQ(back->like, 1);

  // The same detail row now reads as not liked, because the like belongs to the user and not to
  // the programme.
  signIn(2002);
  EXPECT_EQ(db().queryProgrammeDetailWithId(9)->like, 0);

  ZQProgramme bare;
  bare.pId = 10;
  bare.author = QString();  // absent author
  ASSERT_TRUE(db().updateProgrammeDetail(&bare));
  EXPECT_EQ(raw->value("select pd_author from ProgrammeDetail where pd_id = 10").toString(), QString(""));
  // An empty id list does not come back empty but as the single id 0, so an empty list cannot be
  // used as the sign of no announcers.
  EXPECT_EQ(db().queryProgrammeDetailWithId(10)->announcerIds, (QList<qint64>{0}));

  EXPECT_FALSE(db().queryProgrammeDetailWithId(0));
  EXPECT_FALSE(db().queryProgrammeDetailWithId(11));
  EXPECT_FALSE(db().updateProgrammeDetail(nullptr));
}

TEST_F(ProgrammeTables, DetailUpdateKeepsTheUsersAudioOrder) {
  ZQProgramme p = programme(9);
  ASSERT_TRUE(db().updateProgrammeDetail(&p));
  ASSERT_TRUE(db().saveProgramme(&p, audios({1, 3, 2})));
  // Needs the detail row saved above, since the order is kept there; 0 means ascending by section.
  ASSERT_TRUE(db().saveProgrammeAudioListWithProgrammeId(9, 0));
  p.name = QStringLiteral("renamed");
  // Saving the detail again must change the name and leave the order alone. If the row were
  // replaced with defaults, the list below would come back as 3, 2, 1.
  ASSERT_TRUE(db().updateProgrammeDetail(&p));
  EXPECT_EQ(raw->value("select count(*) from ProgrammeDetail").toInt(), 1);
  EXPECT_EQ(db().queryProgrammeDetailWithId(9)->name, QStringLiteral("renamed"));
  EXPECT_EQ(db().queryProgrammeAudioListOrderWithProgrammeId(9), 0);
  EXPECT_EQ(sectionsOf(db().queryAllAudiosOfProgrammeId(9)), (QList<qint64>{1, 2, 3}));

  // The clean-cache reset does bring the default order back.
  ASSERT_TRUE(db().updateAllLastUpdateTimeToDefault());
  EXPECT_EQ(sectionsOf(db().queryAllAudiosOfProgrammeId(9)), (QList<qint64>{3, 2, 1}));
}

TEST_F(ProgrammeTables, AudioListOrderAndDownloadJoin) {
  ZQProgramme p = programme(9);
  // Saving a programme with its audios writes the audios only, not a detail row.
  ASSERT_TRUE(db().saveProgramme(&p, audios({1, 3, 2})));
  // No detail row: order −1, descending.
  EXPECT_EQ(db().queryProgrammeAudioListOrderWithProgrammeId(9), -1);
  EXPECT_EQ(sectionsOf(db().queryAllAudiosOfProgrammeId(9)), (QList<qint64>{3, 2, 1}));
  // Reports success although there is no detail row to hold the order, which therefore stays at
  // −1.
  EXPECT_TRUE(db().saveProgrammeAudioListWithProgrammeId(9, 0));
  EXPECT_EQ(db().queryProgrammeAudioListOrderWithProgrammeId(9), -1);

  // The save builds this key from the audio id, an underscore and 2. The download row added next
  // carries the same text.
  EXPECT_EQ(raw->value("select pa_fakeEntityId from ProgrammeAudios where pa_id = 100").toString(),
            QStringLiteral("100_2"));
  ASSERT_TRUE(raw->exec("insert into Download (d_entityId, d_entityType, d_audioId, d_downloadState, "
                        "d_downloadProgress, d_fakeEntityId) values (9, 2, 100, 2, 0.4, '100_2')"));
  const auto list = db().queryAllAudiosOfProgrammeId(9);
  ASSERT_TRUE(list);
  for (const auto& a : *list) {
    // Only audio 100 has a download row; the others stay in the list with 0 for state and
    // progress.
    EXPECT_EQ(a->downloadStatus, a->aId == 100 ? 2 : 0);
    EXPECT_DOUBLE_EQ(a->downloadProgress, a->aId == 100 ? 0.4 : 0);
    EXPECT_TRUE(a->cover.isNull());  // stored as "", read back as none in the list
    EXPECT_EQ(a->name, QStringLiteral("Audio '%1'").arg(a->section));
  }
  const auto one = db().queryAudioOfProgrammeId(9, 100);
  ASSERT_TRUE(one);
  EXPECT_EQ(one->downloadStatus, 2);
  EXPECT_EQ(one->url, QStringLiteral("http://a/1.mp3"));
  // Reading a single audio keeps the stored "" as an empty, non-null cover, unlike the list above,
  // so isNull() answers differently for the same row.
  EXPECT_FALSE(one->cover.isNull());
  EXPECT_TRUE(one->cover.isEmpty());
  // Audio 100 exists, but under programme 9; both ids have to match.
  EXPECT_FALSE(db().queryAudioOfProgrammeId(8, 100));

  EXPECT_FALSE(db().queryAllAudiosOfProgrammeId(0));
  EXPECT_FALSE(db().queryAllAudiosOfProgrammeId(-3));
  // A valid id without audios gives a list that is present but empty, while ids of 0 or below give
  // no list at all.
  ASSERT_TRUE(db().queryAllAudiosOfProgrammeId(77));
  EXPECT_TRUE(db().queryAllAudiosOfProgrammeId(77)->isEmpty());
}

TEST_F(ProgrammeTables, SavingAndDeletingAudioLists) {
  ZQProgramme p = programme(9);
  ZQProgramme other = programme(10);
  ASSERT_TRUE(db().saveProgramme(&p, audios({1, 2})));
  // Audio 101 saved under another programme moves there.
  ASSERT_TRUE(db().saveProgramme(&other, audios({5}, 101)));
  // Ids 100 and 101 were saved for programme 9; the second save reused 101, so only 100, with
  // section 1, is left here.
  EXPECT_EQ(sectionsOf(db().queryAllAudiosOfProgrammeId(9)), (QList<qint64>{1}));
  EXPECT_EQ(sectionsOf(db().queryAllAudiosOfProgrammeId(10)), (QList<qint64>{5}));

  EXPECT_TRUE(db().saveProgramme(&p, ZQList<ZQProgrammeAudio>{}));
  // An empty list is a success that removes nothing: audios 100 and 101 are both still stored. An
  // absent list or programme is a failure.
  EXPECT_EQ(raw->value("select count(*) from ProgrammeAudios").toInt(), 2);
  EXPECT_FALSE(db().saveProgramme(&p, std::nullopt));
  EXPECT_FALSE(db().saveProgramme(nullptr, audios({1})));

  ASSERT_TRUE(db().deleteAllAudiosOfProgramme(&p));
  EXPECT_TRUE(db().queryAllAudiosOfProgrammeId(9)->isEmpty());
  // The row left is audio 101, which now belongs to programme 10.
  EXPECT_EQ(raw->value("select count(*) from ProgrammeAudios").toInt(), 1);
  EXPECT_FALSE(db().deleteAllAudiosOfProgramme(nullptr));
}

TEST_F(ProgrammeTables, LikesArePerActiveUser) {
  ASSERT_TRUE(db().insertLikeOfEntityWithId(5, 4, 1));
  EXPECT_TRUE(db().checkEntityIsLikeWithId(5, 4));
  // The second argument is part of the key: 5 with 4 is liked, 5 with 2 is not.
  EXPECT_FALSE(db().checkEntityIsLikeWithId(5, 2));
  EXPECT_FALSE(db().checkEntityIsLikeWithId(6, 4));

  signIn(2002);
  EXPECT_FALSE(db().checkEntityIsLikeWithId(5, 4));
  signIn(1001);
  // Taking a like back overwrites its state with 0 and keeps the row, hence the count of 1 below.
  // That count covers all users, so the check made as 2002 added no row either.
  ASSERT_TRUE(db().insertLikeOfEntityWithId(5, 4, 0));
  EXPECT_FALSE(db().checkEntityIsLikeWithId(5, 4));
  EXPECT_EQ(raw->value("select count(*) from \"Like\" where lk_entityId = 5").toInt(), 1);

  EXPECT_FALSE(db().insertLikeOfEntityWithId(0, 4, 1));
  EXPECT_FALSE(db().checkEntityIsLikeWithId(0, 4));
  // Shows that id 0 is turned away before anything is written, not merely reported as a failure.
  EXPECT_EQ(raw->value("select count(*) from \"Like\" where lk_entityId = 0").toInt(), 0);
}

}  // namespace
}  // namespace zq
