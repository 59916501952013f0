// Flow layout lines and columns, collection reuse, selection and checked updates; the
// keyboard notices moving a tool bar; alerts and action sheets queued one at a time;
// the HUD's masks, replacement and timed closing.
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"

namespace zq::ui::test {
namespace {

// In the first row (375 − 3) / 4 = 93, so items stand 94 apart and the fifth is centred at 141.
// Width 320 gives items of 79.25, and 4 × 79.25 + 3 fills the line exactly, so rounding must not
// push the fourth item down. With three 90-pt items, 320 − 270 = 50 is shared by two gaps: 25
// each, x = 0, 115, 230.
TEST(FlowLayout, LinesSpreadSpareWidthCentreLoneItemsAndFillExactGrids) {
  struct Case {
    double width;
    QSizeF item;
    double spacing;
    int items;
    QList<double> xs;  // x of each item of the first line
    // Kept apart from xs because the last item may stand on a later, shorter line, where placing
    // follows other rules.
    double lastX;  // x of the last item
    // Off unless a row sets it. When on, a short line uses the column positions of a full one: a
    // lone 90-pt item stands at 0 and is not centred at 115.
    bool keepColumns = false;
  } cases[] = {
      {375, {(375 - 3) / 4.0, 85}, 1, 5, {0, 94, 188, 282}, (375 - 93) / 2.0},  // (W − 3)/4 grid; the fifth is alone
      {320, {(320 - 3) / 4.0, 85}, 1, 4, {0, 80.25, 160.5, 240.75}, 240.75},
      {320, {100, 50}, 10, 4, {0, 110, 220}, 110},  // spare 0 spread; one item alone is centred
      {320, {90, 50}, 10, 3, {0, 115, 230}, 230},   // spare 50 spread evenly
      // Short lines keeping the columns: a last row of two, a lone item, a short only line.
      {320, {90, 50}, 10, 5, {0, 115, 230}, 115, true},
      {320, {90, 50}, 10, 4, {0, 115, 230}, 0, true},
      {320, {90, 50}, 10, 2, {0, 115}, 115, true},
      {320, {90, 50}, 10, 1, {0}, 0, true},
  };
  for (const Case& c : cases) {
    CollectionViewFlowLayout l;
    l.itemSize = c.item;
    l.minimumInteritemSpacing = c.spacing;
    l.minimumLineSpacing = 1;
    l.shortLinesKeepColumns = c.keepColumns;
    CollectionViewFlowLayout::Source src;
    // The layout asks for its counts through these callbacks, so it can be tested without a
    // collection view. They capture the case by reference, which is fine because layout() runs
    // within the same round.
    src.sections = [] { return 1; };
    src.items = [&](int) { return c.items; };
    const auto r = l.layout(QSizeF(c.width, 500), src);
    const auto& items = r.sections[0].items;
    for (int i = 0; i < c.xs.size(); ++i) EXPECT_DOUBLE_EQ(items[i].x(), c.xs[i]) << c.width << " item " << i;
    EXPECT_DOUBLE_EQ(items.back().x(), c.lastX) << c.width;
  }
}

TEST(FlowLayout, HorizontalLayoutsFillColumnsAndHeadersTakeTheirReferenceSize) {
  CollectionViewFlowLayout l;
  l.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
  l.itemSize = QSizeF(100, 40);
  l.minimumLineSpacing = 0;
  l.minimumInteritemSpacing = 0;
  // For a horizontal layout only the header's width counts. The 999 is there to be ignored: the
  // header takes the collection's full height of 80.
  l.headerReferenceSize = QSizeF(30, 999);
  CollectionViewFlowLayout::Source src;
  src.sections = [] { return 1; };
  src.items = [](int) { return 5; };
  const auto r = l.layout(QSizeF(320, 80), src);
  EXPECT_EQ(r.sections[0].header, QRectF(0, 0, 30, 80));
  EXPECT_EQ(r.sections[0].items[1], QRectF(30, 40, 100, 40)) << "second item below the first";
  EXPECT_EQ(r.sections[0].items[2].x(), 130);
  // Two 40-pt items fill a column of 80, so five items need three columns: 30 for the header + 3 ×
  // 100 = 330.
  EXPECT_EQ(r.contentSize, QSizeF(330, 80));
}

// Serves as both data source and delegate. Tests change count before they report an insertion or
// deletion, and the collection checks what it was told against it. Selections go into log as text,
// in the order they are heard.
class Grid : public CollectionViewDataSource, public CollectionViewDelegate {
 public:
  int count = 100;
  int requests = 0;
  QStringList log;
  int numberOfItemsInSection(CollectionView*, int) override { return count; }
  CollectionViewCell* cellForItemAtIndexPath(CollectionView* cv, const IndexPath& p) override {
    ++requests;
    auto* c = cv->dequeueReusableCell("cell", p);
    // Runs for a reused cell as well as a new one, so the tag must always match the item last
    // asked for; a cell showing stale content would give itself away by it.
    c->setTag(p.item());
    return c;
  }
  CollectionReusableView* viewForSupplementaryElement(CollectionView* cv, const QString& kind, const IndexPath& p) override {
    return cv->dequeueReusableSupplementaryView(kind, "head", p);
  }
  // Item 3 alone refuses selection, which gives the tap test a refusal to try.
  bool shouldSelectItemAtIndexPath(CollectionView*, const IndexPath& p) override { return p.item() != 3; }
  void didSelectItemAtIndexPath(CollectionView*, const IndexPath& p) override { log << QString("select %1").arg(p.item()); }
  void didDeselectItemAtIndexPath(CollectionView*, const IndexPath& p) override { log << QString("deselect %1").arg(p.item()); }
};

class Collections : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The misuse counter is shared between tests, so it starts from zero here and the tests can
    // compare it with absolute numbers.
    resetMisuseCount();
    CollectionViewFlowLayout l;
    // Four columns of 79.25 with three gaps of 1 make exactly 320, the width of the view.
    l.itemSize = QSizeF((320 - 3) / 4.0, 85);
    l.minimumInteritemSpacing = 1;
    l.minimumLineSpacing = 1;
    l.headerReferenceSize = QSizeF(320, 40);
    cv = new CollectionView(l);
    cv->setFrame(QRectF(0, 0, 320, 400));
    // Both classes are registered before the data source is set, since the grid dequeues by these
    // identifiers as soon as it is asked for cells or headers.
    cv->registerCellClass("cell", [](const QString& id) { return new CollectionViewCell(id); });
    cv->registerSupplementaryClass(kCollectionElementKindSectionHeader, "head",
                                   [](const QString& id) { return new CollectionReusableView(id); });
    cv->setDataSource(&grid);
    cv->setDelegate(&grid);
    root->addSubview(cv);
    driver->settle();
  }
  Grid grid;
  CollectionView* cv = nullptr;
};

