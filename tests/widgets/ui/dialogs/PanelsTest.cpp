// The child-controller panels: the confirm panel (stacking, looks, the order of its
// reports, where a tap closes it) and the single-choice card (size, the mark, confirm,
// closing without a report, an index that names no option).
#include "DialogTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/dialogs/ZQConfirmActionController.h"
#include "widgets/ui/dialogs/ZQItemSelectAlertController.h"

#include <QPointer>

namespace zq::test {
namespace {

const QColor kOrange(243, 156, 17);

// The fixture is itself the delegate. The delegate, the per-action handlers and the selection
// block all write to one list, so their order relative to each other can be compared.
class ConfirmTest : public DialogTest, public ZQConfirmActionControllerDelegate {
 protected:
  void zqConfirmActionController(ZQConfirmActionController*, qint64 index, const QString& title) override {
    events.push_back("delegate " + std::to_string(index) + " " + title.toStdString());
  }
  // Returns the controller before it is shown, with all three kinds of listener attached. Title
  // and detail are left unset so that the defaults appear.
  ZQConfirmActionController* threeActions() {
    auto* c = new ZQConfirmActionController;
    for (const char* t : {"A", "B", "C"})
      c->addTitle(QString::fromLatin1(t), [this](const QString& title) { events.push_back("action " + title.toStdString()); });
    // The index counts from zero in the order the actions were added, so tapping C gives "block 2
    // C".
    c->setDidSelectAction([this](qint64 i, const QString& t) {
      events.push_back("block " + std::to_string(i) + " " + t.toStdString());
    });
    c->setDelegate(this);
    return c;
  }
  std::vector<std::string> events;
};

TEST_F(ConfirmTest, ActionsStandInTheOrderAddedAndTheTapReportsInOrder) {
  show();
  // The controller may be destroyed once it closes, so the checks after the tap accept either a
  // null pointer or a controller without a parent.
  QPointer<ZQConfirmActionController> c = threeActions();
  c->showInViewController(screen);
  driver->settle();
  EXPECT_EQ(c->parentViewController(), screen);
  const auto& b = c->actionButtons();
  ASSERT_EQ(b.size(), 3);
  // The stack is built up from the bottom: C spans 607 to 642, B 562 to 597 and A 517 to 552. The
  // detail therefore ends at 505, and the title 11 points above the detail's top.
  EXPECT_EQ(b[2]->frame(), QRectF(20, 667 - 25 - 35, 335, 35));
  EXPECT_DOUBLE_EQ(b[1]->frame().bottom(), b[2]->frame().top() - 10);
  EXPECT_DOUBLE_EQ(b[0]->frame().bottom(), b[1]->frame().top() - 10);
  EXPECT_EQ(b[0]->currentTitle(), QStringLiteral("A"));
  // Default texts: the title over the grey detail, the panel 20 pt above the title.
  ASSERT_NE(c->detailLabel(), nullptr);
  EXPECT_EQ(c->titleLabel()->text(), QStringLiteral("确定打赏后将从你的账户余额中扣除20墨鲸币"));
  EXPECT_DOUBLE_EQ(c->detailLabel()->frame().bottom(), b[0]->frame().top() - 12);
  EXPECT_DOUBLE_EQ(c->titleLabel()->frame().bottom(), c->detailLabel()->frame().top() - 11);
  EXPECT_DOUBLE_EQ(c->panelView()->frame().top(), c->titleLabel()->frame().top() - 20);
  EXPECT_DOUBLE_EQ(c->panelView()->frame().bottom(), 667);
  EXPECT_EQ(c->view()->backgroundColor(), QColor(0, 0, 0, 128));
  save(QStringLiteral("confirm_panel.png"));

  ASSERT_TRUE(driver->tapText(QStringLiteral("C"))) << driver->lastFailure().toStdString();
  // Compared before any time passes, so the reports come with the tap and do not wait for the
  // closing animation. The action's own handler comes first, then the block, then the delegate.
  EXPECT_EQ(events, (std::vector<std::string>{"action C", "block 2 C", "delegate 2 C"}));
  driver->advance(250);
  driver->settle();
  EXPECT_TRUE(c.isNull() || c->parentViewController() == nullptr);
  EXPECT_TRUE(c.isNull() || !inWindow(c->view()));
  // Closing must add no report of its own.
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ConfirmTest, HighlightedAndOrdinaryLooks) {
  show();
  auto* c = new ZQConfirmActionController;
  // A null handler is accepted; this test looks only at the buttons and never taps them.
  c->addTitle(QStringLiteral("再想想"), nullptr);
  c->addHighLightTitle(QStringLiteral("确定打赏"), nullptr);
  c->showInViewController(screen);
  driver->settle();
  // The index follows the order of adding, whichever of the two methods added the button.
  ui::Button* plain = c->actionButtons()[0];
  ui::Button* strong = c->actionButtons()[1];
  EXPECT_EQ(plain->backgroundColor(), QColor(Qt::white));
  EXPECT_EQ(plain->titleColorForState(ui::StateNormal), kOrange);
  EXPECT_EQ(strong->backgroundColor(), kOrange);
  EXPECT_EQ(strong->titleColorForState(ui::StateNormal), QColor(Qt::white));
  for (ui::Button* b : {plain, strong}) {
    EXPECT_DOUBLE_EQ(b->layer().borderWidth(), 1);
    EXPECT_EQ(b->layer().borderColor(), kOrange);
    EXPECT_DOUBLE_EQ(b->layer().cornerRadius(), 8);
  }
}

TEST_F(ConfirmTest, WithoutDetailTheTitleSitsTwelveAboveTheButtonsHiddenAndShown) {
  show();
  auto* c = new ZQConfirmActionController;
  // The empty text has to be set, because a controller left alone shows its default detail. With
  // it no detail label is made at all, and the title takes over the 12-point gap above the
  // buttons.
  c->setActionContollerDetail(QString());
  c->addTitle(QStringLiteral("确定"), nullptr);
  c->showInViewController(screen);
  driver->settle();
  EXPECT_EQ(c->detailLabel(), nullptr);
  ui::Button* only = c->actionButtons()[0];
  EXPECT_DOUBLE_EQ(c->titleLabel()->frame().bottom(), only->frame().top() - 12);
  c->hideContentView();
  // The hidden positions are read from frames, so the pending layout has to be carried out first.
  c->view()->layoutIfNeeded();
  // The title starts at 687, below the screen, and the button keeps its distance from it. The
  // panel's top stays 20 above the title, at 667, which is also its bottom, so its height becomes
  // 0.
  EXPECT_DOUBLE_EQ(c->titleLabel()->frame().top(), 667 + 20);
  EXPECT_DOUBLE_EQ(c->titleLabel()->frame().bottom(), only->frame().top() - 12);
  EXPECT_DOUBLE_EQ(c->panelView()->frame().height(), 0);
}

TEST_F(ConfirmTest, ThePanelKeepsItAndTheDarkAreaClosesIt) {
  show();
  QPointer<ZQConfirmActionController> c = threeActions();
  c->showInViewController(screen);
  driver->settle();
  const QRectF panel = c->panelView()->frame();
  // Halfway between A, which ends at 552, and B, which starts at 562, gives 557: a point on the
  // panel that no button covers.
  const double between = (c->actionButtons()[0]->frame().bottom() + c->actionButtons()[1]->frame().top()) / 2;
  ASSERT_TRUE(driver->tapAt(QPointF(187, between)));
  // Longer than the 250 ms other tests allow for closing, so a panel that had wrongly begun to
  // close would be gone by now.
  driver->advance(300);
  EXPECT_EQ(c->parentViewController(), screen);
  ASSERT_TRUE(driver->tapAt(QPointF(187, panel.top() - 30)));
  driver->advance(300);
  driver->settle();
  EXPECT_TRUE(c.isNull() || c->parentViewController() == nullptr);
  // Neither the tap on the panel nor the one that closed it counts as a choice.
  EXPECT_TRUE(events.empty());
}

TEST_F(ConfirmTest, LongTextsPushThePanelUpAndNoActionShowsNothing) {
  show();
  auto* c = new ZQConfirmActionController;
  c->setActionContollerTitle(QString(QStringLiteral("确定打赏后将从你的账户余额中扣除墨鲸币")).repeated(6));
  c->addTitle(QStringLiteral("确定"), nullptr);
  c->showInViewController(screen);
  driver->settle();
  // The button stays at 607 as with a short title, so the extra lines make the panel grow upwards
  // only.
  EXPECT_EQ(c->actionButtons()[0]->frame(), QRectF(20, 607, 335, 35));
  // 16 × 1.2 = 19.2 points a line, so the title has to be at least 57.6 high.
  EXPECT_GE(c->titleLabel()->frame().height(), 3 * 19.2);  // several 16-pt lines
  EXPECT_DOUBLE_EQ(c->panelView()->frame().top(), c->titleLabel()->frame().top() - 20);

  // With no action added, the call neither attaches the controller nor loads its view. It has no
  // parent, so the test deletes it itself.
  auto* empty = new ZQConfirmActionController;
  empty->showInViewController(screen);
  EXPECT_EQ(empty->parentViewController(), nullptr);
  EXPECT_FALSE(empty->isViewLoaded());
  delete empty;
}

class ChoiceTest : public DialogTest, public ZQItemSelectAlertControllerDelegate {
 protected:
  void zqItemSelectAlertController(ZQItemSelectAlertController*, qint64 index, const QString& text) override {
    events.push_back("delegate " + std::to_string(index) + " " + text.toStdString());
  }
  // The options and the selected index keep their defaults, which are three options with the first
  // selected.
  ZQItemSelectAlertController* card() {
    auto* c = new ZQItemSelectAlertController;
    c->setDidSelectItemBlock([this](qint64 i, const QString& t) {
      events.push_back("block " + std::to_string(i) + " " + t.toStdString());
    });
    c->setDelegate(this);
    return c;
  }
  // Reads the mark by the name of the image in the row's accessory view. A missing cell or another
  // kind of accessory gives an empty string, which matches neither mark and so fails the
  // comparison.
  QString checkImageOf(ZQItemSelectAlertController* c, int row) {
    ui::TableViewCell* cell = driver->cellAt(c->tableView(), ui::IndexPath{0, row});
    auto* box = cell ? qobject_cast<ui::ImageView*>(cell->accessoryView()) : nullptr;
    return box ? box->image().name() : QString();
  }
  std::vector<std::string> events;
};

TEST_F(ChoiceTest, ThreeOptionsMakeA297PointCardCentredWithTheFirstMarked) {
  show();
  auto* c = card();
  c->showInViewController(screen);
  driver->settle();
  // The height is 117 + 3 × 60 = 297. Centring gives x 42.5 and y 185, so the card ends at x
  // 332.5.
  EXPECT_EQ(c->tableView()->frame(), QRectF((375 - 290) / 2.0, (667 - 297) / 2.0, 290, 297));
  EXPECT_EQ(c->backgroundView()->frame(), c->tableView()->frame());
  EXPECT_EQ(c->titleLabel()->text(), QStringLiteral("打赏支付方式"));
  // Compared in screen coordinates, because the button may lie in another view than the table. Its
  // centre is at (330, 187.5), just inside the card's top right corner.
  EXPECT_EQ(onScreen(c->dismissButton()).center(),
            QPointF(c->tableView()->frame().right() - 2.5, c->tableView()->frame().top() + 2.5));
  EXPECT_EQ(checkImageOf(c, 0), QStringLiteral("chreckbox_pre"));
  EXPECT_EQ(checkImageOf(c, 1), QStringLiteral("chreckbox"));
  save(QStringLiteral("choice_card.png"));
}

TEST_F(ChoiceTest, ARowMovesTheMarkAndConfirmReportsOnceBlockFirst) {
  show();
  QPointer<ZQItemSelectAlertController> c = card();
  c->showInViewController(screen);
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("支付宝支付"))) << driver->lastFailure().toStdString();
  driver->settle();
  // Choosing a row only moves the mark; nothing is reported until the confirm button is tapped.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c->selectedIndex(), 1);
  EXPECT_EQ(checkImageOf(c, 1), QStringLiteral("chreckbox_pre"));
  EXPECT_EQ(checkImageOf(c, 0), QStringLiteral("chreckbox"));
  // The report comes before the card starts to fade.
  c->setDidSelectItemBlock([&](qint64 i, const QString& t) {
    events.push_back("block " + std::to_string(i) + " " + t.toStdString());
    EXPECT_DOUBLE_EQ(c->view()->alpha(), 1);
    EXPECT_EQ(c->parentViewController(), screen);
  });
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  EXPECT_EQ(events, (std::vector<std::string>{"block 1 支付宝支付", "delegate 1 支付宝支付"}));
  driver->advance(250);
  driver->settle();
  EXPECT_TRUE(c.isNull() || c->parentViewController() == nullptr);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(ChoiceTest, CloseButtonAndDarkAreaCloseWithoutAReport) {
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "close button" : "dark area");
    show();
    QPointer<ZQItemSelectAlertController> c = card();
    c->showInViewController(screen);
    driver->settle();
    // The card covers x from 42.5 and y from 185, so the other way's tap at (20, 40) lands on the
    // dark area.
    if (way == 0) ASSERT_TRUE(driver->tap(c->dismissButton())) << driver->lastFailure().toStdString();
    else ASSERT_TRUE(driver->tapAt(QPointF(20, 40)));
    driver->advance(250);
    driver->settle();
    EXPECT_TRUE(c.isNull() || c->parentViewController() == nullptr);
    EXPECT_TRUE(events.empty());
    window.reset();
    driver.reset();
  }
}

