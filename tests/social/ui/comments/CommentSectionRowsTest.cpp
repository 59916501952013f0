// The fixed rows and footer of a comment section: the empty-state footer's two displays, the write
// row's styles (the border it is made with differs from the one its plain style sets), the
// newest-comments head, the title header and the unused title-and-entry row.
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentTableFooter.h"
#include "social/ui/comments/ZQHeadWriteCommentCell.h"
#include "social/ui/comments/ZQNewestCommentHead.h"
#include "social/ui/comments/ZQSeparateTitleHeadCell.h"

namespace zq::test::comment_section_rows_test {
namespace {

// The footer starts with the loading text but a still indicator. The test then goes through type 1
// and type 0 on the same object, so it also shows that each display sets its own height and
// positions and does not rely on the initial ones.
TEST(CommentTableFooter, LoadsUntilToldThereIsNothingThenInvitesTheFirstComment) {
  ZQCommentTableFooter footer(QRectF(0, 0, 320, 66));
  EXPECT_EQ(footer.message()->text(), QStringLiteral("正在加载评论"));
  EXPECT_EQ(footer.message()->frame(), QRectF(0, 30, 320, 20));
  EXPECT_EQ(footer.message()->textAlignment(), ui::TextAlignment::Center);
  EXPECT_EQ(footer.loadingView()->frame().left(), 55);
  EXPECT_FALSE(footer.loadingView()->isAnimating());
  EXPECT_EQ(footer.backgroundColor(), QColor(Qt::white));

  // Type 1 is the loading display. It lowers the footer to 44 and centres the 20-point indicator
  // in it: (44 - 20) / 2 = 12.
  footer.changeFooterDisplayWithType(1);
  EXPECT_EQ(footer.type(), 1);
  EXPECT_EQ(footer.frame(), QRectF(0, 0, 320, 44));
  EXPECT_EQ(footer.message()->text(), QStringLiteral("正在加载评论"));
  EXPECT_EQ(footer.loadingView()->frame(), QRectF(55, 12, 20, 20));

  // Type 0 is the empty display. It has to bring the height back from 44 to 66, which moves the
  // indicator to (66 - 20) / 2 = 23 and the message to 30 again.
  footer.changeFooterDisplayWithType(0);
  EXPECT_EQ(footer.frame(), QRectF(0, 0, 320, 66));
  EXPECT_EQ(footer.message()->text(), QStringLiteral("还木有人评论，快来抢沙发"));
  EXPECT_EQ(footer.message()->frame().top(), 30);
  EXPECT_EQ(footer.loadingView()->frame().top(), 23);
  EXPECT_FALSE(footer.loadingView()->isAnimating());
}

TEST(CommentWriteRow, StylesOfTheBoxTheLabelAndTheLine) {
  ZQBookWriteCommentCell row;
  EXPECT_EQ(ZQBookWriteCommentCell::referenceHeight(), 66);
  EXPECT_EQ(row.bg()->layer().borderWidth(), 1);
  EXPECT_EQ(row.bg()->layer().cornerRadius(), 4);
  EXPECT_EQ(row.bg()->layer().borderColor(), QColor(228, 228, 234));
  EXPECT_EQ(row.separateLineCover()->superview(), &row);
  EXPECT_EQ(row.separateLineCover()->backgroundColor(), QColor(238, 238, 238));
  // The line's place follows the row's size and is set during layout, so the test gives a frame
  // and forces the layout before it looks. A height of 66 puts the one-point line at 65, across
  // the full 375.
  row.setFrame(QRectF(0, 0, 375, 66));
  row.layoutIfNeeded();
  EXPECT_EQ(row.separateLineCover()->frame(), QRectF(0, 65, 375, 1));

  row.setClearStyle(true);
  EXPECT_EQ(row.backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(row.contentView()->backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(row.bg()->backgroundColor(), QColor(Qt::transparent));
  // The alpha is cut to a whole number, not rounded up: 0.42 * 255 is 107.1 and gives 107.
  EXPECT_EQ(row.bg()->layer().borderColor(), QColor(255, 255, 255, int(0.42 * 255)));
  EXPECT_EQ(row.commentCountLabel()->textColor(), QColor(210, 210, 210));
  EXPECT_TRUE(row.separateLineCover()->isHidden());

  // Going back to the plain style must undo everything the clear style changed: three backgrounds,
  // the border, the text colour and the hidden line. One left out would show on a row that changes
  // style.
  row.setClearStyle(false);
  EXPECT_EQ(row.backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(row.contentView()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(row.bg()->backgroundColor(), QColor(Qt::white));
  // The border's blue part is 228 here against 234 on a new row, so switching the clear style on
  // and off does not restore the constructed look exactly.
  EXPECT_EQ(row.bg()->layer().borderColor(), QColor(228, 228, 228));
  EXPECT_EQ(row.commentCountLabel()->textColor(), QColor(191, 191, 191));
  EXPECT_FALSE(row.separateLineCover()->isHidden());
}

TEST(CommentHeadRows, TitleNewestHeadAndTheTitleWithEntry) {
  ZQNewestCommentHead head;
  EXPECT_EQ(head.leftTitleLabel()->textColor(), QColor(31, 31, 31));
  // The clear style is for a dark backdrop: the head turns transparent and its title white.
  // Switching it off must restore both the white content background and the dark title.
  head.setClearStyle(true);
  EXPECT_TRUE(head.clearStyle());
  EXPECT_EQ(head.backgroundColor(), QColor(Qt::transparent));
  EXPECT_EQ(head.leftTitleLabel()->textColor(), QColor(Qt::white));
  head.setClearStyle(false);
  EXPECT_EQ(head.contentView()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(head.leftTitleLabel()->textColor(), QColor(31, 31, 31));

  ZQSeparateTitleHeadCell title;
  EXPECT_EQ(ZQSeparateTitleHeadCell::referenceHeight(), 45);
  EXPECT_EQ(title.contentView()->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(title.rectView()->backgroundColor(), QColor(243, 156, 17));
  EXPECT_EQ(title.titleHeadLabel()->textColor(), QColor(31, 31, 31));
  EXPECT_EQ(title.separateLine()->backgroundColor(), QColor(238, 238, 238));

  // This row joins a title and a write box, and is expected to match the separate rows: the
  // title's orange mark and dark text, and the write row's one-point border, radius of 4 and grey
  // text as first made.
  ZQHeadWriteCommentCell both;
  EXPECT_EQ(both.rectView()->backgroundColor(), QColor(243, 156, 17));
  EXPECT_EQ(both.writeCommentLabel()->textColor(), QColor(191, 191, 191));
  EXPECT_EQ(both.topTitleLabel()->textColor(), QColor(31, 31, 31));
  EXPECT_EQ(both.bgView()->layer().borderWidth(), 1);
  EXPECT_EQ(both.bgView()->layer().borderColor(), QColor(228, 228, 234));
  EXPECT_EQ(both.bgView()->layer().cornerRadius(), 4);
}

}  // namespace
}  // namespace zq::test::comment_section_rows_test
