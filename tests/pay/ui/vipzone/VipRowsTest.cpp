// The VIP rows and the agreement line: what a VIP book row and a free-read e-book row
// show for a record (counts, spaces, badges, tags, category lines), what a wrong record
// leaves, the tag clean-up, and the agreement line's taps and states.
#include <QJsonObject>
#include <gtest/gtest.h>

#include "models/ZQRRecommendBook.h"
#include "models/ZQVipBook.h"
#include "models/vipAndBoutique.h"
#include "pay/ui/ZQVipAgreementView.h"
#include "pay/ui/ZQVipBookListCell.h"
#include "pay/ui/ZQVipDiscountBookVM.h"
#include "pay/ui/ZQVipReadBookCell.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "widgets/ui/rows/ZQRTagView.h"

using namespace zq;

namespace {

std::shared_ptr<ZQVipBook> vipBook(const QJsonObject& dict) { return ZQVipBook::initWithDict(dict); }

// The badge's picture name, or "" when hidden.
QString badge(const ui::ImageView* view) {
  // The hidden check comes first because a hidden view can still hold the picture of an earlier
  // record, and the row under test counts as having no badge then.
  if (view->isHidden()) return QString();
  for (const char* name : {"serialize", "finish"})
    if (view->image() == ui::ImageStore::named(QString::fromLatin1(name))) return QString::fromLatin1(name);
  // A visible badge with some other picture gives "?", which no case expects, so it fails the
  // comparison and is not mistaken for a hidden badge.
  return QStringLiteral("?");
}

// Fills the book from a record's dictionary, not field by field, so the row tests also cover how
// the raw keys and values are read.
std::shared_ptr<ZQRRecommendBook> readBook(const QJsonObject& dict) {
  auto book = std::make_shared<ZQRRecommendBook>();
  book->setPropertyValueFromDict(dict);
  return book;
}

}  // namespace

// One cell takes all the cases in turn, as a reused row does, so whatever a record fails to
// overwrite shows up in the next case: the third record must hide the "serialize" badge that the
// second one put there.
TEST(VipRowsTest, AVipBookRowShowsCountsCleanDescriptionsAndTheStateBadge) {
  struct Case {
    const char* name;
    QJsonObject book;
    const char* popular;
    const char* desc;
    const char* badge;
  };
  // From 10000 up the count is given in 万 with one decimal (12345 reads 1.2万), below that as it is
  // (800), and a missing or unreadable count reads 0. Both the plain and the full-width space are
  // removed from the description, so one made of spaces alone ends up empty.
  const Case cases[] = {
      {"hot 12345, finished", {{"id", 1}, {"hot", 12345}, {"state", 2}, {"desc", "一 段"}}, "播放：1.2万", "一段", "finish"},
      {"hot 800 as text, serial", {{"id", 2}, {"hot", "800"}, {"state", 1}, {"desc", "　 　"}}, "播放：800", "", "serialize"},
      {"state 3 hides the badge", {{"id", 3}, {"state", 3}, {"desc", "甲 乙　丙"}}, "播放：0", "甲乙丙", ""},
      {"wrong types read as nothing", {{"id", 4}, {"name", 5}, {"hot", QJsonArray{1}}, {"state", "x"}}, "播放：0", "", ""},
  };
  ZQVipBookListCell cell(ui::TableViewCell::Style::Default, QStringLiteral("newBookListCell"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto book = vipBook(c.book);
    cell.setDataSource(book);
    EXPECT_EQ(cell.popularLabel()->text(), QString::fromUtf8(c.popular));
    EXPECT_EQ(cell.descLabel()->text(), QString::fromUtf8(c.desc));
    EXPECT_EQ(badge(cell.stateImage()), QString::fromUtf8(c.badge));
    // Compared with the parsed name and not with a table value, so the row has to show whatever
    // the model made of the record, also when the name came as a number.
    EXPECT_EQ(cell.titleLabel()->text(), book->name);
  }
  EXPECT_DOUBLE_EQ(ZQVipBookListCell::cellHeight(), 118);

  // A record that is not a VIP book leaves the previous book on the row.
  cell.setDataSource(vipBook({{"id", 9}, {"name", "上一本"}, {"announcer", "白露"}}));
  // This book has no name, so a row that accepted it would lose the title set just before.
  cell.setDataSource(std::make_shared<ZQRRecommendBook>());
  EXPECT_EQ(cell.titleLabel()->text(), QStringLiteral("上一本"));
  EXPECT_EQ(cell.announcerLabel()->text(), QStringLiteral("主播：白露"));

  // The bottom line spans the row only on the last row.
  cell.setFrame(QRectF(0, 0, 375, 118));
  // The row needs a frame first, and each switch is followed by a layout pass, because the check
  // reads the line's laid-out position.
  cell.setShowWholeBottomLine(true);
  cell.layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell.bottomLine()->frame().x(), 0);
  cell.setShowWholeBottomLine(false);
  cell.layoutIfNeeded();
  EXPECT_DOUBLE_EQ(cell.bottomLine()->frame().x(), cell.descLabel()->frame().x());

  // The shared mark rule reads VIP books too: "VIP" wins over "精品".
  const auto both = vipBook({{"strategy", 2}, {"payType", 1}});
  // Both predicates hold for one record and neither excludes the other, so code that shows a
  // single mark has to test them in order.
  EXPECT_TRUE(isVIP(both.get()));
  EXPECT_TRUE(isBoutique(both.get()));
}