TEST_F(ChoiceTest, AnIndexThatNamesNoOptionReportsNothingAndOnlyCloses) {
  // With three options, 3 is one past the last and -1 is before the first. 2^40 has all its low 32
  // bits at zero, so if it were cut down to an int it would become 0 and wrongly name the first
  // option.
  for (qint64 index : {qint64(3), qint64(-1), qint64(1) << 40}) {
    SCOPED_TRACE(index);
    show();
    QPointer<ZQItemSelectAlertController> c = card();
    c->setSelectedIndex(index);
    c->showInViewController(screen);
    driver->settle();
    // No row is marked, so a bad index does not fall back to the first option.
    for (int row = 0; row < 3; ++row) EXPECT_EQ(checkImageOf(c, row), QStringLiteral("chreckbox"));
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
    driver->advance(250);
    driver->settle();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(c.isNull() || c->parentViewController() == nullptr);
    window.reset();
    driver.reset();
  }
}

TEST_F(ChoiceTest, ManyOptionsGrowPastTheScreenWithoutScrolling) {
  show();
  auto* c = card();
  QStringList options;
  for (int i = 0; i < 20; ++i) options << QStringLiteral("选项%1").arg(i);
  c->setTextOptions(options);
  c->showInViewController(screen);
  driver->settle();
  // 117 + 20 × 60 = 1317, nearly twice the 667 points of the screen; the height is not capped.
  EXPECT_DOUBLE_EQ(c->tableView()->frame().height(), 117 + 20 * 60);
  EXPECT_FALSE(c->tableView()->isScrollEnabled());
}

}  // namespace
}  // namespace zq::test
