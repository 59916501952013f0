// Rows and items sized by their cells: estimates until a row shows, the fitting height of
// its constraints (or its sizeThatFits) once it does, kept until a reload; typed cell
// registration and dequeue; anchor-made constraints.
#include "UiTestFixture.h"
#include "support/TestSupport.h"
#include "platform/foundation/Log.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"

#include <QImage>
#include <QStringList>

namespace zq::ui::test {
namespace {

// A comment: a multi-line body held 10 pt inside the content view by anchors.
class CommentCell : public TableViewCell {
 public:
  CommentCell(Style style, const QString& id) : TableViewCell(style, id) {
    body = new Label;
    body->setFont(TextMetrics::shared().font(15));
    body->setNumberOfLines(0);
    body->setTranslatesAutoresizingMaskIntoConstraints(false);
    contentView()->addSubview(body);
    View* c = contentView();
    LayoutConstraint::activate({body->topAnchor().constraintEqualTo(c->topAnchor(), 10),
                                body->leadingAnchor().constraintEqualTo(c->leadingAnchor(), 15),
                                body->trailingAnchor().constraintEqualTo(c->trailingAnchor(), -15),
                                body->bottomAnchor().constraintEqualTo(c->bottomAnchor(), -10)});
  }
  Label* body = nullptr;
};

// The messages logged while it lives (the reasons given for refusals).
class LogCapture {
 public:
  LogCapture() { s_previous = qInstallMessageHandler(&LogCapture::handle); }
  ~LogCapture() { qInstallMessageHandler(s_previous); }
  static QString last() { return s_messages.isEmpty() ? QString() : s_messages.last(); }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    s_messages << message;
    if (s_previous) s_previous(type, context, message);
  }
  static inline QtMessageHandler s_previous = nullptr;
  static inline QStringList s_messages;
};

// A cell without constraints that answers sizeThatFits, counting the questions.
class FixedAnswerCell : public TableViewCell {
 public:
  explicit FixedAnswerCell(const QString& id) : TableViewCell(Style::Default, id) {}
  QSizeF sizeThatFits(const QSizeF& size) const override {
    ++asked;
    return {size.width(), 30.0 + 10 * tag()};
  }
  static inline int asked = 0;
};

const QStringList kComments{
    QStringLiteral("好听！"),
    QStringLiteral("主播的声音很有磁性，每天睡前都要听两集，已经追到第三季了，希望快点更新。"),
    QStringLiteral("第十二集后半段的背景音乐太大了，人声有点听不清，能不能调整一下？"),
    QStringLiteral("打卡"),
    QStringLiteral("这部书我从去年冬天开始听，陪我度过了很多个加班的夜晚。故事结构严谨，人物形象丰满，"
                   "特别是主角在第二卷里的转变，写得非常细腻。推荐给所有喜欢悬疑题材的朋友。"),
};

class Comments : public TableViewDataSource, public TableViewDelegate {
 public:
  int count = 200;
  int cellRequests = 0;
  int numberOfRowsInSection(TableView*, int) override { return count; }
  TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
    ++cellRequests;
    auto* cell = tv->dequeueReusableCell<CommentCell>(QStringLiteral("comment"), p);
    cell->body->setText(kComments[p.row % kComments.size()]);
    return cell;
  }
};

class SelfSizing : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    resetMisuseCount();
  }
  TableView* makeTable(Comments* model, double estimate, View* parent = nullptr) {
    if (!parent) parent = root;
    auto* table = new TableView;
    table->setFrame(parent->bounds());
    table->registerCellClass<CommentCell>(QStringLiteral("comment"));
    table->setRowHeight(kTableViewAutomaticDimension);
    table->setEstimatedRowHeight(estimate);
    table->setDataSource(model);
    table->setDelegate(model);
    parent->addSubview(table);
    driver->settle();
    return table;
  }
};

