// The rows and small views of the listener-group screens, in a host page made on the
// group sub-page base: the post cell of every kind in both modes (frames, texts, marks,
// the "...[全部]" cut, topics and links, taps through the test driver, counts following the
// shared post), the action bar, the pinned row, the posts header's toggles, the small
// controls, the base's display states and like refresh, and the recording play bar. PNGs
// at 320 and 375 points go to the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <QImage>
#include <QVariantMap>
#include <limits>

#include "support/ArtTestSupport.h"
#include "SocialUiSupport.h"
#include "app/ZQTools.h"
#include "base/LabelMeasure.h"
#include "models/ZQLGDynamicFrame.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MinuteTurn.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "player/ui/ZQSlider.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGButtonCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGRectButton.h"
#include "social/ui/groups/ZQLGSearchCell.h"
#include "social/ui/groups/ZQLGSortButton.h"
#include "social/ui/groups/ZQLGTopCell.h"
#include "social/ui/groups/ZQListenerGroupPlayBar.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

namespace zq::test::lg_post_rows_test {
namespace {

// The accent green that the checks expect on topics, links and the border of a selected toggle.
const QColor kGreen(37, 191, 160);

// Keeps every post of one notice name while it lives.
class NoticeCatcher : public QObject {
 public:
  explicit NoticeCatcher(const QString& name) {
    // The callback appends each notice as it is posted, so a catcher has to be made before the
    // taps whose notices it counts.
    NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                   [this](const Notification& n) { m_seen.append(n); });
  }
  int count() const { return int(m_seen.size()); }
  // Needs at least one notice, since QList has no last element when empty; the tests check count()
  // first.
  const Notification& last() const { return m_seen.last(); }

 private:
  QList<Notification> m_seen;
};

// A post from `o`, by default with a poster's avatar and (for a post of an entity) a cover
// the local service serves.
std::shared_ptr<ZQListenerGroupDynamic> makePost(QJsonObject o, bool failed = false) {
  // Each default below goes in only when its key is absent, so a value the caller gives stands,
  // even a JSON null such as the entityName of row 7 in everyKind.
  const QString files = sharedService()->baseUrl() + QStringLiteral("/files/images/");
  if (!o.contains("userNick")) o.insert("userNick", QStringLiteral("南风"));
  if (!o.contains("userCover")) o.insert("userCover", QString(files + QStringLiteral("cover-3.bmp")));
  // A post without an entityType gets no cover at all, and one with a cover of its own keeps it,
  // as the book with cover(102) does.
  if (o.contains("entityType") && !o.contains("entityCover"))
    o.insert("entityCover", QString(files + QStringLiteral("cover-6.bmp")));
  // createTime is in milliseconds: the clock test passes nowMs() less 18000 and reads back 18
  // seconds. The fixed time here keeps a post's age from depending on when the test builds it.
  if (!o.contains("createTime")) o.insert("createTime", 1462328430123.0);
  return ZQListenerGroupDynamic::listenerGroupDynamicWithDict(o, failed);
}

// Builds the layout a row is drawn from. The post must be complete when it comes in: picture paths
// and counts are set on it before this call, because the table reads cellHeight from the result.
std::shared_ptr<ZQLGDynamicFrame> frameOf(const std::shared_ptr<ZQListenerGroupDynamic>& p, bool detail = false) {
  auto f = std::make_shared<ZQLGDynamicFrame>();
  // The mode goes in before the post, so the layout already knows which of the two forms it is for
  // when the post arrives.
  f->setIsForDetail(detail);
  f->setDynamic(p);
  return f;
}

// Records what a post row reports.
struct RowEvents : ZQLGDynamicCellDelegate {
  // Words in the order the callbacks came. The list is compared whole, so it checks the order of
  // the reports and also that nothing was reported twice.
  QStringList seen;
  // Kept apart from `seen`, so that tapping a link does not disturb the order checked there.
  QStringList links;
  void LGDynamicCell_didClickEntityCover(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "cover";
  }
  void LGDynamicCell_didClickEntiyView(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "entity";
  }
  void LGDynamicCell_didClickActionCell(ZQLGDynamicCell*, ZQLGActionCell*, quint64 type) override {
    // The number is the bar's own button type: tapping like, middle and share gives bar0, bar1 and
    // bar2.
    seen << QStringLiteral("bar%1").arg(type);
  }
  void LGDynamicCell_didClickContentImage(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "picture";
  }
  void LGDynamicCell_didClickDeleteButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "delete";
  }
  void LGDynamicCell_didClickUpTopButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "pin";
  }
  void LGDynamicCell_didClickRecommendButton(ZQLGDynamicCell*, const std::shared_ptr<ZQListenerGroupDynamic>&) override {
    seen << "recommend";
  }
  void LGDynamicCell_didClickLinkWithUrl(ZQLGDynamicCell*, const QString& address) override { links << address; }
};

// A group sub-page listing post rows, with an optional leading row of another kind.
class HostPage : public ZQLGBaseVC {
 public:
  // One layout for each post row; table row r shows frames[r - extraRows].
  ZQList<ZQLGDynamicFrame> frames;
  // Handed to a cell when its row is configured, so a new delegate reaches the rows on screen
  // after reloadData. The same holds for the two switches below.
  ZQLGDynamicCellDelegate* rowDelegate = nullptr;
  bool officerButtons = false;
  bool showTopIcon = false;
  // Must be set whenever extraRows is above 0: it is called without a check, and an empty
  // std::function throws.
  std::function<ui::TableViewCell*(int row)> extraRow;  // rows before the posts
  int extraRows = 0;
  // May stay empty; the leading rows are then 48 points high.
  std::function<double(int row)> extraHeight;

  // Rows exist in the content state alone. In another view type the table is empty once reloaded,
  // which is how the display-state test sees that a change of state reloaded it.
  int numberOfRowsInSection(ui::TableView*, int) override { return viewType() == kViewContent ? extraRows + int(frames.size()) : 0; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& p) override {
    if (p.row < extraRows) return extraHeight ? extraHeight(p.row) : 48;
    return frames.at(p.row - extraRows)->cellHeight;
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& p) override {
    if (p.row < extraRows) return extraRow(p.row);
    // The cast holds because the cells created under the name "post" here are all ZQLGDynamicCell.
    // Another cell class needs a reuse name of its own.
    auto* cell = static_cast<ZQLGDynamicCell*>(table->dequeueReusableCell(QStringLiteral("post")));
    if (!cell) cell = new ZQLGDynamicCell(ui::TableViewCell::Style::Default, QStringLiteral("post"));
    // A dequeued cell still carries the settings of its former row, so each of them is set again
    // here, whether the cell is new or reused.
    cell->setDelegate(rowDelegate, nullptr);
    cell->setShowTopIcon(showTopIcon);
    cell->setDynamicFrame(frames.at(p.row - extraRows));
    // Runs after setDynamicFrame, so the host has the last word on whether the officer buttons
    // show.
    for (ui::Button* b : {static_cast<ui::Button*>(cell->deleteButton()), static_cast<ui::Button*>(cell->upTopButton()),
                          static_cast<ui::Button*>(cell->recommendButton())})
      b->setHidden(!officerButtons);
    const auto& post = frames.at(p.row - extraRows)->dynamic();
    // The host, not the cell, derives the selected marks from the post's kind: with contentType 2,
    // as in row 5 of everyKind, the recommend button is selected and reads 已推荐.
    cell->upTopButton()->setSelected(post->contentType == ZQListenerGroupDynamic::kContentPinned);
    cell->recommendButton()->setSelected(post->contentType == ZQListenerGroupDynamic::kContentRecommended);
    return cell;
  }
};

