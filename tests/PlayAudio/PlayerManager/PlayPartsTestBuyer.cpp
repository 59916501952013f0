// Who may play which chapter: bought, downloaded, free or paid, release strategy bits,
// member or not, and the refusal each case gives.
#include <gtest/gtest.h>

#include <QFile>

#include "API/ZQError.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"
#include "PlayPartsTestFakeManager.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "support/TestSupport.h"

using namespace zq;

namespace play_parts_test_buyer {
namespace {

// resetNeighbours deletes stored chapters by this book id, so a chapter saved under another book
// would stay behind for later tests.
constexpr qint64 kBookId = 700;
constexpr qint64 kChapterId = 7001;

// The permission check depends on process-wide state: the downloaded-audio locator, the active
// user and the section table. The helpers set one of these each, and resetNeighbours clears all
// three.
class PlayPartsBuyerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tables must exist before resetNeighbours deletes from them.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    resetNeighbours();
  }
  void TearDown() override { resetNeighbours(); }

  // Also runs before each table row, not just around a test. Otherwise a chapter stored for one
  // row would still be found by the "not in the database" row.
  static void resetNeighbours() {
    setDownloadedAudioLocator(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ZQDBManager::shareDBManager().deleteAllBookSectionWithBookId(kBookId);
  }

  // Both kinds of user share one id and differ only in `feeType`: 3 for a member, 0 for anyone
  // else.
  static void becomeUser(bool member) {
    auto user = std::make_shared<ZQUser>();
    user->userId = kAnonymousUserId;
    user->feeType = member ? 3 : 0;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }

  // Returns a value, so it checks the save with EXPECT_TRUE; the ASSERT macros compile only in
  // functions returning void.
  static std::shared_ptr<ZQSection> storeChapter(qint64 hasBuy, qint64 payType, qint64 strategy) {
    auto section = std::make_shared<ZQSection>();
    section->sId = kChapterId;
    section->sBookId = kBookId;
    section->section = 3;
    section->name = QStringLiteral("第三章");
    section->hasBuy = hasBuy;
    section->payType = payType;
    section->strategy = strategy;
    EXPECT_TRUE(ZQDBManager::shareDBManager().savebookSectionToDatabase({section}, kBookId, 1));
    return section;
  }

  // Makes the chapter's audio a finished download.
  static void downloadChapter() {
    // A real file is written and closed before the locator names it, so the path leads to finished
    // content.
    const QString file = test::testRoot() + QStringLiteral("/7001.mp3");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("ID3");
    out.close();
    // Answers for this one chapter and entity type 4 only; any other audio counts as not
    // downloaded.
    setDownloadedAudioLocator([file](qint64 audioId, qint64 entityType) -> std::optional<QString> {
      if (audioId == kChapterId && entityType == 4) return file;
      return std::nullopt;
    });
  }
};

// Rows are filled by position, so a field added in the middle shifts the values after it.
// `hasBuy`, `payType` and `strategy` have an effect only when `stored` is true.
struct PermissionCase {
  const char* name;
  qint64 entityType;  // of the loaded album
  bool downloaded;
  bool stored;  // chapter present in the section table
  qint64 hasBuy;
  qint64 payType;
  qint64 strategy;
  bool member;
  int refusal;  // 0 allowed, else the play error code
};

TEST_F(PlayPartsBuyerTest, EachOutcomeOfTheCurrentTrackCheck) {
  // Programme audio, a download, a purchase or a missing record allows play whatever the strategy.
  // For a paid chapter and a non-member, bit 2 gives refusal 3, otherwise bit 4 allows, otherwise
  // the refusal is 2: 6 (2+4) gives 3, 12 (4+8) is allowed, 1 gives 2. For a free chapter, bit 4
  // or 8 gives 3, while 3 (1+2) is allowed. Membership lifts these refusals in the rows shown
  // except for paid strategy 0.
  const PermissionCase cases[] = {
      {"programme audio, any fields", 2, false, true, 0, 1, 0, false, 0},
      {"downloaded, not bought", 4, true, true, 0, 1, 0, false, 0},
      {"bought paid, member", 4, false, true, 1, 1, 0, true, 0},
      {"bought paid, not member", 4, false, true, 1, 1, 0, false, 0},
      {"bought free members-first, not member", 4, false, true, 1, 0, 8, false, 0},
      {"not in the database", 4, false, false, 0, 1, 0, false, 0},
      {"paid strategy 0, member", 4, false, true, 0, 1, 0, true, 2},
      {"paid strategy 0 (sold by the chapter), not member", 4, false, true, 0, 1, 0, false, 2},
      {"paid strategy 4, member", 4, false, true, 0, 1, 4, true, 0},
      {"paid strategy 4, not member", 4, false, true, 0, 1, 4, false, 0},
      {"paid strategy 1, not member", 4, false, true, 0, 1, 1, false, 2},
      {"paid strategy 2, not member", 4, false, true, 0, 1, 2, false, 3},
      {"paid strategy 6, not member", 4, false, true, 0, 1, 6, false, 3},
      {"paid strategy 3, not member", 4, false, true, 0, 1, 3, false, 3},
      {"paid strategy 12, not member", 4, false, true, 0, 2, 12, false, 0},
      {"paid strategy 1, member", 4, false, true, 0, 1, 1, true, 0},
      {"free strategy 8, not member", 4, false, true, 0, 0, 8, false, 3},
      {"free strategy 4, not member", 4, false, true, 0, 0, 4, false, 3},
      {"free strategy 8, member", 4, false, true, 0, 0, 8, true, 0},
      {"free strategy 0, not member", 4, false, true, 0, 0, 0, false, 0},
      {"free strategy 3, not member", 4, false, true, 0, 0, 3, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to come before becomeUser, since the reset also forgets the session.
    resetNeighbours();
    becomeUser(c.member);
    if (c.stored) storeChapter(c.hasBuy, c.payType, c.strategy);
    if (c.downloaded) downloadChapter();
    test::FakePlayManager manager;
    manager.playChapter(kBookId, kChapterId, 3);
    // Set after playChapter so that the row's own type is what the check sees.
    manager.entityType = c.entityType;

    ZQAPMErrorPtr error;
    const bool allowed = ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrackErr(manager, &error);
    EXPECT_EQ(allowed, c.refusal == 0);
    // The form without an out-parameter must reach the same verdict.
    EXPECT_EQ(ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrack(manager), allowed);
    // An allowed row must leave the error null, and the checks below would dereference it.
    if (c.refusal == 0) {
      EXPECT_EQ(error, nullptr);
      continue;
    }
    // Fatal because the next lines read the error; a failure here also skips the remaining rows.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->amp_errorCode, c.refusal);
    // The refusal travels in `amp_errorCode` alone; the general `errorCode` keeps its no-error
    // value.
    EXPECT_EQ(error->errorCode, kZQNoErrorCode);
    EXPECT_EQ(error->errorMessage, c.refusal == 2 ? QStringLiteral("章节未购买") : QStringLiteral("成为会员才能抢先听"));
  }
}

// Passes chapters straight to the check, with no manager and no stored row, so the results rest on
// the object's fields and the active user.
TEST_F(PlayPartsBuyerTest, GivenChapterAndTheOutParameter) {
  becomeUser(false);
  auto paid = std::make_shared<ZQSection>();
  paid->payType = 1;

  // Nothing, or something that is not a chapter, is allowed.
  ZQAPMErrorPtr error;
  EXPECT_TRUE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(nullptr, &error));
  auto programme = std::make_shared<ZQProgramme>();
  EXPECT_TRUE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(programme, &error));
  EXPECT_EQ(error, nullptr);

  // Without an out-parameter a refusal still answers NO.
  EXPECT_FALSE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(paid));

  // An allowed chapter leaves an earlier error in the out-parameter as it was.
  ASSERT_FALSE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(paid, &error));
  // Kept to compare pointers: the later check passes only if the out-parameter still holds this
  // same object, not merely an equal one.
  const auto earlier = error;
  paid->hasBuy = 1;
  EXPECT_TRUE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(paid, &error));
  EXPECT_EQ(error, earlier);

  // The user's membership is read at each check.
  paid->hasBuy = 0;
  // Strategy 0 refuses members as well, so the expected code stays 2 after the switch to a member,
  // as in the table's "paid strategy 0, member" row.
  paid->strategy = 0;
  becomeUser(true);
  ASSERT_FALSE(ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(paid, &error));
  EXPECT_EQ(error->amp_errorCode, 2);
}

}  // namespace

}  // namespace play_parts_test_buyer