TEST_F(SelfSizing, RowsTakeTheirCellsHeightOnceShownAndStandAtTheEstimateBefore) {
  Comments model;
  // A comments screen under a translucent navigation bar.
  auto* screen = new ViewController;
  screen->setTitle(QStringLiteral("评论"));
  ViewController::setRootViewController(window.get(), new NavigationController(screen));
  TableView* table = makeTable(&model, 80, screen->view());
  ASSERT_EQ(table->contentOffset(), QPointF(0, -64));
  // Each text's height in the 345-pt body, plus 10 above and below.
  QList<double> expected;
  for (const QString& text : kComments) {
    Label probe(text);
    probe.setFont(TextMetrics::shared().font(15));
    probe.setNumberOfLines(0);
    expected << probe.intrinsicContentSizeForWidth(375 - 30).height() + 20;
  }
  EXPECT_EQ(expected[0], expected[3]) << "one line each";
  EXPECT_GT(expected[4], expected[1]);
  EXPECT_GT(expected[1], expected[0]);
  double y = 0;
  for (int r = 0; r < 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(table->rectForRowAtIndexPath({0, r}), QRectF(0, y, 375, expected[r]));
    ASSERT_TRUE(table->cellForRowAtIndexPath({0, r}));
    EXPECT_EQ(table->cellForRowAtIndexPath({0, r})->frame().height(), expected[r]);
    y += expected[r];
  }
  // Far rows have not been shown: they stand at the estimate.
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 150}).height(), 80);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 151}).top() - table->rectForRowAtIndexPath({0, 150}).top(), 80);
  // The measured rows fill the screen down to its bottom edge (667 − 64 of content).
  const auto visible = table->indexPathsForVisibleRows();
  ASSERT_FALSE(visible.isEmpty());
  EXPECT_EQ(visible.first(), IndexPath(0, 0));
  EXPECT_GE(table->rectForRowAtIndexPath(visible.last()).bottom(), 667 - 64);
  EXPECT_LT(table->rectForRowAtIndexPath(visible.last()).top(), 667 - 64);
  EXPECT_EQ(misuseCount(), 0);
  const QString path = driver->savePng(zq::test::outputDir() + "/screens", "self-sized-comments.png");
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(QImage(path).size(), QSize(750, 1334));
  ViewController::setRootViewController(window.get(), nullptr);
  driver->settle();
}

TEST_F(SelfSizing, MeasuredHeightsAreKeptWhileScrollingAndMeasuredAgainAfterAReload) {
  Comments model;
  TableView* table = makeTable(&model, 80);
  const double h4 = table->rectForRowAtIndexPath({0, 4}).height();
  // Down and back: each row is asked for its cell only when it comes into view, and the
  // rows already measured keep their heights (the total does not drift).
  driver->dragTo(table, QPointF(0, 1500));
  const double contentAfterScroll = table->contentSize().height();
  driver->dragTo(table, QPointF(0, 0));
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}).height(), h4);
  EXPECT_EQ(table->contentSize().height(), contentAfterScroll) << "going back measures nothing again";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 199}).height(), 80) << "never shown";

  // A reload forgets the heights: the data changed, the rows are measured anew.
  model.count = 3;
  table->reloadData();
  driver->settle();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), table->cellForRowAtIndexPath({0, 2})->frame().height());
  EXPECT_EQ(table->contentSize().height(), table->rectForRowAtIndexPath({0, 2}).bottom());
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(SelfSizing, MeasuredHeightsMoveWithTheirRowsThroughInsertsAndDeletes) {
  Comments model;
  TableView* table = makeTable(&model, 80);
  // Down and back: the rows shown down there are measured, and are off screen again.
  driver->dragTo(table, QPointF(0, 1500));
  const QList<IndexPath> shown = table->indexPathsForVisibleRows();
  ASSERT_GE(shown.size(), 3);
  const int far = shown.at(1).row;
  driver->dragTo(table, QPointF(0, 0));
  const double measured = table->rectForRowAtIndexPath({0, far}).height();
  const double next = table->rectForRowAtIndexPath({0, far + 1}).height();
  ASSERT_NE(measured, 80) << "the row was shown";
  ASSERT_NE(next, 80);
  ASSERT_FALSE(table->cellForRowAtIndexPath({0, far}));
  // Two rows come in above it: it keeps its height two rows down; a row never shown stays
  // at the estimate.
  model.count = 202;
  table->insertRows({{0, 0}, {0, 1}}, TableViewRowAnimation::None);
  driver->settle();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, far + 2}).height(), measured);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 201}).height(), 80) << "never shown";
  // One of them goes again, and a reloaded row far down keeps nothing of its old height.
  model.count = 201;
  table->beginUpdates();
  table->deleteRows({{0, 0}}, TableViewRowAnimation::None);
  table->reloadRows({{0, far + 2}}, TableViewRowAnimation::None);
  table->endUpdates();
  driver->settle();
  EXPECT_EQ(table->rectForRowAtIndexPath({0, far + 1}).height(), 80) << "reloaded off screen: measured anew when shown";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, far + 2}).height(), next);
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(SelfSizing, ScrollingUpIntoUnmeasuredRowsKeepsWhatShowsInPlace) {
  Comments model;
  TableView* table = makeTable(&model, 80);
  table->setContentOffset(QPointF(0, 4000));
  driver->settle();
  table->reloadData();  // the rows above are back at the estimate
  driver->settle();
  const IndexPath first = table->indexPathsForVisibleRows().first();
  const IndexPath second(0, first.row + 1);
  const double before = table->cellForRowAtIndexPath(second)->convertRectTo(QRectF(0, 0, 1, 1), nullptr).top();
  const double estimatedAbove = table->rectForRowAtIndexPath({0, first.row - 1}).height();
  ASSERT_EQ(estimatedAbove, 80);
  // Up by 100 pt: the row above comes in, is measured, and is not 80 high.
  table->setContentOffset(table->contentOffset() - QPointF(0, 100));
  driver->settle();
  EXPECT_NE(table->rectForRowAtIndexPath({0, first.row - 1}).height(), 80);
  ASSERT_TRUE(table->cellForRowAtIndexPath(second));
  EXPECT_EQ(table->cellForRowAtIndexPath(second)->convertRectTo(QRectF(0, 0, 1, 1), nullptr).top(), before + 100);
  EXPECT_EQ(misuseCount(), 0);
}

