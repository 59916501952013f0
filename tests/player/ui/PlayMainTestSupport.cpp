/*
 * Turns slider shares into touch points and sets up the shared database and user manager for the
 * player page tests. Both singletons outlive a fixture, so what is written here lasts until
 * something resets it.
 */
#include "PlayMainTestSupport.h"

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ZQSection.h"
#include "models/ZQUser.h"
#include "player/ui/ZQSlider.h"

namespace zq::test {

QPointF PlayMainTest::sliderPoint(double share) const {
  // Needs an open page, since bar() goes through host.
  ZQSlider* slider = bar()->slider();
  // Touch-down puts the thumb's left edge at x − 14; a move puts it at x.
  const double x = share * slider->thumbTravel();
  return slider->convertPointTo(QPointF(x, slider->bounds().height() / 2), nullptr);
}

// A failed ASSERT returns from this helper only; the calling test carries on.
void PlayMainTest::setChapterTerms(qint64 section, qint64 payType, qint64 strategy, qint64 hasBuy) {
  auto& db = ZQDBManager::shareDBManager();
  // Sections count from 1: section kPageSize is still on page 1, kPageSize + 1 starts page 2.
  const qint64 page = (section - 1) / kPageSize + 1;
  ZQList<ZQSection> sections = db.queryBookSetionFromDatabaseWithBookId(kBookId, page, 0);
  ASSERT_FALSE(sections.isEmpty());
  bool found = false;
  for (const auto& chapter : sections) {
    if (chapter->section != section) continue;
    // The elements are pointers, so these writes reach the list saved below.
    chapter->payType = payType;
    chapter->strategy = strategy;
    chapter->hasBuy = hasBuy;
    found = true;
  }
  ASSERT_TRUE(found) << section;
  ASSERT_TRUE(db.savebookSectionToDatabase(sections, kBookId, page));
  const auto stored = db.queryBookSetionFromDatabaseWithBookId(kBookId, chapterId(section));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->payType, payType);
  ASSERT_EQ(stored->strategy, strategy);
}

void PlayMainTest::becomeUser(qint64 feeType) {
  auto user = std::make_shared<ZQUser>();
  user->userId = 8801;
  user->token = QStringLiteral("tok-8801");
  user->feeType = feeType;
  ZQUserManager::shareUserManager().setActiveUser(user);
}

// TearDown calls this so the next test starts without this user.
void PlayMainTest::forgetUser() { ZQUserManager::shareUserManager().forgetInMemorySession(); }

}  // namespace zq::test