TEST_F(Collections, ScrollingReusesCellsThatAlwaysShowTheirOwnItem) {
  // 100 items in fours make 25 lines: 25 × 85 + 24 gaps of 1 + 40 for the header = 2189.
  EXPECT_EQ(cv->contentSize().height(), 40 + 25 * 85 + 24);
  // Lines repeat every 86 pt, so steps of 61 stop at varying places within a line. The last stop
  // is 1769, still inside the greatest offset of 2189 − 400 = 1789.
  for (double y = 0; y < 1800; y += 61) {
    cv->setContentOffset(QPointF(0, y));
    driver->settle();
    for (const IndexPath& p : cv->indexPathsForVisibleItems()) {
      EXPECT_EQ(cv->cellForItemAtIndexPath(p)->tag(), p.item());
      EXPECT_EQ(cv->cellForItemAtIndexPath(p)->frame(), cv->frameForItemAtIndexPath(p));
    }
  }
  // At most six lines of four touch the 400-pt height at once. The limit of 32 leaves some spare
  // cells but is far below 100, so cells must have been reused.
  EXPECT_LE(cv->findChildren<CollectionViewCell*>().size(), 32);
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(Collections, TapSelectsThroughTheDelegateAndUpdatesAreChecked) {
  ASSERT_TRUE(driver->tap(cv->cellForItemAtIndexPath({0, 1})));
  driver->tap(cv->cellForItemAtIndexPath({0, 3}));  // refused by should-select
  driver->tap(cv->cellForItemAtIndexPath({0, 2}));
  // The refused tap on item 3 leaves no entry and does not disturb item 1, which stays selected
  // until item 2 is tapped. The old item's deselection is then reported before the new selection.
  EXPECT_EQ(grid.log, (QStringList{"select 1", "deselect 1", "select 2"}));
  EXPECT_EQ(cv->indexPathsForSelectedItems(), QList<IndexPath>{IndexPath(0, 2)});
  // The data source changes first and the view is told afterwards. 100 + 1 inserted = 101, so the
  // counts agree and nothing is logged.
  grid.count = 101;
  cv->insertItems({{0, 0}});
  EXPECT_EQ(misuseCount(), 0);
  EXPECT_EQ(cv->numberOfItemsInSection(0), 101);
  // The mismatch is deliberate: 101 − 1 would be 100. The collection logs one misuse and then goes
  // by the data source's 90.
  grid.count = 90;
  cv->deleteItems({{0, 0}});
  EXPECT_EQ(misuseCount(), 1) << "counts that disagree are logged";
  EXPECT_EQ(cv->numberOfItemsInSection(0), 90);
  // With 90 items, 89 is the last index, so aligning it with the bottom has to give the greatest
  // offset.
  cv->scrollToItemAtIndexPath({0, 89}, CollectionViewScrollPosition::Bottom, false);
  EXPECT_EQ(cv->contentOffset().y(), cv->maximumContentOffset().y());
}

TEST_F(Collections, PagedHorizontalCollectionPagesByItsWidth) {
  CollectionViewFlowLayout l;
  l.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
  l.itemSize = QSizeF(320, 400);
  // An item is as large as the view and there is no spacing, so the pages repeat every 320 pt, one
  // item to each.
  l.minimumLineSpacing = 0;
  cv->setLayout(l);
  cv->setPagingEnabled(true);
  grid.count = 4;
  cv->reloadData();
  driver->settle();
  // 200 of 320 is more than half a page, so the collection comes to rest on the second page and
  // not back on the first.
  driver->drag(cv, QPointF(-200, 0));
  EXPECT_EQ(cv->contentOffset(), QPointF(320, 0));
  // The neighbours' edges touch the visible area at x = 320 and 640, and touching alone does not
  // make them visible.
  EXPECT_EQ(cv->indexPathsForVisibleItems(), QList<IndexPath>{IndexPath(0, 1)});
}

TEST_F(UiTest, KeyboardNoticesMoveAToolBarAndFocusMovesDoNotHide) {
  // Called before a field takes focus, so that the shared keyboard is there for the first one.
  Keyboard::shared();
  auto* bar = new View(QRectF(0, 667 - 44, 375, 44));
  auto* a = new TextField;
  a->setFrame(QRectF(10, 100, 200, 30));
  auto* b = new TextField;
  b->setFrame(QRectF(10, 140, 200, 30));
  b->setKeyboardType(TextField::KeyboardType::NumberPad);
  root->addSubview(bar);
  root->addSubview(a);
  root->addSubview(b);
  QStringList names;
  QObject owner;
  auto& nc = NotificationCenter::defaultCenter();
  for (const char* n : {kKeyboardWillShowNotification, kKeyboardDidShowNotification, kKeyboardWillHideNotification,
                        kKeyboardDidHideNotification}) {
    nc.addObserver(&owner, n, nullptr, [&](const Notification& note) {
      names << note.name;
      // All four notices are recorded, but only the two "Will" ones move the bar, in step with the
      // keyboard. The "Did" ones come when the movement is over.
      if (!note.name.contains("Will")) return;
      const QVariantMap info = *note.userInfo;
      const QRectF end = info.value(kKeyboardFrameEndUserInfoKey).toRectF();
      // The notice carries the plain curve number, while fromCurveBits() takes it shifted left by
      // 16 bits: 1 becomes 65536.
      const auto curve = unsigned(info.value(kKeyboardAnimationCurveUserInfoKey).toInt());
      Animator::animate(info.value(kKeyboardAnimationDurationUserInfoKey).toDouble(), 0,
                        AnimationOptions::fromCurveBits(curve << 16), [&] { bar->setFrame(QRectF(0, end.y() - 44, 375, 44)); });
    });
  }
  ASSERT_TRUE(a->becomeFirstResponder());
  // 667 − 258 − 44 = 365. The frame holds its final value as soon as the animation starts, so it
  // can be read before the clock moves.
  EXPECT_EQ(bar->frame().y(), 667 - 258 - 44);
  driver->advance(300);
  ASSERT_TRUE(b->becomeFirstResponder());
  EXPECT_EQ(bar->frame().y(), 667 - 216 - 44) << "the number pad is lower";
  driver->advance(300);
  window->endEditing(true);
  driver->advance(300);
  EXPECT_EQ(bar->frame().y(), 667 - 44);
  // Going from a to b gives a second pair of show notices with no hide between them. A listener
  // has to treat a show as a possible change of height, not just as an appearance.
  EXPECT_EQ(names, (QStringList{kKeyboardWillShowNotification, kKeyboardDidShowNotification, kKeyboardWillShowNotification,
                                kKeyboardDidShowNotification, kKeyboardWillHideNotification, kKeyboardDidHideNotification}));
}

TEST_F(UiTest, AFieldsDelegateHearsOfTheBeginningBeforeTheKeyboardIsAnnounced) {
  Keyboard::shared();
  struct Recorder : TextFieldDelegate {
    QStringList* log;
    void textFieldDidBeginEditing(TextField* f) override { *log << "begin " + f->placeholder(); }
    void textFieldDidEndEditing(TextField* f) override { *log << "end " + f->placeholder(); }
  };
  QStringList log;
  Recorder recorder;
  // The pointer has no initial value and must be set before a field can report anything.
  recorder.log = &log;
  auto* a = new TextField;
  a->setPlaceholder("a");
  a->setFrame(QRectF(10, 100, 200, 30));
  auto* b = new TextField;
  b->setPlaceholder("b");
  b->setFrame(QRectF(10, 140, 200, 30));
  for (TextField* f : {a, b}) {
    f->setDelegate(&recorder);
    root->addSubview(f);
  }
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, kKeyboardWillShowNotification, nullptr,
                                                  [&](const Notification&) { log << "willShow"; });
  ASSERT_TRUE(a->becomeFirstResponder());
  ASSERT_TRUE(b->becomeFirstResponder());
  // On a change of field the old one ends before the new one begins, and the keyboard is announced
  // after that. A delegate can therefore prepare its view before any keyboard listener runs.
  EXPECT_EQ(log, (QStringList{"begin a", "willShow", "end a", "begin b", "willShow"}));
  // Editing stops while the recorder is still alive, because the field reports its end to it.
  window->endEditing(true);
  driver->settle();
}