class LGPostRows : public SocialUiTest {
 protected:
  void SetUp() override {
    SocialUiTest::SetUp();
    registerGroupsArt();
  }
  void TearDown() override {
    SocialUiTest::TearDown();
    // The device profile is shared by the whole process. Tests that never call width() count on
    // 375 points, so a test that ended at 320 must not leave that behind.
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Takes 320 or anything else, which means 375. Call it before building frames or cells, as these
  // are laid out for the width in force at that time.
  static void width(double w) {
    Device::setProfile(w == 320 ? DeviceProfile::phone320x568() : DeviceProfile::phone375x667());
  }
  HostPage* show(ZQList<ZQLGDynamicFrame> frames) {
    auto* page = new HostPage;
    // Posts and delegate are in place before the page is shown, so the table's first load already
    // has them and needs no reload.
    page->frames = std::move(frames);
    page->rowDelegate = &events;
    showPushed(page);
    return page;
  }
  ZQLGDynamicCell* row(HostPage* page, int i) {
    // `i` counts posts, not table rows, so leading rows are skipped. The result is null when there
    // is no post cell at that place, hence the ASSERT_TRUE after many calls. Cells are reused on
    // scrolling, so ask again after a drag rather than keep the pointer.
    return qobject_cast<ZQLGDynamicCell*>(driver->cellAt(page->tableView(), {0, i + page->extraRows}));
  }
  QString cover(int book) const {
    return sharedService()->baseUrl() + QStringLiteral("/files/images/books/%1.png").arg(book);
  }
  // A picture file of a failed local post.
  QString localPicture() const {
    const QString path = Paths::documents() + QStringLiteral("/lg_postImage/local.png");
    // A blue field with a yellow square of 60 by 60 in its middle, so that scaling or cropping can
    // be seen in the saved pictures.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(QColor(90, 150, 220));
    for (int y = 30; y < 90; ++y)
      for (int x = 30; x < 90; ++x) image.setPixelColor(x, y, QColor(250, 200, 60));
    // QImage::save does not create directories, so the folder has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
    return path;
  }
  // One post of every kind the rows show.
  ZQList<ZQLGDynamicFrame> everyKind(bool detail) {
    const QString six = QStringLiteral("第一行写的是今天读的书很好听。\n第二行\n第三行：#读书#也很好。\n第四行\n第五行\n第六行");
    // The tests find these rows by position: 0 topic, 3 picture, 4 recording, 5 book, 6 programme,
    // 7 missing entity, 8 failed post. Inserting a kind in between shifts those indexes in more
    // than one test.
    ZQList<ZQLGDynamicFrame> f;
    // Row 0 covers both forms of a count: 12345 comments read 1.2万, while 9999 likes, one short of
    // the change to 万, stay in full. Its text has a topic and an embedded link, of which the list
    // mode links the topic alone.
    f << frameOf(makePost({{"contentSource", 17}, {"userRole", 1}, {"flag", 0x8000 | 0x4000},
                           {"description", QStringLiteral("今天的#读书#会，<url=http://example.com/a>活动页</url>见。")},
                           {"commentCount", 12345}, {"likeCount", 9999}, {"entityFlag", 8}}),
                 detail);
    // One paragraph of 127 characters with no break of its own. At 15 points a character and 351
    // points a line that is 23 to a line, so six lines: past the four a list row shows.
    f << frameOf(makePost({{"contentSource", 17},
                           {"description", QString(QStringLiteral("长长的一段话，") + QString(120, QChar(0x8BDD)))}}),
                 detail);
    // The same fold reached the other way, through six short lines with their own breaks, with a
    // topic in the third.
    f << frameOf(makePost({{"contentSource", 17}, {"description", six}}), detail);
    f << frameOf(makePost({{"contentSource", 17}, {"description", QStringLiteral("配图")}, {"topicPic", cover(101)}}),
                 detail);
    // 125 seconds are shown as 02:05, that is 2 × 60 + 5.
    f << frameOf(makePost({{"contentSource", 1}, {"entityType", 1}, {"entityName", QStringLiteral("晨读一段")},
                           {"playTime", 125}, {"description", QStringLiteral("我的录音")}}),
                 detail);
    // contentType 2 makes this the one recommended post, so the mark must show here and stay
    // hidden on the programme in the next row, although the page allows it on both.
    f << frameOf(makePost({{"contentSource", 16}, {"contentType", 2}, {"entityType", 4}, {"entityName", QStringLiteral("三体")},
                           {"announcer", QString("")}, {"entityCover", cover(102)}, {"description", QStringLiteral("推荐一本书")}}),
                 detail);
    f << frameOf(makePost({{"contentSource", 16}, {"entityType", 2}, {"entityName", QStringLiteral("夜读节目")}}), detail);
    // The null name stands for an entity that is gone: the row shows its notice view in place of
    // the entity view.
    f << frameOf(makePost({{"contentSource", 1}, {"entityType", 1}, {"entityName", QJsonValue::Null}}), detail);
    auto local = makePost({{"contentSource", 17}, {"description", QStringLiteral("没发出去的图")}}, true);
    // Set before frameOf, so that the layout is made for a post that has a picture.
    local->imageFilePath = localPicture();
    // With a count of 0 the bar shows the word 赞 instead of a number, which the checks on this row
    // expect.
    local->entity->likeCount.setSilently(0);
    f << frameOf(local, detail);
    return f;
  }

  // Belongs to the fixture, which gtest makes anew for each test, so the lists start empty. Within
  // one test they keep growing over all the rows and pages shown.
  RowEvents events;
};

TEST_F(LGPostRows, ArtTableDrawsEveryPicture) { expectArtTableDrawn(QStringLiteral("groups")); }

TEST_F(LGPostRows, EveryKindOfPostInBothModesAndWidths) {
  for (double w : {320.0, 375.0}) {
    for (bool detail : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(w).arg(detail).toStdString());
      width(w);
      auto* page = show(everyKind(detail));
      page->officerButtons = true;
      page->showTopIcon = true;
      // The two switches changed after the page was shown. They are read in cellForRowAtIndexPath,
      // so the rows take them up only with a reload.
      page->tableView()->reloadData();
      ZQLGDynamicCell* topic = row(page, 0);
      ASSERT_TRUE(topic);
      EXPECT_FALSE(topic->vipIcon()->isHidden());
      EXPECT_FALSE(topic->memberIcon()->isHidden());
      EXPECT_TRUE(topic->entityView()->isHidden());
      EXPECT_EQ(topic->actionCell()->likeButton()->currentTitle(), "9999");
      EXPECT_EQ(topic->actionCell()->middleButton()->currentTitle(), "1.2万");
      EXPECT_TRUE(topic->actionCell()->likeButton()->isSelected());
      // The cell has one text label for each mode and shows exactly one of them; the same check
      // for the other label follows with the condition reversed.
      EXPECT_EQ(topic->descLabel()->isHidden(), detail);
      EXPECT_EQ(topic->descLabelForDetail()->isHidden(), !detail);
      EXPECT_EQ(topic->spaceView()->isHidden(), detail);
      EXPECT_EQ(topic->createDateLabel()->textAlignment(), detail ? ui::TextAlignment::Left : ui::TextAlignment::Right);
      // The height comes from the layout, through the host's heightForRowAtIndexPath. A difference
      // would mean that the cell draws for another height than the table gave it.
      EXPECT_EQ(topic->frame().height(), page->frames.at(0)->cellHeight);
      // Officer buttons are the owner's: shown here, selected as the host decides.
      EXPECT_FALSE(topic->deleteButton()->isHidden());
      EXPECT_EQ(topic->upTopButton()->currentTitle(), "置顶");
      // The time text stops short of the buttons shown on its line, whole buttons over no text.
      driver->settle();
      for (const ui::View* officer : {static_cast<ui::View*>(topic->recommendButton()),
                                      static_cast<ui::View*>(topic->upTopButton()),
                                      static_cast<ui::View*>(topic->deleteButton())}) {
        if (officer->isHidden()) continue;
        // QRectF counts an overlap of some area as intersecting, so a time label that just touches
        // a button still passes.
        EXPECT_FALSE(topic->createDateLabel()->frame().intersects(officer->frame())) << detail;
        EXPECT_LE(officer->frame().right(), w);
      }

      ZQLGDynamicCell* recording = row(page, 4);
      EXPECT_EQ(recording->subTitleLabel()->text(), "时长：02:05");
      EXPECT_TRUE(recording->contentImage()->isHidden());
      EXPECT_FALSE(recording->entityView()->isHidden());
      ZQLGDynamicCell* book = row(page, 5);
      EXPECT_EQ(book->subTitleLabel()->text(), "主播：佚名");
      EXPECT_FALSE(book->recommendIcon()->isHidden()) << "the screen allowed the mark";
      EXPECT_EQ(book->recommendButton()->currentTitle(), "已推荐");
      // The later rows have to be scrolled in before their cells are asked for. From here on
      // `topic` and `recording` must not be read: cells that left the screen can be dequeued for
      // other posts.
      driver->dragTo(page->tableView(), QPointF(0, book->frame().y()));
      ZQLGDynamicCell* programme = row(page, 6);
      EXPECT_EQ(programme->subTitleLabel()->text(), "上传：佚名");
      EXPECT_TRUE(programme->recommendIcon()->isHidden()) << "not a recommended post";
      ZQLGDynamicCell* gone = row(page, 7);
      EXPECT_FALSE(gone->noEntityView()->isHidden());
      EXPECT_TRUE(gone->entityView()->isHidden());
      EXPECT_TRUE(driver->findByText(QStringLiteral(" 该资源不存在或已被删除"), gone));
      ZQLGDynamicCell* failed = row(page, 8);
      EXPECT_FALSE(failed->republishBtn()->isHidden());
      EXPECT_FALSE(failed->middleLine()->isHidden());
      EXPECT_FALSE(failed->contentImage()->isHidden());
      // Read without waiting, unlike the network picture of row 3 further down: a local file has
      // to be there as soon as the row shows.
      EXPECT_FALSE(failed->contentImage()->image().isNull()) << "the picture comes from the local file";
      EXPECT_EQ(failed->actionCell()->likeButton()->currentTitle(), "赞");
      EXPECT_EQ(failed->actionCell()->middleButton()->currentTitle(), "评论");

      driver->dragTo(page->tableView(), QPointF(0, 0));
      // The row is looked up again at each poll, because a cell pointer from before the drag may
      // by now show another post.
      ASSERT_TRUE(driver->runUntil([&] { return !row(page, 3)->contentImage()->image().isNull(); }));
      // The page has no bar of its own here: its list alone is pictured, not run under the
      // status bar.
      const QString name = QStringLiteral("posts_%1_%2").arg(detail ? "detail" : "list").arg(int(w));
      saveGroups(name + "_top", page->tableView());
      // Content height less visible height is the largest offset, so the last row ends at the
      // bottom edge of the list.
      driver->dragTo(page->tableView(), QPointF(0, page->tableView()->contentSize().height() - page->tableView()->bounds().height()));
      saveGroups(name + "_bottom", page->tableView());
      // Takes the page down before the next round changes the device width, so that no page laid
      // out for the old width stays in the window.
      ui::ViewController::setRootViewController(window.get(), nullptr);
      driver->settle();
    }
  }
}

