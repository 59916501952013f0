// What the chapter list and the programme audio list share: the progress a row shows for each
// download state while nothing is loading, and how often a failed banner is asked for again.
#include <gtest/gtest.h>

#include "detail/ui/ZQListScreenParts.h"

namespace zq {
namespace {

TEST(ListScreenPartsTest, ARowShowsItsStoredProgressOnlyWhileWaitingOrLoading) {
  struct Case {
    qint64 state;
    double stored;
    double shown;
  } const cases[] = {
      {0, 0.5, 0},    // not downloaded
      {1, 0.4, 0.4},  // waiting
      {2, 0.6, 0.6},  // loading, but not the task being loaded now
      {3, 0.7, 0},    // paused
      {4, 1.0, 0},    // done
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(listRowDownloadProgress(c.state, c.stored, 987654321), c.shown) << "state " << c.state;
}

TEST(ListScreenPartsTest, AFailedBannerIsAskedForTenTimesThenTheCountStartsAgain) {
  qint64 failures = 0;
  for (int i = 1; i <= 10; ++i) {
    EXPECT_TRUE(shouldRetryListBanner(failures)) << i;
    EXPECT_EQ(failures, i);
  }
  EXPECT_FALSE(shouldRetryListBanner(failures));
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(shouldRetryListBanner(failures));
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace zq