// Three titled sections of comments.
class Sectioned : public Comments {
 public:
  int numberOfSectionsInTableView(TableView*) override { return 3; }
  int numberOfRowsInSection(TableView*, int) override { return 30; }
  QString titleForHeaderInSection(TableView*, int s) override { return QStringLiteral("第%1部").arg(s + 1); }
};

// Every row of a Sectioned table starts where the one before it ends, each section where
// the one before it ends, the content ends with the last; each cell on screen stands in
// its row's rect, and the middle of that rect finds the row.
void expectEndToEnd(TableView* table) {
  double y = 0;
  for (int s = 0; s < 3; ++s) {
    const QRectF section = table->rectForSection(s);
    EXPECT_EQ(section.top(), y) << "section " << s;
    double rowTop = section.top() + table->rectForHeaderInSection(s).height();
    for (int r = 0; r < 30; ++r) {
      const QRectF row = table->rectForRowAtIndexPath({s, r});
      ASSERT_EQ(row.top(), rowTop) << "row " << s << "." << r;
      rowTop = row.bottom();
    }
    EXPECT_EQ(section.bottom(), rowTop) << "section " << s;
    y = section.bottom();
  }
  EXPECT_EQ(table->contentSize().height(), y);
  for (const IndexPath& p : table->indexPathsForVisibleRows()) {
    const QRectF row = table->rectForRowAtIndexPath(p);
    EXPECT_EQ(table->cellForRowAtIndexPath(p)->frame(), row) << p.section << "." << p.row;
    EXPECT_EQ(table->indexPathForRowAtPoint(row.center()), p) << p.section << "." << p.row;
  }
}