// A post's picture keeps the 60-point height of its box and the row its height; a picture
// wider than the box is shown at its own aspect up to the text's width, never shrunk into a
// strip a few points high. The wide one comes from the network (its size known once it
// arrives), the others from local files of failed posts.
TEST_F(LGPostRows, APictureKeepsItsHeightAndAWideOneItsAspect) {
  // Writes a plain picture of exactly the given pixels, since only its proportions matter here.
  const auto pictureFile = [](const QString& name, QSize size) {
    const QString path = Paths::documents() + QStringLiteral("/lg_postImage/") + name + QStringLiteral(".png");
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 150, 220));
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path);
    return path;
  };
  struct Case {
    const char* what;
    QSize pixels;
    double width;  // at 375: the text is 351 wide
  };
  // At 60 points high, 400×200 becomes 120 wide. 2000×100 would be 1200 wide and is held to the
  // text's 351. 360×508 would be about 43 wide by its own aspect but keeps the full 60 of the box,
  // as the square does.
  const Case cases[] = {{"tall", {360, 508}, 60}, {"square", {300, 300}, 60}, {"wide", {400, 200}, 120},
                        {"panorama", {2000, 100}, 351}};
  for (double w : {375.0, 320.0}) {
    width(w);
    ZQList<ZQLGDynamicFrame> frames;
    for (const Case& c : cases) {
      // Made as failed posts, so that the picture is read from imageFilePath and its size is known
      // without the network.
      auto post = makePost({{"contentSource", 17}, {"description", QString::fromLatin1(c.what)}}, true);
      post->imageFilePath = pictureFile(QString::fromLatin1(c.what), c.pixels);
      frames << frameOf(post);
    }
    const QString banner = sharedService()->baseUrl() + QStringLiteral("/files/images/banner-1_720x333.bmp");
    // Added after the local cases, so its index equals the number of cases, 4; the loop below
    // tells it apart by that.
    frames << frameOf(makePost({{"contentSource", 17}, {"description", QStringLiteral("横幅")}, {"topicPic", banner}}));
    auto* page = show(frames);
    for (int i = 0; i < frames.size(); ++i) {
      // Without animation, so the row is in place at once and its cell exists when it is asked for
      // below.
      page->tableView()->scrollToRowAtIndexPath({0, i + page->extraRows}, ui::TableViewScrollPosition::Top, false);
      driver->settle();
      ZQLGDynamicCell* cell = row(page, i);
      ASSERT_TRUE(cell);
      const bool network = i == int(std::size(cases));
      if (network) {
        // Until the picture arrives its aspect is unknown, so the frame can be checked only once
        // the image has its real 720×333.
        ASSERT_TRUE(driver->runUntil([&] { return cell->contentImage()->image().size() == QSizeF(720, 333); }));
      }
      const QRectF box = frames.at(i)->contentImageFrame;
      // The banner is 60 × 720 / 333, about 129.7, which fits at both widths. The limit w - 24 is
      // the text's width, 351 or 296, and of these cases it holds back the panorama alone.
      const double expected = network ? 60.0 * 720 / 333 : std::min(cases[i].width, w - 24);
      SCOPED_TRACE(QStringLiteral("%1 at %2").arg(network ? "banner" : cases[i].what).arg(w).toStdString());
      // The layout gives the corner and the height; the width depends on the picture, which the
      // layout need not know yet. That is why the frame is compared with a box built here and not
      // with contentImageFrame itself.
      EXPECT_EQ(cell->contentImage()->frame(), QRectF(box.topLeft(), QSizeF(expected, 60)));
      // A late picture may widen its view but must not move the rows below it.
      EXPECT_EQ(cell->frame().height(), frames.at(i)->cellHeight) << "the row keeps its height";
    }
    saveGroups(QStringLiteral("post_pictures_%1").arg(int(w)), page->tableView());
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// A post's time says how long ago it was and moves on an open page at each turn of the
// minute of the clock.
TEST_F(LGPostRows, ThePostTimeMovesWithTheClock) {
  driver->advance((90000 - driver->clock().nowMs() % 60000) % 60000);  // half past a minute
  // The post is 18 seconds old with the clock at 30 seconds past the minute. These two numbers
  // carry all the steps below: the next turn is 30 seconds away, and the post reaches one minute
  // 12 seconds after it.
  const double now = double(driver->clock().nowMs());
  auto* page = show({frameOf(makePost({{"contentSource", 17}, {"description", QStringLiteral("刚发")},
                                       {"createTime", now - 18000}}))});
  ZQLGDynamicCell* cell = row(page, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->createDateLabel()->text(), "18秒前");
  // The state is shared, not the cell's own: it tells whether some text on screen still needs a
  // tick each second.
  EXPECT_TRUE(ui::MinuteTurn::countsSeconds());
  // Seconds move at each second, not at the minute's turn.
  driver->advance(1000);
  EXPECT_EQ(cell->createDateLabel()->text(), "19秒前");
  // The age is now 18 + 1 + 28 = 47 seconds, with the clock one second short of the minute's turn.
  driver->advance(28000);
  EXPECT_EQ(cell->createDateLabel()->text(), "47秒前");
  // Age 60 seconds, clock 12 seconds past the minute. The change to minutes comes from the count
  // of seconds, which then stops.
  driver->advance(13000);
  EXPECT_EQ(cell->createDateLabel()->text(), "1分钟前");
  EXPECT_FALSE(ui::MinuteTurn::countsSeconds()) << "minutes wait for the minute's turn";
  // The post is now 120 seconds old, yet the text was last renewed at the minute's turn 12 seconds
  // ago, when it was 108 seconds old. So it still reads one minute.
  driver->advance(60000);
  EXPECT_EQ(cell->createDateLabel()->text(), "1分钟前");
  // Age 240 seconds, but 228 at the last turn of the minute, and 228 / 60 gives 3 whole minutes.
  driver->advance(2 * 60000);
  EXPECT_EQ(cell->createDateLabel()->text(), "3分钟前");
}

TEST_F(LGPostRows, ListTextIsFoldedAfterFourLinesAndSaysSo) {
  // Fixed character widths make the places of the breaks the same on every machine. They are
  // installed before the frames are made, because those measure the text. The metrics are shared,
  // so the default is put back further down.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  width(320);
  // At 320 the label is 296 wide: 19 characters of 15 points a line.
  const QString line(19, QChar(0x597D));
  // Six full lines without a break of their own, 114 characters, so the folds below come from
  // wrapping alone.
  const QString six = QStringList(6, line).join(QString());
  auto* page = show({frameOf(makePost({{"contentSource", 17}, {"description", six}})),
                     frameOf(makePost({{"contentSource", 17}, {"description", QString(QStringLiteral("#读书#") + six)}}))});
  ZQLGDynamicCell* plain = row(page, 0);
  const QString shown = plain->descLabel()->text();
  // The first three lines, 57 characters, stay as they are; the fold touches the fourth.
  EXPECT_TRUE(shown.startsWith(QStringList(3, line).join(QString())));
  // The fourth line keeps 14 of its 19 characters and gives up 5 for the mark, which therefore
  // starts at 57 + 14 = 71.
  EXPECT_EQ(shown.mid(3 * 19, 14), line.left(14) + QStringLiteral("...[全部]").left(0));
  EXPECT_TRUE(shown.contains(QStringLiteral("...[全部]\n")));
  EXPECT_EQ(shown.indexOf(QStringLiteral("...[全部]")), 3 * 19 + 14);
  // With a topic the fold says so as well, and the topic before it stays green and linked.
  ZQLGDynamicCell* topics = row(page, 1);
  const QString topicShown = topics->descLabel()->text();
  EXPECT_TRUE(topicShown.startsWith(QStringLiteral("#读书#")));
  EXPECT_TRUE(topicShown.contains(QStringLiteral("...[全部]\n")));
  // Index 1 is the first character inside the # signs, so this reads the topic's own colour.
  EXPECT_EQ(topics->descLabel()->attributedText().attributesAt(1).color, kGreen);
  EXPECT_EQ(topics->descLabel()->links().size(), 1);
  // Puts the default metrics back for the tests that follow. The cuts below are given their lines
  // directly and need no measuring.
  ui::TextMetrics::install(nullptr);

  // The cut at a short fourth line, and at an emoji, replaces the whole character.
  const QList<std::pair<int, int>> lines = {{0, 2}, {2, 2}, {4, 2}, {6, 3}, {9, 2}};
  // Each pair is the start and length of a line. The fourth, {6, 3}, is "def": its last character
  // gives way to the mark, a line break follows, and the text goes on from the fifth line with
  // "gh".
  EXPECT_EQ(ZQLGDynamicCell::cutListText(QStringLiteral("aabbccdefgh"), lines), QStringLiteral("aabbccde...[全部]\ngh"));
  // The emoji takes two UTF-16 units, at 7 and 8, so the fourth line is "d" and the emoji.
  // Dropping one unit would leave half a pair at 7; the cut must go back to 7 and take both.
  const QString emoji = QStringLiteral("aabbccd") + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("gh");
  const QString cut = ZQLGDynamicCell::cutListText(emoji, {{0, 2}, {2, 2}, {4, 2}, {6, 3}, {9, 2}});
  EXPECT_EQ(cut, QStringLiteral("aabbccd...[全部]\ngh"));
  EXPECT_TRUE(cut.isValidUtf16());
  // A text of two lines is not folded and comes back unchanged.
  EXPECT_EQ(ZQLGDynamicCell::cutListText(QStringLiteral("ab"), {{0, 1}, {1, 1}}), QStringLiteral("ab"));
}

// The list text wraps as its frame was measured: a Latin word that fits on a line is never
// split ("ni ght"); only a word longer than the line is broken between its letters.
TEST_F(LGPostRows, ListTextBreaksLatinWordsOnlyWhenOneIsLongerThanTheLine) {
  for (const double w : {320.0, 375.0}) {
    SCOPED_TRACE(w);
    width(w);
    // The first part has ordinary words that each fit on a line; the long one near the end is
    // wider than the line and has to be broken between letters.
    const QString text = QStringLiteral("Good night to everyone who listens late, the night owls of the reading room: "
                                        "Pneumonoultramicroscopicsilicovolcanoconiosisandmorelettersstill ends it.");
    auto* page = show({frameOf(makePost({{"contentSource", 17}, {"description", text}}))});
    ZQLGDynamicCell* cell = row(page, 0);
    ASSERT_TRUE(cell);
    ui::RichLabel* label = cell->descLabel();
    // Must hold before going on: the line positions below index into `text`, and a folded label
    // would hold other characters at those places.
    ASSERT_EQ(label->text(), text) << "short enough to show whole";
    // Lays the label's text out again with the label's own size, break mode and line limit, to get
    // at the lines as they are drawn.
    ui::TextLayoutOptions options;
    options.maxSize = label->bounds().size();
    options.lineBreak = label->lineBreakMode();
    options.maxLines = label->numberOfLines();
    const ui::TextLayout drawn = ui::TextMetrics::shared().layout(label->attributedText(), options);
    ASSERT_GE(drawn.lines.size(), 3);
    // The last line is left out: nothing follows it, so text.at(end) below would lie past the end
    // of the string.
    for (const ui::TextLine& line : drawn.lines.mid(0, drawn.lines.size() - 1)) {
      const int end = line.start + line.length;
      const QString piece = text.mid(line.start, line.length);
      // The space at a break may belong to the end of one line or to the start of the next; both
      // count as a break between words.
      const bool atSpace = text.at(end - 1).isSpace() || text.at(end).isSpace();
      // A line with no space in it lies within a single word, and that is the one case in which a
      // split is allowed.
      const bool insideOneLongWord = !piece.contains(QLatin1Char(' '));
      EXPECT_TRUE(atSpace || insideOneLongWord) << "split inside a word: \"" << piece.toStdString() << "|"
                                                << text.mid(end, 8).toStdString() << "\"";
    }
    // The label shows the lines its frame holds: no line more, none less.
    EXPECT_NEAR(drawn.size.height(), label->bounds().height(), 0.5);
    saveGroups(QStringLiteral("post_row_latin_words_%1").arg(int(w)), page->tableView());
  }
}

TEST_F(LGPostRows, TapsReachTheDelegateAndTheNotices) {
  auto* page = show(everyKind(false));
  page->officerButtons = true;
  page->tableView()->reloadData();
  NoticeCatcher heads(QString::fromLatin1(kZQLGDynamicHeadClickNotify));
  NoticeCatcher republish(QString::fromLatin1(kZQLGRepublisBtnClickNotify));

  ZQLGDynamicCell* topic = row(page, 0);
  ASSERT_TRUE(driver->tap(topic->avatarImage()));
  ASSERT_TRUE(driver->tap(topic->nickNameLabel()));
  ASSERT_EQ(heads.count(), 2);
  // Avatar and name post the same notice, and it carries the post itself, so a receiver needs
  // neither the cell nor its row.
  EXPECT_EQ(lgDynamicOfNotification(heads.last(), kZQLGDynamicHeadClickInfoKey), page->frames.at(0)->dynamic());
  // The order of this list fixes the first six words expected in events.seen below.
  for (ui::View* v : {static_cast<ui::View*>(topic->actionCell()->likeButton()),
                      static_cast<ui::View*>(topic->actionCell()->middleButton()),
                      static_cast<ui::View*>(topic->actionCell()->shareButton()),
                      static_cast<ui::View*>(topic->deleteButton()), static_cast<ui::View*>(topic->upTopButton()),
                      static_cast<ui::View*>(topic->recommendButton())})
    ASSERT_TRUE(driver->tap(v)) << driver->lastFailure().toStdString();
  // The list text links its topic only: the embedded link is never active there.
  ASSERT_EQ(topic->descLabel()->links().size(), 1);
  EXPECT_TRUE(topic->descLabel()->links().first().address.startsWith(QLatin1String("lgtopic://")));

  ZQLGDynamicCell* recording = row(page, 4);
  // The mask lies over the cover and takes the tap meant for it. The next tap, at (200, 30) in the
  // same entity view, is beside the cover and must be reported as the entity instead.
  ASSERT_TRUE(driver->tap(recording->entityCoverMaskImage()));
  ASSERT_TRUE(driver->tapAt(recording->entityView()->convertPointTo(QPointF(200, 30), nullptr)));
  ZQLGDynamicCell* picture = row(page, 3);
  ASSERT_TRUE(driver->tap(picture->contentImage()));
  // Nine words for nine taps. The two taps on the head are missing here because they go out as
  // notices and not through the delegate.
  EXPECT_EQ(events.seen, (QStringList{"bar0", "bar1", "bar2", "delete", "pin", "recommend", "cover", "entity", "picture"}));

  // The failed post is the last row, so the list goes to its end before the cell is asked for.
  driver->dragTo(page->tableView(), QPointF(0, page->tableView()->contentSize().height() - page->tableView()->bounds().height()));
  ZQLGDynamicCell* failed = row(page, 8);
  ASSERT_TRUE(driver->tap(failed->republishBtn()));
  ASSERT_EQ(republish.count(), 1);
  // Unlike the head notice, this one carries the cell and not the post.
  EXPECT_EQ(republish.last().userInfo->value(QString::fromLatin1(kZQLGRepublishBtnClickInfoKey)).value<QObject*>(), failed);

  // A delegate that implements nothing receives nothing, and nothing fails.
  ZQLGDynamicCellDelegate nothing;
  // The rows still hold the former delegate until the reload configures them again.
  page->rowDelegate = &nothing;
  page->tableView()->reloadData();
  driver->dragTo(page->tableView(), QPointF(0, 0));
  ASSERT_TRUE(driver->tap(row(page, 0)->actionCell()->likeButton()));
  ASSERT_TRUE(driver->tap(row(page, 3)->contentImage()));
  // Still the nine from before: the two taps above reached the new delegate, whose methods do
  // nothing.
  EXPECT_EQ(events.seen.size(), 9);
}

TEST_F(LGPostRows, TopicAndLinkTapsReportTheirAddresses) {
  const QString text = QStringLiteral("#读书#见<url=https://example.com/a?b=1>活动页</url>");
  // The two posts differ only in userRole. With 1 the detail text links the address; with 3 it
  // stays plain text.
  auto president = makePost({{"contentSource", 17}, {"userRole", 1}, {"description", text}});
  auto member = makePost({{"contentSource", 17}, {"userRole", 3}, {"description", text}});
  // The same text three ways: detail with a link, detail without one, and the list form.
  auto* page = show({frameOf(president, true), frameOf(member, true), frameOf(makePost({{"contentSource", 17}, {"description", text}}))});

  ZQLGDynamicCell* officer = row(page, 0);
  ui::RichLabel* label = officer->descLabelForDetail();
  // One link for the topic and one for the address; the tags around the address are no longer part
  // of the text.
  ASSERT_EQ(label->links().size(), 2);
  // The link is underlined in the accent colour.
  const auto linkAttributes = label->attributedText().attributesAt(int(president->linkStrRange.location));
  EXPECT_EQ(linkAttributes.underline, ui::UnderlineStyle::Dotted);
  EXPECT_EQ(linkAttributes.color, kGreen);
  // "#读书#" is 4 characters, the link starts at the 6th; each measured in its own font.
  const auto tapChar = [&](ui::RichLabel* l, int index) {
    const auto advance = [&](int i) {
      // A run with no font of its own is drawn in the label's font, so that is the one to measure
      // with.
      const QFont font = l->attributedText().attributesAt(i).font.value_or(l->font());
      return ui::TextMetrics::shared().advance(l->text().mid(i, 1), font, 0);
    };
    // The tap is made only when the character lies inside a link. With an index outside them the
    // helper returns false, and the assertion fails instead of tapping on plain text.
    const auto ranges = l->links();
    for (const auto& link : ranges)
      if (link.start <= index && index < link.start + link.length) {
        // The middle of the character, on the first line.
        double left = 0;
        // Adds up the widths of the characters before the wanted one. For index 1 that is the
        // width of "#", and the tap lands half a character further on. This works only for text on
        // the first line.
        for (int i = 0; i < index; ++i) left += advance(i);
        return driver->tapAt(l->convertPointTo(QPointF(left + advance(index) / 2, l->bounds().height() / 2), nullptr));
      }
    return false;
  };
  ASSERT_TRUE(tapChar(label, 1));
  ASSERT_TRUE(tapChar(label, int(president->linkStrRange.location) + 1));
  EXPECT_EQ(events.links, (QStringList{QStringLiteral("lgtopic://读书"), QStringLiteral("https://example.com/a?b=1")}));
  EXPECT_EQ(classifyPostLink(events.links.at(0)).keyword, QStringLiteral("读书"));

  // A member's link is plain text; the topic stays.
  ui::RichLabel* plain = row(page, 1)->descLabelForDetail();
  // The one left is the topic. The address keeps its characters and its range, but loses the
  // underline and the tap.
  ASSERT_EQ(plain->links().size(), 1);
  EXPECT_EQ(plain->attributedText().attributesAt(int(member->linkStrRange.location)).underline, ui::UnderlineStyle::None);
  // The list text has the topic only.
  EXPECT_EQ(row(page, 2)->descLabel()->links().size(), 1);
  saveGroups(QStringLiteral("links_detail_375"));
  ui::TextMetrics::install(nullptr);
}

TEST_F(LGPostRows, CountsFollowTheSharedPostAndReusedRowsForgetTheirFormerPost) {
  auto first = makePost({{"contentSource", 17}, {"description", QStringLiteral("一")}});
  auto second = makePost({{"contentSource", 17}, {"description", QStringLiteral("二")}});
  auto* page = show({frameOf(first)});
  ZQLGDynamicCell* cell = row(page, 0);
  // Plain assignments to the post, with no reload and no call to the cell: the row has to learn of
  // them by watching the post.
  first->commentCount = 3;
  first->entity->likeCount = 10000;
  EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "3");
  EXPECT_EQ(cell->actionCell()->likeButton()->currentTitle(), "1.0万");
  // Taken before the next change, so that the drawing itself is compared and not just the title.
  const QImage before = driver->render(cell);
  first->entity->likeCount = 4;
  EXPECT_NE(driver->render(cell), before) << "the visible row redraws";

  // The same cell now shows another post: the former one no longer reaches it.
  cell->setDynamicFrame(frameOf(second));
  // Were the cell still watching its former post, these writes would show under the second one.
  first->commentCount = 77;
  first->entity->likeCount = 88;
  EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "评论");
  EXPECT_EQ(cell->actionCell()->likeButton()->currentTitle(), "赞");
  second->commentCount = 5;
  EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "5");
  // A layout given a new post takes the cell with it.
  cell->dynamicFrame()->setDynamic(first);
  // 77 was written while no row watched this post, so the cell must read the present value when it
  // takes the post and not wait for the next change.
  EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "77");
  second->commentCount = 6;
  EXPECT_EQ(cell->actionCell()->middleButton()->currentTitle(), "77");
  // Nothing outlives the cell.
  EXPECT_EQ(first->commentCount.observerCount(), 1);
  delete cell;
  // An observer left behind would be called by the two writes below, after its cell is gone.
  EXPECT_EQ(first->commentCount.observerCount(), 0);
  first->commentCount = 1;  // reaches no destroyed cell
  first->entity->likeCount = 2;
}