TEST_F(UiTest, AlertsShowOneAtATimeAndRunHandlersAfterDismissal) {
  QStringList log;
  auto* first = new AlertController("Title", "已复制链接");
  first->addAction("OK", AlertController::Action::Style::Default, [&] {
    // Notes whether an alert is visible at the moment the handler runs. "no" is expected even with
    // a second alert queued: the handler runs after the first has gone and before the next comes
    // up.
    log << QString("handler, visible=%1").arg(AlertController::visibleAlert() ? "yes" : "no");
  });
  auto* second = new AlertController("", "second");
  second->addAction("Cancel", AlertController::Action::Style::Cancel, [&] { log << "second"; });
  first->show();
  second->show();
  driver->settle();
  EXPECT_EQ(AlertController::visibleAlert(), first);
  EXPECT_EQ(AlertController::queuedCount(), 1);
  // A queued alert has nothing on screen yet, so its text cannot be found.
  EXPECT_FALSE(driver->findByText("second"));
  auto shown = driver->visibleAlert();
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->actionSheet);
  EXPECT_EQ(shown->title, "Title");
  EXPECT_EQ(shown->message, "已复制链接");
  EXPECT_EQ(shown->buttons, QStringList{"OK"});
  // A title that does not match returns false and changes nothing: the first alert stays up and no
  // handler runs.
  EXPECT_FALSE(driver->tapAlertButton("Cancel")) << "the first alert has no such button";
  EXPECT_TRUE(log.isEmpty());
  ASSERT_TRUE(driver->tapAlertButton("OK"));
  EXPECT_EQ(log, QStringList{"handler, visible=no"});
  // Closing the first alert brings up the queued one without a further show().
  EXPECT_EQ(AlertController::visibleAlert(), second);
  ASSERT_TRUE(driver->visibleAlert());
  EXPECT_EQ(driver->visibleAlert()->message, "second");
  ASSERT_TRUE(driver->tapAlertButton("Cancel"));
  driver->settle();
  EXPECT_EQ(log, (QStringList{"handler, visible=no", "second"}));
  EXPECT_FALSE(AlertController::visibleAlert());
  EXPECT_FALSE(driver->visibleAlert());
  EXPECT_FALSE(driver->tapAlertButton("Cancel"));
}

