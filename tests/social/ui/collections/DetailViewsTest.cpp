// The views of a collection page: the action bar, the editing bar, the head view and the
// item row, as frames, texts, images and callbacks.
#include <gtest/gtest.h>

#include <limits>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionDetailActionBar.h"
#include "social/ui/collections/ZQListenCollectionDetailCell.h"
#include "social/ui/collections/ZQListenCollectionDetailEditingBar.h"
#include "social/ui/collections/ZQListenCollectionDetailHeadView.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test {
namespace {

using ActionBar = ZQListenCollectionDetailActionBar;
using EditingBar = ZQListenCollectionDetailEditingBar;
using Head = ZQListenCollectionDetailHeadView;
using Row = ZQListenCollectionDetailCell;

// Looks the name up in the image store and compares with that, so a test can name the expected
// picture.
bool sameImage(const ui::Image& a, const QString& name) { return a == ui::ImageStore::named(name); }

class DetailViewsTest : public SocialUiTest {
 protected:
  static std::shared_ptr<ZQListenCollectionDetail> detail() {
    auto d = std::make_shared<ZQListenCollectionDetail>();
    d->collectionName = QStringLiteral("睡前听");
    d->authorId = 3001;
    d->authorName = QStringLiteral("听书小满");
    // Thirty seconds before the current clock, which the head view shows as "30秒前更新".
    d->updateTime = Clock::current()->nowSeconds() - 30;
    d->itemsCount = 12;
    d->collectedCount = 3;
    return d;
  }
  // Announcer and author differ so that a test can tell which of them a row picked for its kind.
  // The play count 12345 is shown as "1.2万", that is 12345 / 10000 cut to one decimal.
  static std::shared_ptr<ZQCollection> item(qint64 type) {
    auto c = std::make_shared<ZQCollection>();
    c->entityType = type;
    c->entityId = 42;
    c->entityTitle = QStringLiteral("山城钟声");
    c->entityDesc = QStringLiteral("雾里的钟");
    c->announcer = QStringLiteral("南风");
    c->author = QStringLiteral("北窗");
    c->hot = 12345;
    return c;
  }
  double screenWidth() const { return Device::profile().width; }
};

TEST_F(DetailViewsTest, ActionBarTypesTagsAndTheCollectedMark) {
  // The bar has three equal slots. Edit and collect share the first one, and the type decides
  // which of them is visible: 0 shows edit, 1 shows collect.
  const double w = screenWidth() / 3;
  ActionBar own(QRectF(0, 174, screenWidth(), 59), 0);
  EXPECT_FALSE(own.editButton()->isHidden());
  EXPECT_TRUE(own.collectButton()->isHidden());
  ActionBar other(QRectF(0, 174, screenWidth(), 59), 1);
  EXPECT_TRUE(other.editButton()->isHidden());
  EXPECT_FALSE(other.collectButton()->isHidden());
  // The type can change on a living bar, so the refresh has to undo the hiding done at
  // construction.
  other.refreshActionBarBtnWithType(0);
  EXPECT_FALSE(other.editButton()->isHidden());

  struct Case {
    ui::Button* button;
    int tag;
    const char* title;
    QRectF frame;
  };
  // All four buttons are taken from one bar, including the hidden collect button. Its action is
  // sent directly, so being hidden does not keep it from reporting its tag.
  const Case cases[] = {{own.editButton(), 229, "编辑", QRectF(0, 0, w, 59)},
                        {own.collectButton(), 230, "收藏", QRectF(0, 0, w, 59)},
                        {own.shareButton(), 231, "分享", QRectF(w, 0, w, 59)},
                        {own.commentButton(), 232, "评论", QRectF(2 * w, 0, w, 59)}};
  QList<qint64> tapped;
  // One callback serves the whole bar and tells the buttons apart by tag. Tapping in table order
  // must give 229 to 232.
  own.setListenCollectionAction([&](qint64 tag) { tapped << tag; });
  for (const Case& c : cases) {
    EXPECT_EQ(c.button->tag(), c.tag);
    EXPECT_EQ(c.button->titleForState(ui::StateNormal), QString::fromUtf8(c.title));
    EXPECT_EQ(c.button->frame(), c.frame);
    // The icon above the title.
    EXPECT_EQ(c.button->imageEdgeInsets().top, -20);
    EXPECT_EQ(c.button->imageEdgeInsets().left, 28);
    EXPECT_EQ(c.button->titleEdgeInsets().top, 33);
    EXPECT_EQ(c.button->titleEdgeInsets().left, -22);
    EXPECT_EQ(c.button->titleColorForState(ui::StateNormal), QColor(102, 102, 102));
    c.button->sendActionsForControlEvents(ui::TouchUpInside);
    // As frames: a 20-pt icon 10 pt above the centre line and the title 16.5 pt below it,
    // both shifted towards each other so that they stack in the middle of the button.
    c.button->setNeedsLayout();
    // The insets move the icon and title only during layout, so the frames may be read only after
    // this call.
    c.button->layoutIfNeeded();
    const QRectF icon = c.button->imageView()->frame();
    const QRectF title = c.button->titleLabel()->frame();
    // Left edge of icon and title if they stood side by side, centred, without insets. An inset on
    // one side moves the content by half its value: the icon's left 28 gives x0 + 14, and the
    // title, which would start at x0 + 20, moves by -11 to x0 + 9. Vertically, -20 becomes 10 up
    // and 33 becomes 16.5 down.
    const double x0 = (w - 20 - title.width()) / 2;
    EXPECT_EQ(icon, QRectF(x0 + 14, 9.5, 20, 20)) << c.title;
    EXPECT_DOUBLE_EQ(title.x(), x0 + 9) << c.title;
    EXPECT_DOUBLE_EQ(title.center().y(), 59 / 2.0 + 16.5) << c.title;
    EXPECT_LT(icon.bottom(), title.top()) << c.title;
  }
  EXPECT_EQ(tapped, (QList<qint64>{229, 230, 231, 232}));

  other.setCollectedMark(true);
  EXPECT_EQ(other.collectButton()->titleForState(ui::StateNormal), QStringLiteral("已收藏"));
  // "已收藏" is one character longer, which widens the title and pushes the icon to the left. Ten
  // more points of inset bring the icon 5 pt back to the right.
  EXPECT_EQ(other.collectButton()->imageEdgeInsets().left, 38);
  EXPECT_TRUE(sameImage(other.collectButton()->imageForState(ui::StateNormal), "hear_list_icon_collect_pre"));
  // Clearing the mark must restore title and inset together, or the icon would sit off centre
  // above the shorter title.
  other.setCollectedMark(false);
  EXPECT_EQ(other.collectButton()->titleForState(ui::StateNormal), QStringLiteral("收藏"));
  EXPECT_EQ(other.collectButton()->imageEdgeInsets().left, 28);
  EXPECT_EQ(other.collectButton()->titleColorForState(ui::StateNormal), QColor(102, 102, 102));
  // Without a callback a tap does nothing.
  other.shareButton()->sendActionsForControlEvents(ui::TouchUpInside);
}

TEST_F(DetailViewsTest, EditingBarStartsDisabledAndSwitchesDeleteAndMoveTogether) {
  EditingBar bar(QRectF(0, 600, screenWidth(), 54));
  EXPECT_EQ(bar.deleteButton()->frame(), QRectF(15, 10, 103, 34));
  // Follows from the delete button: 15 + 103 + a gap of 15 = 133. The done button is placed from
  // the right edge instead, 44 wide with a margin of 15.
  EXPECT_EQ(bar.moveButton()->frame(), QRectF(133, 10, 103, 34));
  EXPECT_EQ(bar.doneButton()->frame(), QRectF(screenWidth() - 59, 10, 44, 34));
  const QColor orange(243, 156, 17);
  // Goes through both directions, so that switching off must also restore the grey colours after
  // the orange ones.
  for (bool enable : {false, true, false}) {
    bar.setTouchEnable(enable);
    for (ui::Button* b : {bar.deleteButton(), bar.moveButton()}) {
      EXPECT_EQ(b->isEnabled(), enable);
      EXPECT_EQ(b->backgroundColor(), enable ? orange : QColor(238, 238, 238));
      EXPECT_EQ(b->layer().borderColor(), enable ? orange : QColor(184, 184, 184));
      EXPECT_EQ(b->titleColorForState(ui::StateNormal), enable ? QColor(Qt::white) : QColor(102, 102, 102));
    }
    // The switch covers delete and move only; done stays usable in both states.
    EXPECT_TRUE(bar.doneButton()->isEnabled());
  }
  QList<qint64> tags;
  bar.setEditBlk([&](qint64 tag) { tags << tag; });
  bar.doneButton()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(tags, QList<qint64>{111});
}

TEST_F(DetailViewsTest, HeadViewSetUpFillingAndMarks) {
  // An empty collection is enough to build the view; the texts come later with the detail.
  Head head(std::make_shared<ZQListenCollection>());
  const double w = screenWidth();
  // A square as wide as the screen whose bottom edge lies at 174. On a screen 320 wide it starts
  // at y = -146, so its upper part reaches above the head view.
  EXPECT_EQ(head.bgimage()->frame(), QRectF(0, 174 - w, w, w));
  EXPECT_EQ(head.bgView()->frame(), QRectF(0, 174 - 1000, w, 1000));
  EXPECT_EQ(head.bgView()->backgroundColor(), QColor(71, 71, 71));
  EXPECT_EQ(head.masking()->alpha(), 0.4);
  EXPECT_TRUE(qobject_cast<ui::BlurView*>(head.masking()));
  // The background comes first so that the other subviews lie above it, and the edit button last
  // so that none of them covers it.
  EXPECT_EQ(head.subviews().first(), head.bgView());
  EXPECT_EQ(head.subviews().last(), head.editBtn());

  auto d = detail();
  d->isMember = 1;
  head.setupWithListenCollectionDetail(*d);
  // Built from three fields of the detail: the update time, 12 items and 3 collectors.
  EXPECT_EQ(head.updateTime()->text(), QStringLiteral("30秒前更新    12本书    3人收藏"));
  EXPECT_EQ(head.listenCollectionName()->text(), QStringLiteral("睡前听"));
  EXPECT_FALSE(head.memberImage()->isHidden());
  EXPECT_TRUE(head.vImage()->isHidden());
  const QRectF nick = head.authorNick()->frame();
  // The name's frame fits its text, with half a point allowed for rounding. The badge is placed
  // from the right edge of that frame, so the name must be measured before the badge is laid out.
  EXPECT_NEAR(nick.width(), ui::TextMetrics::shared().singleLineSize(d->authorName, head.authorNick()->font()).width(),
              0.5);
  EXPECT_EQ(head.memberImage()->frame().topLeft(), QPointF(nick.right() + 3, nick.y() + 4));

  // The placeholder detail shows the name only.
  auto placeholder = std::make_shared<ZQListenCollectionDetail>();
  placeholder->collectionName = QStringLiteral("只有名字");
  // With the anonymous id as author, the views about the author and the update line are hidden.
  // The same head was filled just before, so views that were visible must really be switched off.
  placeholder->authorId = kAnonymousUserId;
  head.setupWithListenCollectionDetail(*placeholder);
  EXPECT_EQ(head.listenCollectionName()->text(), QStringLiteral("只有名字"));
  // The casts give the list one element type; a braced list of different pointer types would not
  // compile here.
  for (ui::View* v : {static_cast<ui::View*>(head.authorNick()), static_cast<ui::View*>(head.memberImage()),
                      static_cast<ui::View*>(head.vImage()), static_cast<ui::View*>(head.authorPicture()),
                      static_cast<ui::View*>(head.updateTime())}) {
    EXPECT_TRUE(v->isHidden());
  }
  d->isMember = 0;
  d->isV = 1;
  // Filling with a real detail after the placeholder must show views again, and the two badges
  // follow their own flags.
  head.setupWithListenCollectionDetail(*d);
  EXPECT_TRUE(head.memberImage()->isHidden());
  EXPECT_FALSE(head.vImage()->isHidden());

  int taps = 0, edits = 0;
  // Both taps come before a callback is set and must do nothing. The counts of 1 below come from
  // the second pair alone.
  head.avatarSingleTap();
  head.editBtnTap();
  head.setTapAction([&] { ++taps; });
  head.setEditAction([&] { ++edits; });
  head.avatarSingleTap();
  head.editBtnTap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(edits, 1);
}

TEST_F(DetailViewsTest, HeadViewBelowSystemEightVeilsWithPlainBlack) {
  DeviceProfile profile = Device::profile();
  // The profile is shared by the whole process, so it is put back right after the constructor;
  // otherwise later tests would run as system 7.0. The veil is chosen during construction and
  // stays plain after the profile is restored.
  const DeviceProfile saved = profile;
  profile.systemVersion = QStringLiteral("7.0");
  Device::setProfile(profile);
  Head head(std::make_shared<ZQListenCollection>());
  Device::setProfile(saved);
  EXPECT_FALSE(qobject_cast<ui::BlurView*>(head.masking()));
  EXPECT_EQ(head.masking()->backgroundColor(), QColor(Qt::black));
}

TEST_F(DetailViewsTest, HeadViewRenameStretchAndWidth) {
  Head head(std::make_shared<ZQListenCollection>());
  const double w = screenWidth();
  head.updateFolderName(QStringLiteral("新名字"));
  const QRectF name = head.listenCollectionName()->frame();
  EXPECT_EQ(name.x(), 15);
  // The edit button is placed relative to the name, 25 from the right edge and 15 above the name's
  // centre, so a rename has to move it along with the label.
  EXPECT_EQ(head.editBtn()->center(), QPointF(w - 25, name.center().y() - 15));

  ui::ScrollView table;
  table.setFrame(QRectF(0, 0, w, 600));
  table.setContentSize(QSizeF(w, 2000));
  // At the threshold nothing moves; past it the band grows upwards, its bottom at 174.
  table.setContentOffset(QPointF(0, 238 - w));
  head.headImageViewMac(&table);
  EXPECT_EQ(head.bgimage()->frame(), QRectF(0, 174 - w, w, w));
  for (double pull : {1.0, 80.0}) {
    // With a width of 320 and a pull of 80, y is -162. The band then starts at -162 - 64 = -226
    // and is 238 + 162 = 400 high, which is the width plus the pull, and its bottom stays at -226
    // + 400 = 174.
    const double y = 238 - w - pull;
    table.setContentOffset(QPointF(0, y));
    head.headImageViewMac(&table);
    EXPECT_EQ(head.bgimage()->frame(), QRectF(0, y - 64, w, 238 - y));
    // The veil must grow with the picture, or a pulled strip would show without it.
    EXPECT_EQ(head.masking()->frame(), head.bgimage()->frame());
    EXPECT_EQ(head.bgimage()->frame().bottom(), 174);
  }

  head.setFrame(QRectF(3, 4, 200, 174));
  // Layout forces the width to the screen's but leaves origin and height as they were given.
  head.layoutSubviews();
  EXPECT_EQ(head.frame(), QRectF(3, 4, w, 174));
}

TEST_F(DetailViewsTest, ItemRowFillingByKind) {
  // One row serves all kinds, as a reused table row would. The last kind must therefore clear the
  // texts and the icon left by the one before.
  Row row;
  struct Case {
    const char* what;
    qint64 type;
    const char* hot;
    const char* plays;
    const char* icon;
  };
  // The kind decides whose name is shown: type 4 the announcer, type 2 the author. Another type
  // gets neither name, play count nor icon.
  const Case cases[] = {{"book", 4, "主播：南风", "播放：1.2万", "book_icon"},
                        {"programme", 2, "上传：北窗", "播放：1.2万", "album_icon"},
                        {"other", 7, "", "", nullptr}};
  for (const Case& c : cases) {
    auto it = item(c.type);
    // An ordinary and an ideographic space; both are removed from the description, giving "abc".
    it->entityDesc = QStringLiteral("a b\u3000c");
    row.setCellDataWithCollection(it);
    EXPECT_EQ(row.titleLabel()->text(), QStringLiteral("山城钟声")) << c.what;
    EXPECT_EQ(row.hotLabel()->text(), QString::fromUtf8(c.hot)) << c.what;
    EXPECT_EQ(row.announcerLabel()->text(), QString::fromUtf8(c.plays)) << c.what;
    EXPECT_EQ(row.sectionsLabel()->text(), QStringLiteral("abc")) << c.what;
    if (c.icon) {
      EXPECT_TRUE(sameImage(row.typeImage()->image(), QString::fromUtf8(c.icon))) << c.what;
    } else {
      EXPECT_TRUE(row.typeImage()->image().isNull()) << c.what;
    }
  }
  auto noDesc = item(4);
  // The row still holds "abc" from the loop, so a null description has to overwrite it.
  noDesc->entityDesc = QString();
  row.setCellDataWithCollection(noDesc);
  EXPECT_EQ(row.sectionsLabel()->text(), QString());
}

TEST_F(DetailViewsTest, ItemRowMarksAndLayouts) {
  Row row;
  const double w = screenWidth();
  const double pixel = ZQTools::lineWidthBaseDevice();
  struct Case {
    const char* what;
    qint64 updateState, strategy, payType;
    bool update;
    int tag;  // -1 none
  };
  // The update mark wins over a tag: the first book has strategy 2 and payType 1 and still shows
  // no tag. Without the mark, strategy 2 gives tag 3 and payType 1 gives tag 0.
  const Case cases[] = {{"updated VIP book shows the mark only", 1, 2, 1, true, -1},
                        {"VIP book", 0, 2, 0, false, 3},
                        {"boutique book", 0, 0, 1, false, 0},
                        {"plain book", 0, 0, 0, false, -1}};
  for (const Case& c : cases) {
    auto it = item(4);
    it->updateState = c.updateState;
    it->strategy = c.strategy;
    it->payType = c.payType;
    row.setCellDataWithCollection(it);
    // Runs after the filling, because the marks are placed from the right edge of the title, whose
    // width depends on the text.
    row.retSetFramesForNormal();
    const QRectF title = row.titleLabel()->frame();
    EXPECT_EQ(title.topLeft(), QPointF(105, 13)) << c.what;
    EXPECT_EQ(row.updateImage()->isHidden(), !c.update) << c.what;
    EXPECT_EQ(row.boutiqueTagView()->isHidden(), c.tag < 0) << c.what;
    if (c.update) {
      EXPECT_EQ(row.updateImage()->frame(), QRectF(title.right() + 4, 11, 20, 20)) << c.what;
    }
    if (c.tag >= 0) {
      EXPECT_EQ(row.boutiqueTagView()->tagType(), c.tag) << c.what;
      EXPECT_EQ(row.boutiqueTagView()->frame(), QRectF(title.right() + 3, 15, 28, 16)) << c.what;
    }
  }
  // A programme after a VIP book: the row is redrawn whole.
  auto programme = item(2);
  programme->strategy = 2;
  // The same flag shows the mark on a type 4 item but must not do so on this type 2 item.
  programme->updateState = 1;
  row.setCellDataWithCollection(programme);
  EXPECT_TRUE(row.updateImage()->isHidden());

  // A long title is held to the room left for the marks.
  auto longTitle = item(4);
  longTitle->entityTitle = QString(200, QChar(0x4E66));
  row.setCellDataWithCollection(longTitle);
  row.retSetFramesForNormal();
  // On a width of 320 the title is 181 wide and ends at 105 + 181 = 286. The update mark then
  // reaches 286 + 4 + 20 = 310 and a tag 286 + 3 + 28 = 317, so either one still fits on the
  // screen.
  EXPECT_EQ(row.titleLabel()->frame().width(), w - 101 - 38);

  struct Layout {
    const char* what;
    bool editing;
    double coverX, hotX;
    QRectF edit;
    bool editHidden;
  };
  // Editing moves the cover and the selection image by the same 34 pt, which brings the image from
  // -24, outside the row, to 10. The hot label moves by only 29, from 185 to 214, as its gap after
  // the 90-pt announcer label shrinks from 10 to 5.
  const Layout layouts[] = {{"normal", false, 10, 185, QRectF(-24, 31, 22, 22), true},
                            {"editing", true, 44, 119 + 90 + 5, QRectF(10, 31, 22, 22), false}};
  for (const Layout& l : layouts) {
    row.setCellDataWithCollection(item(4));
    if (l.editing) {
      row.retSetFramesForEditing();
    } else {
      row.retSetFramesForNormal();
    }
    // The text column starts after the 65-pt cover and a gap of 10, so it is at 85 normally and at
    // 119 while editing.
    const double typeX = l.coverX + 75;
    EXPECT_EQ(row.coverImage()->frame(), QRectF(l.coverX, 10, 65, 65)) << l.what;
    EXPECT_EQ(row.typeImage()->frame(), QRectF(typeX, 15, 16, 16)) << l.what;
    EXPECT_EQ(row.announcerLabel()->frame(), QRectF(typeX, 38, 90, 14)) << l.what;
    EXPECT_EQ(row.hotLabel()->frame(), QRectF(l.hotX, 38, w - 195, 15)) << l.what;
    EXPECT_EQ(row.sectionsLabel()->frame(), QRectF(typeX, 58, w - typeX - 10, 15)) << l.what;
    EXPECT_EQ(row.editImage()->frame(), l.edit) << l.what;
    EXPECT_EQ(row.editImage()->isHidden(), l.editHidden) << l.what;
    // One device pixel high at the bottom of an 85-pt row. The width is the whole screen's
    // although the line starts at typeX, so it runs past the right edge.
    EXPECT_EQ(row.bottomLine()->frame(), QRectF(typeX, 85 - pixel, w, pixel)) << l.what;
  }
  row.setSelectedState(true);
  EXPECT_TRUE(sameImage(row.editImage()->image(), "download_selected"));
  row.setSelectedState(false);
  EXPECT_TRUE(sameImage(row.editImage()->image(), "download_unselected"));
  // The table's selection leaves the look alone.
  const QRectF before = row.coverImage()->frame();
  // The row ignores the table's own selection; its picked look is set through setSelectedState()
  // alone.
  row.setSelected(true);
  EXPECT_FALSE(row.isSelected());
  EXPECT_EQ(row.coverImage()->frame(), before);
  row.resetBottomLineWithLeftMargin(20);
  // With an explicit margin the width is reduced by it, so this line ends exactly at the screen
  // edge.
  EXPECT_EQ(row.bottomLine()->frame(), QRectF(20, 85 - pixel, w - 20, pixel));
  row.hideUpdateImage();
  EXPECT_TRUE(row.updateImage()->isHidden());
}

TEST_F(DetailViewsTest, ItemRowCoverFollowsOnlyTheAddress) {
  const QString cover = service->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  // Different ids and types with one address: both rows must end up with the same picture.
  Row first, second;
  first.setCoverWithId(1, 4, cover);
  second.setCoverWithId(999, 2, cover);
  // The covers load asynchronously, so both rows have to drop the loading image before sizes and
  // pixels can be compared.
  ASSERT_TRUE(spinUntil([&] {
    return !sameImage(first.coverImage()->image(), "square_loading") &&
           !sameImage(second.coverImage()->image(), "square_loading");
  }));
  EXPECT_EQ(first.coverImage()->image().size(), second.coverImage()->image().size());
  EXPECT_TRUE(first.coverImage()->image().pixels() == second.coverImage()->image().pixels());
}

TEST_F(DetailViewsTest, HostileValuesCrashNothing) {
  Row row;
  auto it = item(4);
  it->entityTitle = QString(1000, QChar(0x4E66)) + QStringLiteral("\x01\x02");
  it->entityDesc = QStringLiteral("\n\t\x7f");
  it->cover = QString();
  it->hot = -5;
  row.setCellDataWithCollection(it);
  row.retSetFramesForEditing();
  // A null item after a filled one has to clear the old title, and the layout that follows must
  // cope with the empty row.
  row.setCellDataWithCollection(nullptr);
  row.retSetFramesForNormal();
  EXPECT_EQ(row.titleLabel()->text(), QString());
  row.setCoverWithId(1, 2, QString());
  // With no address to load, the row keeps the loading image.
  EXPECT_TRUE(sameImage(row.coverImage()->image(), "square_loading"));

  // The head can be built without a collection and filled from a detail afterwards.
  Head head(nullptr);
  auto d = detail();
  d->collectionName = QString(1000, QLatin1Char('x'));
  d->itemsCount = -3;
  d->collectedCount = std::numeric_limits<qint64>::max();
  d->collectionCover = QString();
  head.setupWithListenCollectionDetail(*d);
  // A negative count is printed as it is, neither clamped to zero nor left out.
  EXPECT_TRUE(head.updateTime()->text().contains(QStringLiteral("-3本书")));
}

}  // namespace
}  // namespace zq::test