TEST_F(LGPostRows, ActionBarCountsTypesTapsAndPop) {
  // The change to 万 is at 10000: 9999 stays in full, 10000 reads 1.0万 and 12345 reads 1.2万, with
  // one decimal. At 0 both buttons show their word. Below 0 they differ: likes show the number,
  // comments the word.
  const struct {
    qint64 likes, comments;
    const char *likeTitle, *commentTitle;
  } counts[] = {
      {0, 0, "赞", "评论"}, {9999, 1, "9999", "1"}, {10000, 12345, "1.0万", "1.2万"},
      {-2, -1, "-2", "评论"}, {std::numeric_limits<qint64>::max(), 0, nullptr, "评论"},
  };
  ZQLGActionCell bar(ui::TableViewCell::Style::Default, QString::fromLatin1(ZQLGActionCell::kListIdentifier));
  bar.setFrame(QRectF(0, 0, 375, 38));
  for (const auto& c : counts) {
    auto p = makePost({{"contentSource", 17}, {"commentCount", c.comments}});
    // Set before setDynamic, so the bar picks the count up as it takes the post.
    p->entity->likeCount.setSilently(c.likes);
    bar.setDynamic(p);
    // For the largest qint64 no exact title is given; it is enough that the button shows
    // something.
    if (c.likeTitle) {
      EXPECT_EQ(bar.likeButton()->currentTitle(), QString::fromUtf8(c.likeTitle));
    }
    EXPECT_FALSE(bar.likeButton()->currentTitle().isEmpty());
    EXPECT_EQ(bar.middleButton()->currentTitle(), QString::fromUtf8(c.commentTitle));
  }
  // The bar stands in no table here, so its layout is run by hand before the frames are read.
  bar.layoutSubviews();
  // System 9.3: hairlines of 0.5 and buttons H − 0.5 high; the last 2L show the cell.
  EXPECT_EQ(bar.likeButton()->frame(), QRectF(0, 0.5, 125, 37.5));
  // A third of 375 is 125, less a hairline of 0.5. The share button then starts at 249.5 and ends
  // at 374, which leaves the last point, two hairlines, uncovered.
  EXPECT_EQ(bar.middleButton()->frame(), QRectF(125, 0.5, 124.5, 37.5));
  EXPECT_EQ(bar.shareButton()->frame(), QRectF(249.5, 0.5, 124.5, 37.5));
  EXPECT_FALSE(bar.topLine()->isHidden());
  EXPECT_TRUE(bar.bottomLine()->isHidden());
  // Changes the titles without a change to the post. A list bar takes both updates; the detail bar
  // below ignores them.
  bar.updateWithLikeCount(0);
  bar.updateWithCommentCount(10000);
  EXPECT_EQ(bar.likeButton()->currentTitle(), "赞");
  EXPECT_EQ(bar.middleButton()->currentTitle(), "1.0万");

  // A detail bar: report, updates ignored, the top line only under a text post.
  ZQLGActionCell detail;
  // The type is set before the post, since it decides what the middle button says: 举报 here,
  // although the post has 3 comments.
  detail.setType(ZQLGActionCell::kTypeDetail);
  auto recording = makePost({{"contentSource", 1}, {"commentCount", 3}, {"likeCount", 2}});
  detail.setDynamic(recording);
  EXPECT_EQ(detail.middleButton()->currentTitle(), "举报");
  EXPECT_TRUE(detail.topLine()->isHidden());
  detail.updateWithCommentCount(9);
  detail.updateWithLikeCount(9);
  EXPECT_EQ(detail.middleButton()->currentTitle(), "举报");
  // The 2 is the post's own count; the 9 given just above was not taken.
  EXPECT_EQ(detail.likeButton()->currentTitle(), "2");
  detail.setDynamic(makePost({{"contentSource", 17}}));
  EXPECT_FALSE(detail.topLine()->isHidden());

  // Two pops: the second replaces the first, and the icon ends at its own size.
  bar.addAnimation();
  driver->advance(100);
  bar.addAnimation();
  ui::Layer& icon = bar.likeButton()->imageView()->layer();
  // Both pops run under the same key, so one entry here means that the second took the place of
  // the first instead of adding to it.
  EXPECT_EQ(icon.animationKeys(), QStringList{QString::fromLatin1(ZQLGActionCell::kLikeAnimationKey)});
  // The time counts from the second pop. 125 ms in, the icon is well enlarged; the next 200 ms
  // take it past the end.
  driver->advance(125);
  EXPECT_GT(icon.presentationValue(QStringLiteral("transform.scale"), 1.0).toDouble(), 1.3);
  driver->advance(200);
  driver->settle();
  EXPECT_TRUE(icon.animationKeys().isEmpty());
  EXPECT_DOUBLE_EQ(icon.presentationValue(QStringLiteral("transform.scale"), 1.0).toDouble(), 1.0);
}

