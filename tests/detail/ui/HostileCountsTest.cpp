// Counts, page numbers and prices from replies at the ends of the 64-bit range: the next
// comment's number, the page of a chapter, a chapter range's title and a price in tenths
// stop at the range's end instead of overflowing (the sanitizer build stops on any
// overflow here).
#include <gtest/gtest.h>

#include <limits>

#include "API/ZQBookAudiosApi.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "detail/ui/ZQChooseArea.h"
#include "models/ZQBookDetail.h"
#include "pay/ZQListenBuyModel.h"
#include "social/ui/comments/ZQCommentHelper.h"

namespace zq::test::hostile_counts_test {
namespace {

// Each test runs a table through one calculation, mixing values at the ends of the 64-bit range
// with ordinary ones, so that a limit added for the extremes cannot disturb the normal result. The
// expected values are written so that they do not overflow themselves, as in kMax / 50 + 1. Where
// a model object is needed, one is shared by the rows and its input field is overwritten before
// each call.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// The number is the total plus one, held at kMax, so kMax and kMax - 1 give the same text.
// Negative totals count as none: -1 gives 1, where plain addition would give 0.
TEST(HostileCounts, NextCommentNumber) {
  const struct {
    qint64 total;
    const char* prompt;
  } cases[] = {
      {kMax, "我来发表第9223372036854775807条评论"},
      {kMax - 1, "我来发表第9223372036854775807条评论"},
      {kMin, "我来发表第1条评论"},
      {-1, "我来发表第1条评论"},
      {0, "我来发表第1条评论"},
      {41, "我来发表第42条评论"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ZQCommentHelper::writeCommentText(c.total), QString::fromUtf8(c.prompt)) << c.total;
}

// Pages hold 50 chapters, so chapter 51 is on page 2. With sort type 1 the position counts from
// the end: chapter 1 of kMax stands last, and as kMax is not a multiple of 50 its page is kMax /
// 50 + 1. Chapter numbers of 0 and below give page 0.
TEST(HostileCounts, PageOfAChapter) {
  const struct {
    qint64 index, count, sortType, page;
  } cases[] = {
      {kMax, kMax, 0, kMax / 50 + 1},
      {kMax - 1, kMax, 0, kMax / 50 + 1},
      {1, kMax, 1, kMax / 50 + 1},  // the last page of the descending list
      {kMax, kMax, 1, 1},
      {51, 100, 0, 2},
      {0, kMax, 0, 0},
      {kMin, kMax, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQBookAudiosApi::pageNumForSection(c.index, c.count, c.sortType), c.page)
        << c.index << " of " << c.count << " sort " << c.sortType;
  }

  // The loader shifts the page by its direction: the page after the last is kMax / 50 + 2. A
  // section of kMin in descending order gives the last page here, while pageNumForSection answers
  // 0 for it.
  ZQBookDetail detail;
  const struct {
    qint64 sections, section, direction, sortType, page;
  } loader[] = {
      {kMax, kMax, ZQBookOriginalData::NextPage, 0, kMax / 50 + 2},
      {kMax, kMin, ZQBookOriginalData::CurrentPage, 1, kMax / 50 + 1},
      {kMin, kMax, ZQBookOriginalData::PreviousPage, 1, 0},
      {120, 101, ZQBookOriginalData::CurrentPage, 0, 3},
  };
  for (const auto& c : loader) {
    detail.sections = c.sections;
    EXPECT_EQ(ZQBookOriginalData::caculatePageNumWithBookDetail(&detail, c.section, c.direction, c.sortType), c.page)
        << c.section << " of " << c.sections;
  }
}

// In descending order, area 2 of 120 chapters by 50 starts at 120 - 2 × 50 = 20 and its lower end
// is held at 1, giving 20~1. When both ends meet at the limit, as in the second row, the title is
// a single number.
TEST(HostileCounts, ChapterRangeTitles) {
  const struct {
    qint64 index, areaSize, total, orderType;
    const char* title;
  } cases[] = {
      {0, kMax, kMax, 0, "1~9223372036854775807"},
      {1, kMax, kMax, 0, "9223372036854775807"},
      {0, kMax, kMax, 1, "9223372036854775807~1"},
      {2, 50, 120, 1, "20~1"},
      {19999, kMax, kMin, 1, "-9223372036854775807~1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ZQChooseArea::areaTitle(c.index, c.areaSize, c.total, c.orderType), QString::fromUtf8(c.title))
        << c.index << " × " << c.areaSize << " of " << c.total;
  }
  // With one chapter to an area the count would be kMax, so it is cut to kMaxAreas.
  EXPECT_EQ(ZQChooseArea::areaCount(kMax, 1), ZQChooseArea::kMaxAreas);
}

// Tenths are coins × 10 × factor: 90 × 10 × 0.7 = 630. Half of kMax coins is still beyond the
// range once multiplied by ten, so it ends at kMax too.
TEST(HostileCounts, PriceInTenths) {
  ZQListenBuyModel choice;
  const struct {
    qint64 coins;
    const char* factor;
    qint64 tenths;
  } cases[] = {
      {kMax, nullptr, kMax},
      {kMin, nullptr, kMin},
      {kMax, "0.5", kMax},
      {57, nullptr, 570},
      {90, "0.7", 630},
  };
  for (const auto& c : cases) {
    choice.coinCount = c.coins;
    // A missing factor is passed as a null string and means the full price.
    const QString factor = c.factor ? QString::fromLatin1(c.factor) : QString();
    EXPECT_EQ(choice.priceTenthsWithDiscountString(factor), c.tenths) << c.coins << " × " << (c.factor ? c.factor : "1");
  }
}

}  // namespace
}  // namespace zq::test::hostile_counts_test