TEST_F(SelfSizing, RowsStayEndToEndAcrossSectionsAsTheyAreMeasuredScrollingDown) {
  // As rows come into view their heights change, and every row below them (in their
  // section and the sections after) moves with them.
  Sectioned model;
  TableView* table = makeTable(&model, 80);
  expectEndToEnd(table);
  int measuredSteps = 0;
  for (double offset = 0; offset + table->bounds().height() < table->contentSize().height(); offset += 250) {
    SCOPED_TRACE(offset);
    const double before = table->contentSize().height();
    table->setContentOffset(QPointF(0, offset));
    driver->settle();
    measuredSteps += table->contentSize().height() != before;
    expectEndToEnd(table);
  }
  EXPECT_GT(measuredSteps, 5) << "rows were measured on the way down";
  // To the end: the last rows come in and are measured.
  for (int i = 0; i < 3; ++i) {
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
    driver->settle();
  }
  expectEndToEnd(table);
  EXPECT_NE(table->rectForRowAtIndexPath({2, 29}).height(), 80) << "the last rows were shown";
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(SelfSizing, RowsStayEndToEndAsTheyAreMeasuredScrollingUpAndJumpingAbout) {
  // From the end of a reloaded table up to its top, rows measured above the screen,
  // then down and up again in jumps across the sections, each landing among rows
  // measured and not.
  Sectioned model;
  TableView* table = makeTable(&model, 80);
  table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
  driver->settle();
  table->reloadData();
  driver->settle();
  expectEndToEnd(table);
  int measuredSteps = 0;
  while (table->contentOffset().y() > 0) {
    SCOPED_TRACE(table->contentOffset().y());
    const double before = table->contentSize().height();
    table->setContentOffset(QPointF(0, std::max(0.0, table->contentOffset().y() - 250)));
    driver->settle();
    measuredSteps += table->contentSize().height() != before;
    expectEndToEnd(table);
  }
  EXPECT_GT(measuredSteps, 5) << "rows were measured on the way up";
  table->reloadData();
  driver->settle();
  for (const double offset : {1800.0, 600.0, 3900.0, 2500.0, 300.0, 4400.0}) {
    SCOPED_TRACE(offset);
    table->setContentOffset(QPointF(0, std::min(offset, table->contentSize().height() - table->bounds().height())));
    driver->settle();
    expectEndToEnd(table);
  }
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(SelfSizing, ReloadingOneRowRemeasuresOnlyThatRow) {
  FixedAnswerCell::asked = 0;
  class Tagged : public Comments {
   public:
    TableViewCell* cellForRowAtIndexPath(TableView* tv, const IndexPath& p) override {
      auto* cell = tv->dequeueReusableCell<FixedAnswerCell>(QStringLiteral("plain"), p);
      cell->setTag(tags.value(p.row, 1));
      return cell;
    }
    QMap<int, int> tags;
  } tagged;
  tagged.count = 5;
  auto* table = new TableView;
  table->setFrame(root->bounds());
  table->registerCellClass<FixedAnswerCell>(QStringLiteral("plain"));
  table->setRowHeight(kTableViewAutomaticDimension);
  table->setDataSource(&tagged);
  root->addSubview(table);
  driver->settle();
  EXPECT_EQ(FixedAnswerCell::asked, 5);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 3}), QRectF(0, 3 * 40, 375, 40)) << "every row shows, so every row is measured";
  tagged.tags[1] = 5;
  table->reloadRows({{0, 1}}, TableViewRowAnimation::None);
  driver->settle();
  EXPECT_EQ(FixedAnswerCell::asked, 6);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), 80);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 4}), QRectF(0, 40 + 80 + 40 * 2, 375, 40));
  // A row inserted above moves the measured heights with their rows.
  tagged.count = 6;
  tagged.tags = {{0, 2}, {2, 5}};
  table->insertRows({{0, 0}}, TableViewRowAnimation::None);
  driver->settle();
  EXPECT_EQ(FixedAnswerCell::asked, 7) << "only the new row";
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 50);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), 80);
}