TEST_F(LGPostRows, HeaderTogglesPinnedRowSearchRowAndButtons) {
  for (double w : {320.0, 375.0}) {
    width(w);
    // The cells are made after width() and their frames are read before they are in a table, so
    // they must lay themselves out for the device's width.
    auto* header = new ZQSectionHeaderCell;
    auto* plainHeader = new ZQSectionHeaderCell(ui::TableViewCell::Style::Default, QStringLiteral("h"),
                                                QStringLiteral("南风的帖子"), false);
    auto* hiddenHeader = new ZQSectionHeaderCell;
    hiddenHeader->setButtonHidden(true);
    auto* pinned = new ZQLGTopCell;
    pinned->setDynamic(makePost({{"contentType", 1}, {"description", QStringLiteral("置顶：本周活动安排，欢迎大家踊跃参加听书分享和录音比赛")}}));
    auto* search = new ZQLGSearchCell;
    auto* button = new ZQLGButtonCell;
    button->joinButton()->setTitle(QStringLiteral("加入听友会"));
    int pressed = 0;
    // Catches `pressed` by reference, as the change block does with `told`; the page is taken down
    // at the end of the round, while both still live.
    button->setActionBlock([&](ui::Button*) { ++pressed; });
    QList<quint64> told;
    header->setChangeBlock([&](quint64 order) { told << order; });

    EXPECT_EQ(header->titleLabel()->text(), "全部帖子");
    EXPECT_FALSE(header->hotestBtn()->isSelected());
    EXPECT_FALSE(header->newestBtn()->isSelected());
    // Each toggle is 48 wide with 10 points to its right: 48 + 10 = 58 for the first and twice
    // that for the second. At 320 they start at 262 and 204.
    EXPECT_EQ(header->hotestBtn()->frame(), QRectF(w - 58, 14, 48, 24));
    EXPECT_EQ(header->newestBtn()->frame(), QRectF(w - 116, 14, 48, 24));
    // A header made with false as its last argument has no toggles, so its button getters return
    // null. The two setters called next must cope with that.
    EXPECT_FALSE(plainHeader->hotestBtn());
    plainHeader->setSortType(1);
    plainHeader->setButtonHidden(false);
    EXPECT_EQ(search->bgView()->frame(), QRectF(20, 10, w - 40, 32));
    // An icon of 11 points centred in the field's 32 starts at (32 - 11) / 2 = 10.5.
    EXPECT_EQ(search->leftIcon()->frame(), QRectF(10, 10.5, 11, 11));
    EXPECT_EQ(search->titleLabel()->frame(), QRectF(31, 0, w - 40 - 31 - 50, 32));
    EXPECT_EQ(search->bottomLine()->frame(), QRectF(14, 61, w, 0.5));
    EXPECT_DOUBLE_EQ(pinned->lineHeight(), ZQTools::lineWidthBaseDevice());

    auto* page = new HostPage;
    // Must agree with the six cells in `rows` and the six heights below, as both are indexed by
    // row without a check.
    page->extraRows = 6;
    QList<ui::TableViewCell*> rows{header, plainHeader, hiddenHeader, pinned, search, button};
    page->extraRow = [rows](int r) { return rows.at(r); };
    page->extraHeight = [](int r) { return std::array<double, 6>{48, 48, 48, 50, 62, 68}[r]; };
    showPushed(page);
    // Selects the newest toggle from code. The change block is not called for this, only for taps:
    // `told` is still empty after the next one.
    header->setSortType(0);
    ASSERT_TRUE(driver->tap(header->newestBtn()));
    EXPECT_TRUE(told.isEmpty()) << "the selected toggle does nothing";
    ASSERT_TRUE(driver->tap(header->hotestBtn()));
    EXPECT_TRUE(header->hotestBtn()->isSelected());
    EXPECT_FALSE(header->newestBtn()->isSelected());
    // A tap moves the selection and reports the order, but does not store it. The owner does that
    // through setSortType, as the next line does.
    EXPECT_EQ(header->sortType(), 0u) << "the owner records the order";
    // Order 2 also selects the hottest toggle, although a tap on that toggle reports 1.
    header->setSortType(2);
    EXPECT_TRUE(header->hotestBtn()->isSelected());
    saveGroups(QStringLiteral("rows_hottest_%1").arg(int(w)));
    ASSERT_TRUE(driver->tap(header->newestBtn()));
    // The two taps that changed the selection, hottest then newest. Neither the tap on the
    // selected toggle nor the calls to setSortType added to the list.
    EXPECT_EQ(told, (QList<quint64>{1, 0}));
    EXPECT_EQ(header->hotestBtn()->layer().borderColor(), QColor(135, 135, 135));
    EXPECT_EQ(header->newestBtn()->layer().borderColor(), kGreen);
    ASSERT_TRUE(driver->tap(button->joinButton()));
    EXPECT_EQ(pressed, 1);
    saveGroups(QStringLiteral("rows_newest_%1").arg(int(w)));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }

  // The officer button: white face with a dark outline, green without one when selected.
  ZQLGRectButton rect;
  rect.setTitle(QStringLiteral("删除"));
  EXPECT_EQ(rect.titleColorForState(ui::StateNormal), QColor(102, 102, 102));
  EXPECT_EQ(rect.layer().borderColor(), QColor(79, 79, 79));
  EXPECT_GT(rect.layer().borderWidth(), 0);
  rect.setSelected(true);
  EXPECT_EQ(rect.layer().borderWidth(), 0);
  // Asked for the button's present state, so it checks the colour drawn now, after the selection.
  EXPECT_EQ(rect.titleColorForState(rect.state()), QColor(Qt::white));
  rect.setSelected(false);
  // Going back must restore the outline as well as the colours, or a button once selected would
  // stay without a border.
  EXPECT_DOUBLE_EQ(rect.layer().borderWidth(), ZQTools::lineWidthBaseDevice());
  ZQLGSortButton sort;
  sort.setSelected(true);
  EXPECT_EQ(sort.layer().borderColor(), kGreen);
  EXPECT_EQ(sort.titleColorForState(sort.state()), kGreen);
  EXPECT_TRUE(sort.backgroundImageForState(sort.state()).isNull()) << "never filled";
}