TEST_F(UiTest, ActionSheetPutsCancelApartAtTheBottomAndBlocksTheScreenBelow) {
  int behind = 0;
  auto* button = new Button;
  button->setFrame(QRectF(0, 0, 375, 300));
  button->addTarget(nullptr, TouchUpInside, [&](Control*) { ++behind; });
  root->addSubview(button);
  auto* sheet = new AlertController("", "", AlertController::Style::ActionSheet);
  QStringList picked;
  // Cancel is added first on purpose, so its place at the bottom must come from its style and not
  // from the order of adding.
  sheet->addAction("Cancel", AlertController::Action::Style::Cancel, [&] { picked << "cancel"; });
  sheet->addAction("Delete", AlertController::Action::Style::Destructive, [&] { picked << "delete"; });
  sheet->show();
  driver->settle();
  View* cancel = driver->findByText("Cancel");
  View* del = driver->findByText("Delete");
  ASSERT_TRUE(cancel && del);
  // Converting to nullptr gives window coordinates, so the edge can be compared with the 667-pt
  // screen: Cancel ends 10 pt above its bottom.
  EXPECT_EQ(cancel->convertRectTo(cancel->bounds(), nullptr).bottom(), 667 - 10);
  // 667 − 10 − 57 = 600. Delete has to end above that line, well clear of Cancel's lower edge at
  // 657.
  EXPECT_LT(del->convertRectTo(del->bounds(), nullptr).bottom(), 667 - 10 - 57);
  // The point lies on the button behind, which covers the top 300 pt. The sheet is still up
  // afterwards, so a tap on the dim does not close it.
  driver->tapAt(QPointF(100, 100));
  EXPECT_EQ(behind, 0) << "the dim takes the touch";
  ASSERT_TRUE(driver->visibleAlert());
  EXPECT_TRUE(driver->visibleAlert()->actionSheet);
  // The titles are listed in the order they were added, which here is not their order on screen.
  EXPECT_EQ(driver->visibleAlert()->buttons, (QStringList{"Cancel", "Delete"}));
  ASSERT_TRUE(driver->tapAlertButton("Delete"));
  EXPECT_EQ(picked, QStringList{"delete"});
}

