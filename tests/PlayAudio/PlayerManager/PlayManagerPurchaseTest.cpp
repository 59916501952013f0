// The player refuses an unbought chapter; a purchase announced afterwards lifts the
// refusal only when it covers that chapter (the chapter itself or the whole book). A
// purchase of another chapter of the same book leaves the refusal as it is: no retry, no
// second refusal, nothing played.
#include "PlayManagerTestSupport.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/FakeStreamEngine.h"

namespace zq::test::play_manager_purchase_test {
namespace {

class PlayManagerPurchase : public PlayManagerTest {
 protected:
  void SetUp() override {
    PlayManagerTest::SetUp();
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  void TearDown() override {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    PlayManagerTest::TearDown();
  }
  // As a purchase does: the chapters are marked bought, then the purchase is announced
  // (type 0 is the whole book, type 1 the chapters listed).
  void purchased(qint64 type, const QList<qint64>& sections) {
    ASSERT_TRUE(ZQDBManager::shareDBManager().updateBookSectionBuyStatus(1, kBookId, sections));
    QVariantList indexes;
    for (qint64 s : sections) indexes << s;
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                             QVariantMap{{QStringLiteral("bookId"), kBookId},
                                                         {QStringLiteral("purchaseErrCode"), 0},
                                                         {QStringLiteral("purchaseType"), type},
                                                         {QStringLiteral("sectionIndexs"), indexes}});
  }
  int plays() const {
    int n = 0;
    for (FakeStreamEngine* e : engines) n += int(e->calls().count(QStringLiteral("play")));
    return n;
  }
};

TEST_F(PlayManagerPurchase, OnlyAPurchaseCoveringTheRefusedChapterPlaysIt) {
  paidSections = {6, 7, 8};
  startAndPlay(5);
  ASSERT_FALSE(manager->apm_next());
  ASSERT_EQ(manager->apm_subEntityIndex(), 6);
  ASSERT_EQ(manager->apm_state().get(), APM_StateError);
  const qint64 refusal = errorCode();
  const int playsBefore = plays();

  // Chapters 7 and 8, bought from the sheet or the list: chapter 6 stays refused, untouched.
  states.clear();
  purchased(1, {7, 8});
  EXPECT_TRUE(states.empty()) << "the refusal is neither retried nor repeated: " << states.size() << " state changes";
  EXPECT_EQ(manager->apm_state().get(), APM_StateError);
  EXPECT_EQ(errorCode(), refusal);
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_EQ(plays(), playsBefore);

  // Chapter 6 itself: it plays at once.
  purchased(1, {6});
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading}));
  EXPECT_FALSE(manager->apm_error());
  EXPECT_GT(plays(), playsBefore);
}

TEST_F(PlayManagerPurchase, TheWholeBookBoughtPlaysTheRefusedChapter) {
  paidSections = {6};
  startAndPlay(5);
  ASSERT_FALSE(manager->apm_next());
  ASSERT_EQ(manager->apm_state().get(), APM_StateError);
  states.clear();
  QList<qint64> all;
  for (qint64 s = 1; s <= kPageSize; ++s) all << s;
  purchased(0, all);
  EXPECT_EQ(states, (std::vector<quint64>{APM_StateLoading}));
  EXPECT_EQ(manager->apm_subEntityIndex(), 6);
  EXPECT_FALSE(manager->apm_error());
}

}  // namespace
}  // namespace zq::test::play_manager_purchase_test