TEST_F(LGPostRows, DisplayStatesAndLikeRefresh) {
  auto liked = makePost({{"contentId", 5}, {"contentSource", 17}, {"description", QStringLiteral("赞过")}, {"likeCount", 0}});
  auto other = makePost({{"contentId", 6}, {"contentSource", 17}, {"likeCount", 3}});
  auto* page = show({frameOf(liked)});
  auto* footer = ZQRefreshTailView::tail();
  // Page, footer and waiting view are joined before the first change of state, since setViewType
  // switches the footer and the waiting view along with the rows.
  page->setRefreshFooterView(footer);
  footer->setScrollView(page->tableView());
  auto* waiting = ZQLoadingWaitingView::initLGWaitingViewWithFrame(QRectF(0, 0, 375, 200));
  page->setWaitingView(waiting);
  page->view()->addSubview(waiting);

  page->setViewType(ZQLGBaseVC::kViewLoading);
  EXPECT_FALSE(waiting->isHidden());
  // Loading more is off while the page loads, and comes back with the content state below.
  EXPECT_FALSE(footer->enable());
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
  page->setViewType(ZQLGBaseVC::kViewEmpty);
  EXPECT_TRUE(waiting->isHidden());
  page->setViewType(ZQLGBaseVC::kViewContent);
  EXPECT_TRUE(footer->enable());
  // A number that is not the content state. It is kept as given, and the host lists no rows for
  // it.
  page->setViewType(5);
  EXPECT_EQ(page->viewType(), 5u);
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0) << "reloaded";
  // Back to content, so that row 0 exists again for the checks on its like button.
  page->setViewType(ZQLGBaseVC::kViewContent);
  driver->settle();

  // Withdrawing at 0 stays at 0; adding sets the mark once; a post on no row is untouched.
  page->refreshLikeStatusWithTopicId(5, false);
  EXPECT_EQ(liked->entity->likeCount.get(), 0);
  page->refreshLikeStatusWithTopicId(5, true);
  EXPECT_EQ(liked->entity->likeCount.get(), 1);
  EXPECT_TRUE(liked->entity->isLiked());
  // The call changed the post alone; the row follows because it watches it.
  EXPECT_TRUE(row(page, 0)->actionCell()->likeButton()->isSelected());
  EXPECT_EQ(row(page, 0)->actionCell()->likeButton()->currentTitle(), "1");
  page->refreshLikeStatusWithTopicId(6, true);
  // This post was never given to the page, so its id matches no row and both its count and its
  // mark stay as they were.
  EXPECT_EQ(other->entity->likeCount.get(), 3);
  EXPECT_FALSE(other->entity->isLiked());
}