TEST(VipRowsTest, TheFreeTagIsDroppedOnceAndTheNextTagShows) {
  struct Case {
    const char* tags;
    const char* cleaned;
    const char* shown;  // "" no tag
  };
  // The row shows the first tag left after the clean-up: "限免,热门,新书" becomes "热门,新书" and shows
  // "热门". "限免" alone leaves an empty string, which hides the tag view.
  const Case cases[] = {
      {"限免,热门,新书", "热门,新书", "热门"}, {"热门,限免", "热门", "热门"}, {"限免", "", ""}, {"新书", "新书", "新书"},
  };
  // The cell is shared by the cases, so the last one also proves that a tag view hidden by the
  // case before it comes back.
  ZQVipReadBookCell cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    auto book = readBook({{"id", 1}, {"name", "书"}, {"adTags", QString::fromUtf8(c.tags)}});
    const auto cleaned = ZQVipDiscountBookVM::dataSourceWithBooks({book});
    ASSERT_EQ(cleaned.size(), 1);
    // The same object comes back, so anyone else holding this book sees its tags change too.
    EXPECT_EQ(cleaned.first().get(), book.get());  // in place
    EXPECT_EQ(book->adTags, QString::fromUtf8(c.cleaned));
    cell.setDataSource(book);
    EXPECT_EQ(cell.tagView()->isHidden(), QString(c.shown).isEmpty());
    if (!cell.tagView()->isHidden()) {
      EXPECT_EQ(cell.tagView()->title(), QString::fromUtf8(c.shown));
      EXPECT_NE(cell.tagView()->backgroundColor(), QColor(Qt::transparent));
    }
  }
}