TEST_F(SelfSizing, CollectionItemsTakeTheirCellsSize) {
  class Chip : public CollectionViewCell {
   public:
    using CollectionViewCell::CollectionViewCell;
    Label* label = nullptr;
    QSizeF sizeThatFits(const QSizeF&) const override {
      return {label->intrinsicContentSize().width() + 24, 28};
    }
  };
  class Tags : public CollectionViewDataSource {
   public:
    QStringList words{QStringLiteral("悬疑"), QStringLiteral("历史"), QStringLiteral("有声小说"), QStringLiteral("相声评书"),
                      QStringLiteral("儿童"), QStringLiteral("外语学习与考试")};
    int numberOfItemsInSection(CollectionView*, int) override { return int(words.size()); }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView* cv, const IndexPath& p) override {
      auto* chip = cv->dequeueReusableCell<Chip>(QStringLiteral("chip"), p);
      if (!chip->label) {
        chip->label = new Label;
        chip->label->setFont(TextMetrics::shared().font(13));
        chip->contentView()->addSubview(chip->label);
      }
      chip->label->setText(words[p.row]);
      return chip;
    }
  } tags;
  CollectionViewFlowLayout layout;
  layout.estimatedItemSize = QSizeF(60, 28);
  layout.sectionInset = EdgeInsets{10, 10, 10, 10};
  auto* cv = new CollectionView(layout);
  cv->setFrame(QRectF(0, 0, 375, 200));
  cv->registerCellClass<Chip>(QStringLiteral("chip"));
  cv->setDataSource(&tags);
  root->addSubview(cv);
  driver->settle();
  for (int i = 0; i < tags.words.size(); ++i) {
    SCOPED_TRACE(i);
    Label probe(tags.words[i]);
    probe.setFont(TextMetrics::shared().font(13));
    EXPECT_EQ(cv->frameForItemAtIndexPath({0, i}).size(), QSizeF(probe.intrinsicContentSize().width() + 24, 28));
  }
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(SelfSizing, TypedDequeueAndRegistrationWithAnyConstructor) {
  class NoArgs : public TableViewCell {};
  class IdOnly : public TableViewCell {
   public:
    explicit IdOnly(const QString& id) : TableViewCell(Style::Value1, id) {}
  };
  class Header : public TableViewHeaderFooterView {};
  auto* table = new TableView;
  root->addSubview(table);
  table->registerCellClass<NoArgs>(QStringLiteral("a"));
  table->registerCellClass<IdOnly>(QStringLiteral("b"));
  table->registerCellClass<CommentCell>(QStringLiteral("c"), TableViewCell::Style::Subtitle);
  NoArgs* a = table->dequeueReusableCell<NoArgs>(QStringLiteral("a"), {0, 0});
  ASSERT_TRUE(a);
  EXPECT_EQ(a->reuseIdentifier(), QStringLiteral("a"));
  IdOnly* b = table->dequeueReusableCell<IdOnly>(QStringLiteral("b"), {0, 0});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->style(), TableViewCell::Style::Value1);
  CommentCell* c = table->dequeueReusableCell<CommentCell>(QStringLiteral("c"), {0, 0});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->style(), TableViewCell::Style::Subtitle);
  EXPECT_EQ(misuseCount(), 0);
  // The wrong class is refused with a reason, and the cell is not lost to the pool.
  LogCapture log;
  EXPECT_EQ(table->dequeueReusableCell<CommentCell>(QStringLiteral("a"), {0, 0}), nullptr);
  EXPECT_EQ(misuseCount(), 1);
  EXPECT_TRUE(LogCapture::last().contains(QStringLiteral("CommentCell"))) << LogCapture::last().toStdString();
  const std::unique_ptr<TableViewCell> again(table->dequeueReusableCell(QStringLiteral("a")));
  EXPECT_TRUE(again);

  // Headers and footers: never null once registered, a reason when not.
  table->registerHeaderFooterClass<Header>(QStringLiteral("h"));
  Header* h = table->dequeueReusableHeaderFooterView<Header>(QStringLiteral("h"));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->reuseIdentifier(), QStringLiteral("h"));
  table->registerHeaderFooterClass(QStringLiteral("broken"), [](const QString&) { return nullptr; });
  const std::unique_ptr<TableViewHeaderFooterView> broken(table->dequeueReusableHeaderFooterView(QStringLiteral("broken")));
  EXPECT_TRUE(broken);
  EXPECT_EQ(misuseCount(), 2);
  EXPECT_EQ(table->dequeueReusableHeaderFooterView(QStringLiteral("missing")), nullptr);
  EXPECT_EQ(misuseCount(), 3);
  EXPECT_TRUE(LogCapture::last().contains(QStringLiteral("\"missing\""))) << LogCapture::last().toStdString();
  delete a;
  delete b;
  delete c;
  delete h;
}

TEST_F(SelfSizing, AnchorsMakeTheSameConstraintsAsTheLongForm) {
  auto* cover = new View;
  auto* title = new View;
  for (View* v : {cover, title}) {
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
    root->addSubview(v);
  }
  LayoutConstraint::activate({
      cover->topAnchor().constraintEqualTo(root->topAnchor(), 64),
      cover->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
      cover->widthAnchor().constraintEqualToConstant(120),
      cover->heightAnchor().constraintEqualTo(cover->widthAnchor(), 1.5, 0),
      title->topAnchor().constraintEqualTo(cover->bottomAnchor(), 8),
      title->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 15),
      title->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -15),
      title->heightAnchor().constraintGreaterThanOrEqualToConstant(20),
  });
  driver->settle();
  EXPECT_EQ(cover->frame(), QRectF((375 - 120) / 2.0, 64, 120, 180));
  EXPECT_EQ(title->frame(), QRectF(15, 64 + 180 + 8, 345, 20));
  auto c = title->topAnchor().constraintEqualTo(cover->bottomAnchor(), 12);
  EXPECT_FALSE(c->isActive()) << "made inactive, as the long form";
  EXPECT_EQ(c->firstAttribute(), LayoutAttribute::Top);
  EXPECT_EQ(c->secondAttribute(), LayoutAttribute::Bottom);
  EXPECT_EQ(c->secondItem(), cover);
}

}  // namespace
}  // namespace zq::ui::test