TEST_F(UiTest, HudMasksReplacementAndTimedClosing) {
  int taps = 0;
  auto* button = new Button;
  button->setFrame(QRectF(0, 0, 375, 667));
  button->addTarget(nullptr, TouchUpInside, [&](Control*) { ++taps; });
  root->addSubview(button);
  struct Case {
    ProgressHud::MaskType mask;
    int tapsThrough;
    bool dim;
  } cases[] = {{ProgressHud::MaskType::None, 1, false},
               {ProgressHud::MaskType::Clear, 0, false},
               {ProgressHud::MaskType::Black, 0, true}};
  for (const Case& c : cases) {
    taps = 0;
    // The HUD is not dismissed between rounds, so from the second on this also checks that a new
    // call replaces the mask of the one showing.
    ProgressHud::show("加载中", c.mask);
    driver->settle();
    ASSERT_TRUE(ProgressHud::isVisible());
    // A corner far from the middle of the window, so that the mask and not the box decides where
    // the touch goes.
    driver->tapAt(QPointF(20, 20));
    EXPECT_EQ(taps, c.tapsThrough) << int(c.mask);
    EXPECT_EQ(ProgressHud::overlayView()->backgroundColor().alpha() > 0, c.dim);
    // The overlay has to be the last subview, since the last one lies on top and is asked first
    // for touches.
    EXPECT_EQ(window->subviews().last(), ProgressHud::overlayView());
  }
  ProgressHud::dismiss();
  // The values fit 0.06 s a character plus 0.5 s, held between 1.5 and 5: 2 characters would give
  // 0.62 and are raised to 1.5, 30 give 2.3, and 200 would give 12.5 and are cut to 5.
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration("ok"), 1.5);
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(QString(30, 'x')), 2.3);
  EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(QString(200, 'x')), 5);
  ProgressHud::showSuccess("done");
  driver->advance(1000);
  ProgressHud::showError(QString(30, 'x') + "\nsecond line");  // replaces, and restarts the clock
  EXPECT_EQ(ProgressHud::kind(), ProgressHud::Kind::Error);
  // Two seconds have passed since "done" appeared, and its 1.5 s are over. The HUD is still up, so
  // the first timer must not close the message that replaced it.
  driver->advance(1000);
  EXPECT_TRUE(ProgressHud::isVisible());
  // The text is 30 characters, a line break and 11 more. 1000 + 2100 = 3100 ms is just past its
  // 3020 ms.
  driver->advance(2100);  // 42 characters stay 3.02 s
  EXPECT_FALSE(ProgressHud::isVisible());
}