TEST(VipRowsTest, AnEBookRowBuildsItsCategoryLineReadersAndState) {
  struct Case {
    const char* author;
    const char* type;
    qint64 readers;
    qint64 state;
    const char* line;
    const char* readersText;
    const char* badge;
  };
  // Only the first category is used, and several authors, split at the full-width comma, shrink to
  // the first one plus "等". The separator appears only when both parts exist. Reader counts lose
  // their decimals here (12345 reads 1万, where the VIP book row would say 1.2万), and zero or less
  // gives no text. States 1 and 3 both mean "serialize", 2 means "finish", and 0 and 4 hide the
  // badge.
  const Case cases[] = {
      {"甲，乙，丙", "玄幻,奇幻", 0, 3, "玄幻 | 甲等 著", "", "serialize"},
      {"", "玄幻,奇幻", 9999, 2, "玄幻", "9999人读", "finish"},
      {"甲", "玄幻,奇幻", 12345, 1, "玄幻 | 甲 著", "1万人读", "serialize"},
      {"甲", "", 300000000, 0, "甲 著", "3亿人读", ""},
      {"", "", -5, 4, "", "", ""},
  };
  ZQVipReadBookCell cell;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    cell.setDataSource(readBook({{"id", 1},
                                 {"author", QString::fromUtf8(c.author)},
                                 {"type", QString::fromUtf8(c.type)},
                                 {"readers", c.readers},
                                 {"contentState", c.state},
                                 {"desc", " 短 文　集 "}}));
    EXPECT_EQ(cell.category()->text(), QString::fromUtf8(c.line));
    EXPECT_EQ(cell.readersLabel()->text(), QString::fromUtf8(c.readersText));
    EXPECT_EQ(badge(cell.state()), QString::fromUtf8(c.badge));
    EXPECT_EQ(cell.desc()->text(), QStringLiteral("短文集"));
  }
  // Dropping the category part keeps the author part; a line without it stays.
  cell.setDataSource(readBook({{"author", "甲"}, {"type", "玄幻"}}));
  // Cuts "玄幻 | 甲 著" down to "甲 著". The second call finds no category part and must not eat into
  // the author.
  cell.categoryLabelShowOrNot(false);
  EXPECT_EQ(cell.category()->text(), QStringLiteral("甲 著"));
  cell.categoryLabelShowOrNot(false);
  EXPECT_EQ(cell.category()->text(), QStringLiteral("甲 著"));
  // Anything but a reader book leaves the row as it was.
  cell.setDataSource(vipBook({{"name", "别的"}}));
  EXPECT_EQ(cell.category()->text(), QStringLiteral("甲 著"));
  EXPECT_DOUBLE_EQ(ZQVipReadBookCell::cellHeight(), 132);
}

// The block gets the kind of tap, 1 for the box and 2 for the text, together with the state after
// that tap.
TEST(VipRowsTest, TheAgreementLineReportsTapsAndOnlyTheBoxChangesTheState) {
  QList<QPair<qint64, bool>> calls;
  ZQVipAgreementView line([&calls](qint64 kind, bool selected) { calls.append({kind, selected}); });
  EXPECT_TRUE(line.isSelected());
  EXPECT_EQ(line.agreementL()->text(), QStringLiteral("我已阅读并同意墨鲸听书付费会员服务协议"));

  struct Step {
    const char* tap;  // "box" or "text"
    bool selectedAfter;
    QPair<qint64, bool> call;
    const char* image;
  };
  // The steps run on one view and build on each other: the line starts selected, the first box tap
  // clears it, the text tap keeps it cleared, and the next box tap selects it again.
  const Step steps[] = {
      {"box", false, {1, false}, "autobuy-normal-day"},
      {"text", false, {2, false}, "autobuy-normal-day"},
      {"box", true, {1, true}, "autobuy-selected-day"},
      {"text", true, {2, true}, "autobuy-selected-day"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    if (QString(s.tap) == QLatin1String("box")) {
      line.selectImgVSingleTap();
    } else {
      line.agreementLSingleTap();
    }
    EXPECT_EQ(line.isSelected(), s.selectedAfter);
    // Stops the test here if no call came, since last() must not be used on an empty list.
    ASSERT_FALSE(calls.isEmpty());
    EXPECT_EQ(calls.last(), s.call);
    EXPECT_EQ(line.selectImgV()->image(), ui::ImageStore::named(QString::fromLatin1(s.image)));
  }
  // Four taps, four calls: looking at the last call alone would not reveal a tap that reports
  // twice.
  EXPECT_EQ(calls.size(), 4);

  // Without a block, taps still switch the box.
  ZQVipAgreementView silent(nullptr);
  silent.selectImgVSingleTap();
  silent.agreementLSingleTap();
  EXPECT_FALSE(silent.isSelected());
}