// Records what the play bar reports.
struct BarEvents : ZQListenerGroupPlayBarDelegate {
  QStringList seen;
  void listenerGroupAudioPlayOrPause(ZQListenerGroupPlayBar* bar) override {
    // The bar has already changed its state when it calls, so this is the new one: a tap while
    // playing records "pause".
    seen << (bar->isPlaying() ? "play" : "pause");
  }
  void listenerGroupAudioToggleToPlayTime(ZQListenerGroupPlayBar* bar) override {
    // Which half the slider is in is enough to know where a drag ended, with no exact position to
    // depend on.
    seen << QStringLiteral("seek %1").arg(bar->progressSlider()->progressValue() > 0.5 ? "late" : "early");
  }
  void listenerGroupAudioPlayTouchDownSlider(ZQListenerGroupPlayBar*) override { seen << "down"; }
};

TEST_F(LGPostRows, PlayBarImagesAndEvents) {
  for (double w : {320.0, 375.0}) {
    width(w);
    auto* host = new ZQBaseVC;
    showPushed(host);
    auto* bar = new ZQListenerGroupPlayBar(QRectF(0, host->view()->bounds().height() - 46, w, 46));
    host->view()->addSubview(bar);
    // Hides the fixture's `events` inside the loop and starts empty for each width.
    BarEvents events;
    bar->setPlayDelegate(&events, nullptr);
    bar->audioTitle()->setText(QStringLiteral("晨读一段"));
    // The button takes the last 49 points, up to the right edge, and starts 10 points after the
    // slider's end: at 320 the slider is 251 wide, from 10 to 261, and the button starts at 271.
    EXPECT_EQ(bar->progressSlider()->frame(), QRectF(10, 3, w - 69, 20));
    EXPECT_EQ(bar->playButton()->frame(), QRectF(w - 69 + 20, 0, 49, 46));
    // A new bar shows the stop images though it is not playing.
    EXPECT_FALSE(bar->isPlaying());
    EXPECT_EQ(bar->playButton()->imageForState(ui::StateNormal).pixels(),
              ui::ImageStore::named(QStringLiteral("LG_stop_icon")).pixels());
    // Brings the images in line with isPlaying. The bar is not playing, so the play image replaces
    // the one it started with.
    bar->resetPlayButtons();
    EXPECT_EQ(bar->playButton()->imageForState(ui::StateNormal).pixels(),
              ui::ImageStore::named(QStringLiteral("LG_play_icon")).pixels());

    bar->setIsPlaying(true);
    // setIsPlaying is followed by this call so that the button's image matches the new state.
    bar->resetPlayButtons();
    bar->progressSlider()->setProgressValue(0.3);
    bar->progressSlider()->setBufferValue(0.6);
    saveGroups(QStringLiteral("playbar_playing_%1").arg(int(w)), bar);
    {
      // The thumb stands out from the white bar: some of its pixels reach 3:1 against it.
      const QImage shot = driver->render(bar, 1);
      const QRectF slider = bar->progressSlider()->frame();
      // Where the thumb's middle should be for a progress of 0.3. The search covers 12 pixels to
      // each side and 9 up and down, so a small inset of the track does not matter.
      const int cx = int(slider.left() + 0.3 * slider.width()), cy = int(slider.center().y());
      // Starts at 1, the lowest contrast there is, that of two equal colours.
      double best = 1;
      for (int y = cy - 9; y <= cy + 9; ++y)
        for (int x = cx - 12; x <= cx + 12; ++x)
          if (shot.rect().contains(x, y)) best = std::max(best, ui::contrastRatio(shot.pixelColor(x, y), Qt::white));
      EXPECT_GE(best, 3.0) << "the slider's thumb is lost on the white bar";
    }
    // The tap turns playing into paused, and the bar changes the image by itself, with no call to
    // resetPlayButtons.
    ASSERT_TRUE(driver->tap(bar->playButton()));
    EXPECT_EQ(bar->playButton()->imageForState(ui::StateNormal).pixels(),
              ui::ImageStore::named(QStringLiteral("LG_play_icon")).pixels());
    saveGroups(QStringLiteral("playbar_paused_%1").arg(int(w)), bar);

    // A drag released inside reports down, then once on release; one released outside
    // reports only its down.
    const QRectF track = bar->progressSlider()->convertRectTo(bar->progressSlider()->bounds(), nullptr);
    // From 0.3 of the track by half its width to about 0.8, so the release reports "late".
    driver->pan(QPointF(track.left() + track.width() * 0.3, track.center().y()), QPointF(track.width() * 0.5, 0));
    // Starts at 0.8, where the first drag left the thumb, and ends 200 points above the bar, which
    // is a release outside.
    driver->pan(QPointF(track.left() + track.width() * 0.8, track.center().y()), QPointF(-track.width() * 0.6, -200));
    EXPECT_EQ(events.seen, (QStringList{"pause", "down", "seek late", "down"}));

    // Clears the progress and the playing state but keeps what has been buffered.
    bar->setToZero();
    EXPECT_DOUBLE_EQ(bar->progressSlider()->progressValue(), 0);
    EXPECT_GT(bar->progressSlider()->bufferValue(), 0);
    EXPECT_FALSE(bar->isPlaying());

    // Without a delegate the bar only changes itself.
    bar->setPlayDelegate(nullptr, nullptr);
    ASSERT_TRUE(driver->tap(bar->playButton()));
    EXPECT_TRUE(bar->isPlaying());
    // The tap above changed the bar's state and reported to no one, so the four earlier events are
    // still all there are.
    EXPECT_EQ(events.seen.size(), 4);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::lg_post_rows_test