TEST_F(UiTest, TheHudStaysClearOfTheKeyboard) {
  // On the smallest phone the keyboard covers the window's middle, where the box would be.
  Device::setProfile(DeviceProfile::phone320x480());
  // The test sizes the window and root itself to match the smaller profile.
  window->setFrame(QRectF(0, 0, 320, 480));
  root->setFrame(window->bounds());
  Keyboard::shared();
  auto* field = new TextField;
  field->setFrame(QRectF(10, 100, 200, 30));
  root->addSubview(field);
  // Looks the box up afresh each time, because it moves. Without an overlay or a box it gives an
  // empty rectangle, which is not valid and so fails the ASSERT below before its edges are
  // compared.
  auto box = [] {
    View* overlay = ProgressHud::overlayView();
    return overlay && !overlay->subviews().isEmpty() ? overlay->subviews().first()->frame() : QRectF();
  };
  auto keyboardTop = [] { return Keyboard::shared().frame().top(); };

  ASSERT_TRUE(field->becomeFirstResponder());
  driver->advance(300);
  ASSERT_TRUE(Keyboard::shared().isVisible());
  ProgressHud::showError(QStringLiteral("帐号或密码错误！"));
  ASSERT_TRUE(box().isValid());
  EXPECT_LE(box().bottom(), keyboardTop()) << "an error shown over the keyboard sits above it";
  EXPECT_GE(box().top(), 0);
  EXPECT_DOUBLE_EQ(box().center().x(), 160);
  // The free space runs from 0 to the keyboard's top, so its middle is half of that. Half a point
  // is allowed for rounding.
  EXPECT_NEAR(box().center().y(), keyboardTop() / 2, 0.5);

  // The keyboard going away while the box shows: the box goes back to the middle.
  window->endEditing(true);
  driver->advance(300);
  // 480 / 2 = 240, the middle of the whole window. The 300 ms spent here are well within the
  // message's 1.5 s, so the same box is still showing.
  EXPECT_NEAR(box().center().y(), 240, 0.5);
  // And coming back lifts it again.
  ASSERT_TRUE(field->becomeFirstResponder());
  // Checked without moving the clock: the box's frame is clear of the keyboard as soon as the
  // field takes focus.
  EXPECT_LE(box().bottom(), keyboardTop());
  ProgressHud::dismiss();
  window->endEditing(true);
  driver->advance(300);
  // The profile is shared by all tests, so the usual one is put back for those that follow.
  Device::setProfile(DeviceProfile::phone375x667());
}

TEST_F(UiTest, TheHudObserverHearsEveryShowingAndTheEndOfEach) {
  QList<ProgressHud::Change> heard;
  ProgressHud::setObserver([&](const ProgressHud::Change& c) { heard.append(c); });
  ProgressHud::dismiss();  // nothing showing: nothing to hear
  ProgressHud::show("正在删除...", ProgressHud::MaskType::Black);
  // The call names no mask, so the black one can only come from the HUD it replaces.
  ProgressHud::showSuccess("好了");  // a replacement keeps the black mask
  // Two characters get the minimum of 1.5 s, so 1600 ms are enough for it to close.
  driver->advance(1600);             // and closes by itself
  // The observer captures the local list by reference, so it has to be taken off before the test
  // ends.
  ProgressHud::setObserver({});
  ProgressHud::showInfo("no longer heard");
  ProgressHud::dismiss();
  // Three changes: shown, shown, closed. The replacement reports no closing of its own, so an
  // observer cannot count on one end for each showing. The ASSERT also guards the indexing below.
  ASSERT_EQ(heard.size(), 3);
  EXPECT_TRUE(heard[0].shown);
  EXPECT_EQ(heard[0].text, "正在删除...");
  EXPECT_EQ(heard[0].kind, ProgressHud::Kind::Status);
  EXPECT_EQ(heard[0].mask, ProgressHud::MaskType::Black);
  EXPECT_TRUE(heard[1].shown);
  EXPECT_EQ(heard[1].kind, ProgressHud::Kind::Success);
  EXPECT_EQ(heard[1].mask, ProgressHud::MaskType::Black);
  EXPECT_FALSE(heard[2].shown);
  // The closing still carries the text of the message that was up, so the observer can tell which
  // one ended.
  EXPECT_EQ(heard[2].text, "好了");
}

TEST_F(UiTest, PasteboardKeepsTheCopiedStringForAPasteWhenHeadless) {
  Pasteboard::general().setString(QStringLiteral("已复制链接 https://example.invalid/a?b=1"));
  auto* field = new TextField;
  field->setFrame(QRectF(10, 100, 300, 30));
  root->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  // The driver is handed the string read back from the pasteboard, so this covers storing and
  // reading as well as the field taking a paste, with non-ASCII text and a space in it.
  ASSERT_TRUE(driver->paste(Pasteboard::general().string()));
  EXPECT_EQ(field->text(), QStringLiteral("已复制链接 https://example.invalid/a?b=1"));
  // The pasteboard is shared, so it is emptied for later tests; a null string is expected to clear
  // it.
  Pasteboard::general().setString(QString());
  EXPECT_TRUE(Pasteboard::general().string().isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
